#include "measurements/DailyEntry.h"
#include "measurements/DailyInputFrame.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/FileError.h"
#include "store/Records.h"
#include "store/Stores.h"
#include "ui/DateBox.h"
#include "ui/HoverButton.h"
#include "ui/StatusLine.h"

#include "HangGuard.h"
#include "LayoutCheck.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <sys/stat.h>

namespace {

const QDate kToday(2026, 6, 1);

// users.dat with one man born in 1996 and one woman born in 2001; the stores under test stay
// empty, as at start-up.
void writeUsers(const TempProgramFolder& folder, int manBirthYear = 1996)
{
    UserStore users(folder.file(QStringLiteral("users.dat")));
    users.addProfile(QStringLiteral("John"), QStringLiteral("Smith"), 0, DayNumber::fromDate(QDate(manBirthYear, 12, 31)));
    users.addProfile(QStringLiteral("Anna"), QStringLiteral("Berg"), 1, DayNumber::fromDate(QDate(2001, 3, 5)));
}

TDayRecord recordAt(const QByteArray& bytes, int index)
{
    TDayRecord r;
    std::memcpy(&r, bytes.constData() + index * qsizetype(sizeof(TDayRecord)), sizeof r);
    return r;
}

void type(DailyInputFrame& f, const QString& user, const QString& h, const QString& w, const QString& c)
{
    f.userBox->setEditText(user);
    f.heightBox->setEditText(h);
    f.weightBox->setEditText(w);
    f.caloriesBox->setEditText(c);
}

} // namespace

