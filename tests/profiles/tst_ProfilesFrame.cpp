// The profiles frame driven through its handlers, with users.dat checked byte for byte.

#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include "profiles/ProfilesFrame.h"
#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/UserNameMatcher.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/UserStore.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <cstring>

namespace {

struct StoredUser {
    QString first;
    QString last;
    int gender;
    double birth;
};

// The profiles in users.dat, in file order.
QList<StoredUser> storedUsers(const TempProgramFolder& folder)
{
    const QByteArray bytes = folder.read(QStringLiteral("users.dat"));
    QList<StoredUser> out;
    for (qsizetype at = 0; at + qsizetype(sizeof(TUserRecord)) <= bytes.size(); at += sizeof(TUserRecord)) {
        TUserRecord r;
        std::memcpy(&r, bytes.constData() + at, sizeof r);
        out.append({readString(r.FirstName), readString(r.LastName), r.Gender, r.BirthDate});
    }
    return out;
}

QStringList storedNames(const TempProgramFolder& folder)
{
    QStringList names;
    for (const StoredUser& u : storedUsers(folder))
        names << u.first + QLatin1Char(' ') + u.last;
    return names;
}

QStringList listed(const ProfilesFrame& form)
{
    QStringList names;
    for (int i = 0; i < form.profileList->count(); ++i)
        names << form.profileList->item(i)->text();
    return names;
}

// Writes users.dat with the given display names (split at the first blank), all male, born
// 1 January 1980, and shows the frame as the main window does.
void showWithUsers(ProfilesFrame& form, const QList<QPair<QString, QString>>& users)
{
    UserStore written(ProgramFolder::file(QStringLiteral("users.dat")));
    for (const auto& [first, last] : users)
        written.addProfile(first, last, 0, DayNumber::fromDate(QDate(1980, 1, 1)));
    form.reloadOnShow();
}

// Types each character as a key press carrying it, as a keyboard layout with those keys would.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void select(ProfilesFrame& form, const QString& entry)
{
    const auto items = form.profileList->findItems(entry, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    form.profileList->setCurrentItem(items.first());
}

} // namespace

class TestProfilesFrame : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void add_data();
    void add();
    void addStoresTheFields();
    void deleteAsks_data();
    void deleteAsks();
    void nothingSelected();
    void editThenAddMovesProfileToTheEnd();
    void editOfAnUnfindableEntryChangesNothing();
    void nameBoxesKeepToStorableText();
    void unreadableFileIsNeverWrittenOver();
    void renameAsksWhetherRecordsMove_data();
    void renameAsksWhetherRecordsMove();
    void failedRenameLosesNothing();
};

namespace {

// The user names of dbunit.dat, in file order.
QStringList recordNames(const TempProgramFolder& folder)
{
    TDayData records;
    RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), records);
    QStringList out;
    for (const TDayRecord& r : records)
        out << readString(r.UserName);
    return out;
}

// Ann Lee's records under two spellings, Bob Ray's between them, stored by another program.
void writeRecords(const TempProgramFolder& folder)
{
    UserStore users(folder.file(QStringLiteral("users.dat")));
    DayRecordStore days(folder.file(QStringLiteral("dbunit.dat")), users);
    for (const char* name : {"Ann Lee", "Bob Ray", "ANN LEE"})
        days.add(QString::fromLatin1(name), 170, 60, 60, 20, 1050, 0, 2000, 45000);
}

} // namespace

void TestProfilesFrame::startsEmpty()
{
    TempProgramFolder folder;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    form.reloadOnShow(); // no users.dat: nothing to load, no error
    QCOMPARE(form.profileList->count(), 0);
    QVERIFY(form.maleButton->isChecked());
    QCOMPARE(form.birthDateEdit->date(), QDate(2002, 2, 27));
    QVERIFY(form.birthDateEdit->calendarPopup());
    QCOMPARE(form.firstNameEdit->maxLength(), 30);
    QCOMPARE(form.lastNameEdit->maxLength(), 30);
}