class TestDailyInputFrame : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = new TempProgramFolder;
        messages = new RecordingMessages;
        Clock::setToday(kToday);
    }
    void cleanup()
    {
        delete messages;
        delete folder;
        Clock::setToday(QDate());
    }

    // The note after "Ok" sits in the strip left of the buttons, clear of every control, with
    // room for a usual name and the date (the date goes on to a line of its own when needed).
    void statusLineHasRoom()
    {
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.show();
        StatusLine* line = frame.statusLine;
        QCOMPARE(line->parentWidget(), &frame);
        QVERIFY(frame.rect().contains(line->geometry()));
        for (QWidget* other : frame.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != line && other->isVisible())
                QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
        }
        line->showMessage(QStringLiteral("Stored for Maria Kowalski, 17\u00A0Dec\u00A02026"));
        QCOMPARE(line->shownLines(), (QStringList{QStringLiteral("Stored for Maria Kowalski,"),
                                                 QStringLiteral("17\u00A0Dec\u00A02026")}));
    }

    // The form reads as a person fills it in: every control inside the frame and its group, none
    // over another or cut off, each label beside its box and each unit right of it, and Tab going
    // through the boxes and buttons in the order they are read.
    void formReadsInOrder()
    {
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const QList<QWidget*> controls = LayoutCheck::controls(&frame);
        for (QWidget* w : {static_cast<QWidget*>(frame.userBox), static_cast<QWidget*>(frame.caloriesBox),
                           static_cast<QWidget*>(frame.calculatorButton), static_cast<QWidget*>(frame.okButton)})
            QVERIFY(controls.contains(w));
        QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &frame)
            + LayoutCheck::labelsBesideFields(controls, &frame) + LayoutCheck::tabFollowsReading(controls, &frame);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(LayoutCheck::textsAsRead(controls, &frame).join(QLatin1Char(' ')),
                 QStringLiteral("Input User Day Height cm Weight kg Calories cal Reset Ok"));
    }

    // One entry from the keys to the bytes of dbunit.dat and the settings file.
    void storesEntryEndToEnd()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(frame.userBox->count(), 2);
        type(frame, QStringLiteral("john SMITH"), QStringLiteral("180"), QStringLiteral("80"), QStringLiteral("2500"));
        QTest::mouseClick(frame.okButton, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY2(messages->boxes.isEmpty(), qPrintable(messages->texts().join('|')));
        // Said in the profile's spelling, dated by the clock the record was dated by.
        QCOMPARE(frame.statusLine->message(), QStringLiteral("Stored for John Smith, 1\u00A0Jun\u00A02026"));
        QVERIFY(frame.statusLine->isVisibleTo(&frame));

        const QByteArray bytes = folder->read(QStringLiteral("dbunit.dat"));
        QCOMPARE(bytes.size(), qsizetype(sizeof(TDayRecord)));
        const TDayRecord r = recordAt(bytes, 0);
        QCOMPARE(readString(r.UserName), QStringLiteral("john SMITH")); // case kept as typed
        QCOMPARE(r.Height, 180.0);
        QCOMPARE(r.Weight, 80.0);
        QCOMPARE(r.IWeight, 75.0);   // age 30 (2026 - 1996)
        QCOMPARE(r.Fat, 21.25);
        QCOMPARE(r.Density, 1055.375);
        QCOMPARE(r.Reserved, 0.0);
        QCOMPARE(r.Calories, 2500.0);
        QCOMPARE(r.RecordDate, DayNumber::fromDate(kToday));

        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList{"180"});
        const InputHistories stored = stores.settings.read(stores.currentUser);
        QCOMPARE(stored.heights, QStringList{"180"});
        QCOMPARE(stored.weights, QStringList{"80"});
        QCOMPARE(stored.calories, QStringList{"2500"});

        // The boxes keep their texts: a second press stores a second record.
        QCOMPARE(frame.heightBox->currentText(), QStringLiteral("180"));
        frame.storeEntry();
        QCOMPARE(folder->read(QStringLiteral("dbunit.dat")).size(), qsizetype(2 * sizeof(TDayRecord)));
        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList{"180"});
    }

    void femaleEntry()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        Clock::setToday(QDate(2026, 1, 1)); // age 25 whatever the month
        type(frame, QStringLiteral("Anna Berg"), QStringLiteral("165"), QStringLiteral("60"), QStringLiteral("1800"));
        frame.storeEntry();
        const TDayRecord r = recordAt(folder->read(QStringLiteral("dbunit.dat")), 0);
        QVERIFY(qFuzzyCompare(r.IWeight, 56.15));
        QVERIFY(qAbs(r.Fat - 28.41667) < 1e-5);
        QVERIFY(qAbs(r.Density - 1040.325) < 1e-3);
    }

    void checkMessages_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("calories");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<QString>("message");
        const QString ok = "John Smith";
        QTest::newRow("1 no user") << "" << "180" << "80" << "2500" << 1996 << "Please pick user from list.";
        QTest::newRow("2 unknown user")
            << "JohnSmith" << "180" << "80" << "2500" << 1996
            << "Unknown User: \"JohnSmith\"\r\nTo register user press \"Profiles-Users\" button.";
        QTest::newRow("3 height empty") << ok << "" << "80" << "2500" << 1996 << "Please enter your Height.";
        QTest::newRow("4 height unreadable, later boxes empty")
            << ok << "175 cm" << "" << "" << 1996 << "Please ReEnter your Height.";
        QTest::newRow("4 blanks only") << ok << "   " << "80" << "2500" << 1996 << "Please ReEnter your Height.";
        QTest::newRow("5 height range") << ok << "250.001" << "80" << "2500" << 1996 << "Your Height is out of range.";
        QTest::newRow("6 weight empty") << ok << "180" << "" << "2500" << 1996 << "Please enter your Weight.";
        QTest::newRow("7 weight unreadable") << ok << "180" << "80,5" << "2500" << 1996 << "Please ReEnter your Weight.";
        QTest::newRow("8 weight range") << ok << "180" << "9.99" << "2500" << 1996 << "Your Weight is out of range.";
        QTest::newRow("9 calories empty") << ok << "180" << "80" << "" << 1996 << "Please enter your daily Calories.";
        QTest::newRow("10 calories unreadable")
            << ok << "180" << "80" << "2500 " << 1996 << "Please ReEnter your daily Calories.";
        QTest::newRow("11 calories range") << ok << "180" << "80" << "49.5" << 1996 << "Your Calories is out of range.";
        QTest::newRow("12 age")
            << ok << "180" << "80" << "2500" << 2022
            << "Your Age out of range.\r\nCheck system Date or your Birth Date at \"Profile\" tab.";
    }
    // Each check answers with its message from the frame, and a failing check touches no file.
    void checkMessages()
    {
        Stores& stores = folder->stores();
        QFETCH(QString, user);
        QFETCH(QString, height);
        QFETCH(QString, weight);
        QFETCH(QString, calories);
        QFETCH(int, birthYear);
        QFETCH(QString, message);
        writeUsers(*folder, birthYear);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        {
            const QSignalBlocker quiet(frame.userBox); // typing the user would write the setting
            type(frame, user, height, weight, calories);
        }
        frame.storeEntry();
        QCOMPARE(messages->boxes.size(), 1);
        QCOMPARE(messages->boxes[0].kind, RecordingMessages::Kind::Information);
        QCOMPARE(messages->boxes[0].text, message);
        QVERIFY(!frame.statusLine->isShowingMessage());
        QVERIFY(!QFile::exists(folder->file(QStringLiteral("dbunit.dat"))));
        QVERIFY(!QFile::exists(folder->file(QStringLiteral("zelvora.ini"))));
        QCOMPARE(stores.days.count(), std::size_t(0));
        QCOMPARE(frame.heightBox->count(), 0);
        QCOMPARE(frame.weightBox->count(), 0);
        QCOMPARE(frame.caloriesBox->count(), 0);
    }

    // A pipe in place of dbunit.dat: "Ok" says so at once instead of freezing the window on an
    // open that waits for a reader, and the pipe stays.
    void pipeInPlaceOfTheDayFileIsReported()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        const QByteArray pipe = QFile::encodeName(folder->file(QStringLiteral("dbunit.dat")));
        QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180"), QStringLiteral("80"), QStringLiteral("2500"));
        {
            const HangGuard guard;
            frame.storeEntry();
        }
        QCOMPARE(messages->boxes.size(), 1);
        QCOMPARE(messages->boxes[0].kind, RecordingMessages::Kind::Error);
        QVERIFY(messages->boxes[0].text.contains(QStringLiteral("not a plain file")));
        QCOMPARE(messages->boxes[0].text.count(folder->file(QStringLiteral("dbunit.dat"))), 1);
        struct stat st {};
        QCOMPARE(::lstat(pipe.constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // A day-record file that cannot be written is reported where the person pressed "Ok"; the
    // histories are not extended, since that step comes after the save.
    void unwritableDayFileIsReported()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("dbunit.dat")));
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180"), QStringLiteral("80"), QStringLiteral("2500"));
        frame.storeEntry();
        QCOMPARE(messages->boxes.size(), 1);
        QCOMPARE(messages->boxes[0].kind, RecordingMessages::Kind::Error);
        // The system's text, and which file it was.
        QCOMPARE(messages->boxes[0].text.split(QStringLiteral("\n\n")).last(), folder->file(QStringLiteral("dbunit.dat")));
        QVERIFY(!frame.statusLine->isShowingMessage());
        QCOMPARE(frame.heightBox->count(), 0);
        QVERIFY(stores.settings.read(stores.currentUser).heights.isEmpty());
    }

    void historyRules()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        // As at start-up: the boxes hold what the file holds.
        folder->write(QStringLiteral("zelvora.ini"), "[InputValues]\r\nHeight=170\r\nCalories=1.5e3\r\n");
        const InputHistories atStart = stores.settings.read(stores.currentUser);
        frame.setHistories(atStart.heights, atStart.weights, atStart.calories);
        const auto store = [&](const char* h, const char* c) {
            type(frame, QStringLiteral("John Smith"), QString::fromLatin1(h), QStringLiteral("80"), QString::fromLatin1(c));
            frame.storeEntry();
        };
        store("175", "1.5E3");   // 1.5E3 is 1.5e3 without regard to case: not appended
        store("175", "2000");
        store("175.0", "2000");
        store("300", "2000");    // fails: nothing added anywhere
        QCOMPARE(messages->texts(), QStringList{"Your Height is out of range."});
        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList({"170", "175", "175.0"}));
        QCOMPARE(DailyInputFrame::items(frame.weightBox), QStringList({"80"}));
        QCOMPARE(DailyInputFrame::items(frame.caloriesBox), QStringList({"1.5e3", "2000"}));
        // Only what a box gained went to the journal, and from there into the file.
        QCOMPARE(folder->read(QStringLiteral("zelvora.ini-journal")),
                 QByteArray("Height=175\nWeight=80\nCalories=2000\nHeight=175.0\n"));
        stores.settings.flush();
        const InputHistories stored = stores.settings.read(stores.currentUser);
        QCOMPARE(stored.heights, QStringList({"170", "175", "175.0"}));
        QCOMPARE(stored.calories, QStringList({"1.5e3", "2000"}));
    }

    // Under a German locale the boxes take the decimal comma; the record holds the figures and the
    // histories keep them with the point, which reads as well and so is not added twice.
    void germanDecimalComma()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180,5"), QStringLiteral("71,5"), QStringLiteral("2500"));
        frame.storeEntry();
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180.5"), QStringLiteral("1,2,3"), QStringLiteral("2500"));
        frame.storeEntry();
        QCOMPARE(messages->texts(), QStringList{"Please ReEnter your Weight."});
        QCOMPARE(frame.weightBox->currentText(), QStringLiteral("1,2,3"));

        const QByteArray bytes = folder->read(QStringLiteral("dbunit.dat"));
        QCOMPARE(bytes.size(), qsizetype(sizeof(TDayRecord)));
        QCOMPARE(recordAt(bytes, 0).Height, 180.5);
        QCOMPARE(recordAt(bytes, 0).Weight, 71.5);
        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList{"180.5"});
        QCOMPARE(DailyInputFrame::items(frame.weightBox), QStringList{"71.5"});
        const InputHistories stored = stores.settings.read(stores.currentUser);
        QCOMPARE(stored.heights, QStringList{"180.5"});
        QCOMPARE(stored.weights, QStringList{"71.5"});
        QVERIFY(!folder->read(QStringLiteral("zelvora.ini")).contains("71,5"));
    }

    void typedValueIsNotCompletedFromHistory()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        frame.setHistories({"180"}, {"58.5"}, {"2500"});
        frame.userBox->setEditText(QStringLiteral("John Smith"));
        frame.heightBox->setEditText(QStringLiteral("180"));
        frame.caloriesBox->setEditText(QStringLiteral("2500"));
        frame.weightBox->setEditText(QString());
        QTest::keyClicks(frame.weightBox, QStringLiteral("58"));
        QCOMPARE(frame.weightBox->currentText(), QStringLiteral("58"));
        frame.storeEntry();
        QCOMPARE(recordAt(folder->read(QStringLiteral("dbunit.dat")), 0).Weight, 58.0);
    }

    // Return in any of the four boxes stores the entry as "Ok" does. The boxes keep exactly what
    // was typed: a combo box would otherwise swap "john SMITH" for the listed "John Smith" and
    // "1.5E3" for the remembered "1.5e3".
    void returnStoresLikeOk_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        for (const char* box : {"userBox", "heightBox", "weightBox", "caloriesBox"})
            QTest::newRow(box) << box << "180" << "";
        QTest::newRow("a failing check answers as Ok does") << "weightBox" << "" << "Please enter your Height.";
    }
    void returnStoresLikeOk()
    {
        QFETCH(QString, box);
        QFETCH(QString, height);
        QFETCH(QString, message);
        writeUsers(*folder);
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        frame.setHistories({}, {}, {"1.5e3"});
        type(frame, QStringLiteral("john SMITH"), height, QStringLiteral("80"), QStringLiteral("1.5E3"));
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* target = frame.findChild<QComboBox*>(box);
        target->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(frame.userBox->currentText(), QStringLiteral("john SMITH"));
        QCOMPARE(frame.heightBox->currentText(), height);
        QCOMPARE(frame.caloriesBox->currentText(), QStringLiteral("1.5E3"));
        QCOMPARE(DailyInputFrame::items(frame.userBox), QStringList({"John Smith", "Anna Berg"}));
        if (!message.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList{message});
            QVERIFY(!QFile::exists(folder->file(QStringLiteral("dbunit.dat"))));
            return;
        }
        QVERIFY2(messages->boxes.isEmpty(), qPrintable(messages->texts().join('|')));
        const QByteArray bytes = folder->read(QStringLiteral("dbunit.dat"));
        QCOMPARE(bytes.size(), qsizetype(sizeof(TDayRecord)));
        const TDayRecord r = recordAt(bytes, 0);
        QCOMPARE(readString(r.UserName), QStringLiteral("john SMITH"));
        QCOMPARE(r.Calories, 1500.0);
        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList{"180"});
        QCOMPARE(DailyInputFrame::items(frame.caloriesBox), QStringList{"1.5e3"});
    }

    void historyCompareIsAtoZOnly()
    {
        QVERIFY(!DailyEntry::isNewInHistory({QStringLiteral("abc")}, QStringLiteral("ABC")));
        // Letters beyond a-z must match exactly.
        QVERIFY(DailyEntry::isNewInHistory({QString::fromUtf8("é")}, QString::fromUtf8("É")));
    }

    void resetKeepsUserAndLists()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        frame.setHistories({"170"}, {"70"}, {"2000"});
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180"), QStringLiteral("80"), QStringLiteral("2500"));
        QTest::mouseClick(frame.resetButton, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(frame.heightBox->currentText(), QString());
        QCOMPARE(frame.weightBox->currentText(), QString());
        QCOMPARE(frame.caloriesBox->currentText(), QString());
        QCOMPARE(frame.userBox->currentText(), QStringLiteral("John Smith"));
        QCOMPARE(frame.userBox->count(), 2);
        QCOMPARE(DailyInputFrame::items(frame.heightBox), QStringList{"170"});
    }

    // Typing sets the setting at every change, for the next flush; the program's own preset does not.
    void userBoxWritesCurrentUser()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        stores.currentUser.setName(QStringLiteral("Anna Berg"));
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(frame.userBox->currentText(), QStringLiteral("Anna Berg"));
        QVERIFY(stores.settings.isEmpty());

        frame.userBox->setFocus();
        QTest::keyClicks(frame.userBox, QStringLiteral("x"));
        QCOMPARE(ReadSettingsCurrentUser(), QStringLiteral("Anna Bergx"));
        frame.userBox->setCurrentIndex(0);
        QCOMPARE(ReadSettingsCurrentUser(), QStringLiteral("John Smith"));
        frame.userBox->setEditText(QString());
        QVERIFY(QFile::exists(folder->file(QStringLiteral("zelvora.ini"))));
        QCOMPARE(ReadSettingsCurrentUser(), QString());
    }

    // The box keeps exactly what was typed: no inline completion from a longer listed name, and
    // leaving the box or Return (which stores the entry) never swaps the text for the listed
    // spelling. The record and the
    // current-user setting hold the typed text.
    void typedUserIsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("prefix of a longer name, left") << "Ann Lee" << false;
        QTest::newRow("prefix of a longer name, Return") << "Ann Lee" << true;
        QTest::newRow("other letter case, left") << "ann LEE" << false;
        QTest::newRow("other letter case of the longer name, Return") << "ANN leeson" << true;
    }
    void typedUserIsStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        // "Ann Leeson" is listed before "Ann Lee".
        {
            UserStore users(folder->file(QStringLiteral("users.dat")));
            users.addProfile(QStringLiteral("Ann"), QStringLiteral("Leeson"), 1, DayNumber::fromDate(QDate(1990, 1, 1)));
            users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, DayNumber::fromDate(QDate(1991, 1, 1)));
        }
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(frame.userBox->itemText(0), QStringLiteral("Ann Leeson"));
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.heightBox->setEditText(QStringLiteral("170"));
        frame.weightBox->setEditText(QStringLiteral("60"));
        frame.caloriesBox->setEditText(QStringLiteral("2000"));

        frame.userBox->setFocus();
        QTest::keyClicks(frame.userBox, typed);
        QCOMPARE(frame.userBox->currentText(), typed);
        if (byReturn)
            QTest::keyClick(frame.userBox, Qt::Key_Return);
        frame.heightBox->setFocus();
        QVERIFY(!frame.userBox->hasFocus());
        QCOMPARE(frame.userBox->currentText(), typed);
        if (!byReturn) // Return has stored the entry already, as "Ok" does
            QTest::mouseClick(frame.okButton, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY2(messages->boxes.isEmpty(), qPrintable(messages->texts().join('|')));

        const QByteArray bytes = folder->read(QStringLiteral("dbunit.dat"));
        QCOMPARE(bytes.size(), qsizetype(sizeof(TDayRecord)));
        QCOMPARE(bytes.mid(0, 1 + typed.size()), char(typed.size()) + typed.toLatin1());
        stores.settings.flush(); // the user goes to the file once typing pauses
        const QByteArray ini = folder->read(QStringLiteral("zelvora.ini"));
        QVERIFY2(ini.contains("\nCurrentUser=" + typed.toLatin1() + "\r\n"), ini.constData());
        QCOMPARE(ReadSettingsCurrentUser(), typed);
    }

    // Control characters never get into the box, typed or pasted; other text still does.
    void userBoxRefusesControlCharacters()
    {
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.userBox->setFocus();
        QTest::keyClicks(frame.userBox, QStringLiteral("Ann"));
        QTest::keyClicks(frame.userBox, QString(QChar(0x1b)));
        QCOMPARE(frame.userBox->currentText(), QStringLiteral("Ann"));
        QApplication::clipboard()->setText(QStringLiteral("\tLee\x01"));
        frame.userBox->lineEdit()->paste();
        QCOMPARE(frame.userBox->currentText(), QStringLiteral("Ann"));
        QApplication::clipboard()->setText(QStringLiteral(" Lee"));
        frame.userBox->lineEdit()->paste();
        QCOMPARE(frame.userBox->currentText(), QStringLiteral("Ann Lee"));
    }

    // A missed day: typed in the date box and stored with Return. The age of the checks and the
    // formulas is taken in that day's year; no day after today is taken, nor a text that names
    // no day, and nothing is stored then.
    void entryForAnotherDay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("iWeight");
        QTest::newRow("today") << "today" << "" << kToday << 75.0;
        QTest::newRow("last year") << "2025-12-31" << "" << QDate(2025, 12, 31) << 74.75;
        QTest::newRow("aged 5 that year") << "2001-01-01" << "" << QDate(2001, 1, 1) << 68.75;
        QTest::newRow("aged 4 that year") << "2000-06-01" << "Your Age out of range.\r\n"
                                             "Check system Date or your Birth Date at \"Profile\" tab." << QDate() << 0.0;
        QTest::newRow("tomorrow") << "2026-06-02" << "The Date can't be after today." << QDate() << 0.0;
        QTest::newRow("no day") << "first of June" << "Please ReEnter the Date." << QDate() << 0.0;
    }

    void entryForAnotherDay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QDate, day);
        QFETCH(double, iWeight);
        Stores& stores = folder->stores();
        writeUsers(*folder);
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.reloadOnShow();
        type(frame, QStringLiteral("John Smith"), QStringLiteral("180"), QStringLiteral("80"), QStringLiteral("2500"));
        frame.dateBox->lineEdit()->setText(typed);
        QTest::keyClick(frame.dateBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QByteArray bytes = folder->read(QStringLiteral("dbunit.dat"));
        QCOMPARE(bytes.size(), qsizetype(day.isValid() ? sizeof(TDayRecord) : 0));
        if (!day.isValid())
            return;
        QCOMPARE(recordAt(bytes, 0).RecordDate, DayNumber::fromDate(day));
        QCOMPARE(recordAt(bytes, 0).IWeight, iWeight);
        QCOMPARE(frame.dateBox->date(), day); // the box keeps the day for the next entry
    }

    // The box reads "Today" while it holds today, also after midnight; the arrow keys step a
    // day back and on, never past today; "Reset" brings it back to today.
    void dateBoxHoldsToday()
    {
        Stores& stores = folder->stores();
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        DateBox* box = frame.dateBox;
        QCOMPARE(box->currentText(), QStringLiteral("Today"));
        QCOMPARE(box->date(), kToday);
        QTest::keyClick(box->lineEdit(), Qt::Key_Down);
        QCOMPARE(box->date(), kToday.addDays(-1));
        QCOMPARE(box->currentText(), DateBox::caption(kToday.addDays(-1), kToday, QLocale::system()));
        QVERIFY(box->currentText().contains(QStringLiteral("2026")));
        QTest::keyClick(box->lineEdit(), Qt::Key_Up);
        QTest::keyClick(box->lineEdit(), Qt::Key_Up);
        QCOMPARE(box->date(), kToday);
        QCOMPARE(box->currentText(), QStringLiteral("Today"));

        Clock::setToday(kToday.addDays(1)); // midnight passes
        QCOMPARE(box->date(), kToday.addDays(1));
        QCOMPARE(box->currentText(), QStringLiteral("Today"));
        box->setDate(QDate(2026, 5, 1));
        QCOMPARE(box->date(), QDate(2026, 5, 1));
        frame.resetEntry();
        QVERIFY(box->holdsToday());
        box->setDate(kToday.addDays(30));
        QCOMPARE(box->date(), kToday.addDays(1));
        // The calendar offers no later day.
        box->showPopup();
        QCOMPARE(box->calendar()->maximumDate(), kToday.addDays(1));
        box->hidePopup();
    }

    void presetClearedForUnknownUser()
    {
        Stores& stores = folder->stores();
        writeUsers(*folder);
        stores.currentUser.setName(QStringLiteral("Nobody Here"));
        DailyInputFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
        frame.userBox->setEditText(QStringLiteral("left over"));
        frame.reloadOnShow();
        QCOMPARE(frame.userBox->currentText(), QString());
    }

private:
    // The current user as the next start would read it, once the waiting writes are flushed.
    QString ReadSettingsCurrentUser() const
    {
        Stores& stores = folder->stores();
        stores.settings.flush();
        CurrentUser read;
        stores.settings.read(read);
        return read.name();
    }

    TempProgramFolder* folder = nullptr;
    RecordingMessages* messages = nullptr;
};

QTEST_MAIN(TestDailyInputFrame)
#include "tst_DailyInputFrame.moc"