void TestProfilesFrame::add_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("message"); // empty: the profile is added

    const QString a30(30, QLatin1Char('a'));
    const QString b29(29, QLatin1Char('b'));
    QTest::newRow("new") << "Cleo" << "Park" << "";
    QTest::newRow("empty last name") << "Cleo" << "" << "";
    QTest::newRow("30 and 29 characters: 60 in all") << a30 << b29 << "";
    QTest::newRow("exists in other case") << "ann" << "LEE" << "User ann LEE\r\n already exists.";
    QTest::newRow("exists, checked before the first name")
        << "" << "" << "User  \r\n already exists."; // " " is listed below
    QTest::newRow("no first name") << "" << "Park" << "Enter your FirstName";
    QTest::newRow("blank in first name") << "Mary Ann" << "Park" << "Enter your FirstName without blanks";
    QTest::newRow("61 characters") << a30 << a30
        << "FirstName and LastName together are too long.\r\n Shorten them to 59 characters at most.";
}

void TestProfilesFrame::add()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, message);

    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    showWithUsers(form, {{QStringLiteral("Ann"), QStringLiteral("Lee")}, {QStringLiteral("Bob"), QStringLiteral("Ray")}});
    // An entry made of a blank alone, as a damaged file could list it.
    form.profileList->addItem(QStringLiteral(" "));

    form.firstNameEdit->setText(first);
    form.lastNameEdit->setText(last);
    form.addProfile();

    const QString name = first + QLatin1Char(' ') + last;
    if (message.isEmpty()) {
        QVERIFY(messages.boxes.isEmpty());
        QCOMPARE(listed(form).last(), name);
        QCOMPARE(storedNames(folder), QStringList({QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray"), name}));
        QCOMPARE(form.firstNameEdit->text(), first); // the fields keep their contents
    } else {
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.boxes.first().kind, RecordingMessages::Kind::Information);
        QCOMPARE(folder.stores().users.count(), 2);
        QCOMPARE(listed(form).size(), 3);
        QCOMPARE(storedNames(folder), QStringList({QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")}));
    }
}

void TestProfilesFrame::addStoresTheFields()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    form.firstNameEdit->setText(QStringLiteral("Zoë"));
    form.lastNameEdit->setText(QStringLiteral("Ström"));
    form.femaleButton->setChecked(true);
    form.birthDateEdit->setDate(QDate(1975, 11, 3));
    form.addProfile();

    const QList<StoredUser> users = storedUsers(folder);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].first, QStringLiteral("Zoë"));
    QCOMPARE(users[0].last, QStringLiteral("Ström"));
    QCOMPARE(users[0].gender, 1);
    QCOMPARE(DayNumber::toDate(users[0].birth), QDate(1975, 11, 3));
    QCOMPARE(listed(form), QStringList{QStringLiteral("Zoë Ström")});
}

void TestProfilesFrame::deleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("Yes") << true << QStringList{QStringLiteral("Bob Ray")};
    QTest::newRow("No") << false << QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")};
}

void TestProfilesFrame::deleteAsks()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, left);

    TempProgramFolder folder;
    RecordingMessages messages;
    messages.answers = {yes};
    folder.write(QStringLiteral("dbunit.dat"), QByteArray(136, '\x07'));
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    // Two profiles share Ann's display name in other case: one entry, both go.
    showWithUsers(form, {{QStringLiteral("Ann"), QStringLiteral("Lee")},
                         {QStringLiteral("Bob"), QStringLiteral("Ray")},
                         {QStringLiteral("ANN"), QStringLiteral("lee")}});
    select(form, QStringLiteral("Ann Lee"));
    form.deleteProfile();

    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Delete \"Ann Lee\" ?")});
    QCOMPARE(messages.boxes.first().kind, RecordingMessages::Kind::Confirm);
    QCOMPARE(listed(form), left);
    if (yes) {
        QCOMPARE(storedNames(folder), left);
        QVERIFY(form.profileList->selectedItems().isEmpty());
    } else {
        QCOMPARE(storedNames(folder).size(), 3);
    }
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), QByteArray(136, '\x07')); // day records untouched
}

void TestProfilesFrame::nothingSelected()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    messages.answers = {true};
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    showWithUsers(form, {{QStringLiteral("Ann"), QStringLiteral("Lee")}});
    const QByteArray before = folder.read(QStringLiteral("users.dat"));

    form.deleteProfile();
    form.editProfile();

    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(listed(form), QStringList{QStringLiteral("Ann Lee")});
    QCOMPARE(form.firstNameEdit->text(), QString());
    QCOMPARE(folder.read(QStringLiteral("users.dat")), before);
}

void TestProfilesFrame::editThenAddMovesProfileToTheEnd()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    UserStore written(ProgramFolder::file(QStringLiteral("users.dat")));
    written.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, DayNumber::fromDate(QDate(1968, 7, 14)));
    written.addProfile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, DayNumber::fromDate(QDate(1990, 3, 2)));
    form.reloadOnShow();

    select(form, QStringLiteral("Ann Lee"));
    form.editProfile();
    QCOMPARE(form.firstNameEdit->text(), QStringLiteral("Ann"));
    QCOMPARE(form.lastNameEdit->text(), QStringLiteral("Lee"));
    QVERIFY(form.femaleButton->isChecked());
    QCOMPARE(form.birthDateEdit->date(), QDate(1968, 7, 14));
    QCOMPARE(listed(form), QStringList{QStringLiteral("Bob Ray")});
    // Ann stays in the file until the edited profile takes her place.
    QCOMPARE(storedNames(folder), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")}));

    form.addProfile();
    QVERIFY(messages.boxes.isEmpty());
    const QStringList order{QStringLiteral("Bob Ray"), QStringLiteral("Ann Lee")};
    QCOMPARE(listed(form), order);
    QCOMPARE(storedNames(folder), order);
    const StoredUser ann = storedUsers(folder).last();
    QCOMPARE(ann.gender, 1);
    QCOMPARE(DayNumber::toDate(ann.birth), QDate(1968, 7, 14));

    // Editing Bob now takes maleButton back although Ann left femaleButton checked.
    select(form, QStringLiteral("Bob Ray"));
    form.editProfile();
    QVERIFY(form.maleButton->isChecked());

    // An edit left unfinished loses nobody: Bob is listed again when the frame is shown again.
    form.reloadOnShow();
    QCOMPARE(listed(form), order);
    QCOMPARE(storedNames(folder), order);
}

void TestProfilesFrame::editOfAnUnfindableEntryChangesNothing()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    // Stored before first names with a blank were refused: listed, but never found by its name.
    showWithUsers(form, {{QStringLiteral("Mary Ann"), QStringLiteral("Lee")}});
    const QByteArray before = folder.read(QStringLiteral("users.dat"));
    form.firstNameEdit->setText(QStringLiteral("Typed"));

    select(form, QStringLiteral("Mary Ann Lee"));
    form.editProfile();

    QCOMPARE(messages.texts(), QStringList{QStringLiteral("User Mary Ann Lee\r\n can not be found.")});
    QCOMPARE(form.firstNameEdit->text(), QStringLiteral("Typed"));
    QCOMPARE(listed(form), QStringList{QStringLiteral("Mary Ann Lee")});
    QCOMPARE(folder.read(QStringLiteral("users.dat")), before);
}

void TestProfilesFrame::nameBoxesKeepToStorableText()
{
    TempProgramFolder folder;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    form.show();
    // Windows-1252 holds ë and €, not Ω nor ł; refused characters are simply not taken.
    typeText(form.firstNameEdit, QStringLiteral("Zoë€Ωł!"));
    QCOMPARE(form.firstNameEdit->text(), QStringLiteral("Zoë€!"));

    form.lastNameEdit->clear();
    QTest::keyClicks(form.lastNameEdit, QString(35, QLatin1Char('x')));
    QCOMPARE(form.lastNameEdit->text().size(), 30);

    // Pasted line breaks and tabs would make a profile no user box can choose.
    form.firstNameEdit->clear();
    form.firstNameEdit->insert(QStringLiteral("Ann\tMarie\nLee"));
    QVERIFY(!form.firstNameEdit->text().contains(QLatin1Char('\t')));
    QVERIFY(!form.firstNameEdit->text().contains(QLatin1Char('\n')));
}

// A users.dat that can't be read is said so, and "Add" writes nothing over it: the profiles it
// holds are not replaced by the one just typed.
void TestProfilesFrame::unreadableFileIsNeverWrittenOver()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    UserStore written(ProgramFolder::file(QStringLiteral("users.dat")));
    written.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    written.addProfile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, 0);
    const QByteArray stored = folder.read(QStringLiteral("users.dat"));

    RecordFile::setMemoryLimit(sizeof(TUserRecord)); // the file can't be read
    auto restore = qScopeGuard([] { RecordFile::setMemoryLimit(0); });
    form.reloadOnShow();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].kind, RecordingMessages::Kind::Error);
    form.firstNameEdit->setText(QStringLiteral("Cy"));
    form.lastNameEdit->setText(QStringLiteral("Dee"));
    form.addProfile();
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes[1].kind, RecordingMessages::Kind::Error);
    QCOMPARE(folder.read(QStringLiteral("users.dat")), stored);

    RecordFile::setMemoryLimit(0);
    form.addProfile();
    QCOMPARE(storedNames(folder),
             (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray"), QStringLiteral("Cy Dee")}));
}


// Editing a profile into another name asks whether its records go along (as many as the name
// rule gives it); Yes renames them in the same step, No leaves them under the old name. A name
// that differs in letter case only, or that has no records, asks nothing; one that another
// profile has is refused.
void TestProfilesFrame::renameAsksWhetherRecordsMove_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QStringList>("records");
    const QStringList untouched{"Ann Lee", "Bob Ray", "ANN LEE"};
    QTest::newRow("yes") << "Ann" << "Smith" << QList<bool>{true}
                         << QStringList{"Move 2 records from \"Ann Lee\" to \"Ann Smith\"?"}
                         << QStringList{"Bob Ray", "Ann Smith"} << QStringList{"Ann Smith", "Bob Ray", "Ann Smith"};
    QTest::newRow("no") << "Ann" << "Smith" << QList<bool>{false}
                        << QStringList{"Move 2 records from \"Ann Lee\" to \"Ann Smith\"?"}
                        << QStringList{"Bob Ray", "Ann Smith"} << untouched;
    QTest::newRow("letter case only") << "ANN" << "lee" << QList<bool>{} << QStringList{}
                                      << QStringList{"Bob Ray", "ANN lee"} << untouched;
    QTest::newRow("another's name") << "bob" << "RAY" << QList<bool>{true}
                                    << QStringList{"User bob RAY\r\n already exists."}
                                    << QStringList{"Ann Lee", "Bob Ray"} << untouched;
}

void TestProfilesFrame::renameAsksWhetherRecordsMove()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, profiles);
    QFETCH(QStringList, records);
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    showWithUsers(form, {{"Ann", "Lee"}, {"Bob", "Ray"}});
    writeRecords(folder);
    select(form, QStringLiteral("Ann Lee"));
    form.editProfile();
    form.firstNameEdit->setText(first);
    form.lastNameEdit->setText(last);
    messages.answers = answers;
    form.addProfile();
    QCOMPARE(messages.texts(), boxes);
    QCOMPARE(storedNames(folder), profiles);
    QCOMPARE(recordNames(folder), records);
}

// A rename whose profile cannot be written leaves the records where they were, and the profile
// stays listed and stored.
void TestProfilesFrame::failedRenameLosesNothing()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    ProfilesFrame form(folder.stores().users, folder.stores().days);
    showWithUsers(form, {{"Ann", "Lee"}, {"Bob", "Ray"}});
    writeRecords(folder);
    select(form, QStringLiteral("Ann Lee"));
    form.editProfile();
    form.lastNameEdit->setText(QStringLiteral("Smith"));
    // A folder in place of users.dat: read as no file, never written.
    const QByteArray users = folder.read(QStringLiteral("users.dat"));
    QVERIFY(QFile::remove(folder.file(QStringLiteral("users.dat"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("users.dat")));
    messages.answers = {true};
    form.addProfile();
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes.last().kind, RecordingMessages::Kind::Error);
    QCOMPARE(recordNames(folder), (QStringList{"Ann Lee", "Bob Ray", "ANN LEE"}));
    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("users.dat")));
    folder.write(QStringLiteral("users.dat"), users);
    // The edit is still open; shown again, the profile is listed as before.
    form.reloadOnShow();
    QCOMPARE(listed(form), (QStringList{"Ann Lee", "Bob Ray"}));
    QCOMPARE(folder.stores().days.countOf(UserNameMatcher(QStringLiteral("Ann Lee"))), std::size_t(2));
}

QTEST_MAIN(TestProfilesFrame)
#include "tst_ProfilesFrame.moc"
