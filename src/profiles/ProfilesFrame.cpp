#include "ProfilesFrame.h"

#include "ProfileRules.h"

#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"
#include "ui/AnsiTextValidator.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace {

// The list box draws its entries 13 pixels apart.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

// The short date form of the regional settings, always with the whole year: a birth year shown or
// typed with two digits would be read in the wrong century.
QString shortDateFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QLineEdit* nameBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& hint)
{
    QLineEdit* edit = FrameStyle::lineEdit(parent, name, geometry);
    edit->setToolTip(hint);
    edit->setMaxLength(30);
    // A name is looked up by the user boxes, which refuse control characters: a tab or a line
    // break pasted here would make a profile nobody can choose.
    edit->setValidator(new AnsiTextValidator(edit, AnsiTextValidator::Controls::Refused));
    return edit;
}

} // namespace

ProfilesFrame::ProfilesFrame(UserStore& users, DayRecordStore& days, QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
{
    setObjectName(QStringLiteral("ProfilesFrame"));
    setFixedSize(420, 248);
    FrameStyle::apply(this);

    profilesLabel = FrameStyle::label(this, QStringLiteral("profilesLabel"), {8, 8}, tr("Users"));

    profileList = new QListWidget(this);
    profileList->setObjectName(QStringLiteral("profileList"));
    profileList->setGeometry(8, 24, 209, 185);
    profileList->setSelectionMode(QAbstractItemView::SingleSelection);
    profileList->setSortingEnabled(false);
    profileList->setUniformItemSizes(true);
    profileList->setItemDelegate(new FixedHeightDelegate(profileList));
    profileList->setFont(Fonts::msSansSerif(11));
    profileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    profileList->setAccessibleName(tr("Users"));

    editButton = HoverButton::create(this, QStringLiteral("editButton"), {32, 224, 57, 20}, tr("Edit"),
                                    tr("Edit User info"), this, &ProfilesFrame::editProfile);
    deleteButton = HoverButton::create(this, QStringLiteral("deleteButton"), {96, 224, 57, 20}, tr("Delete"),
                                    tr("Delete User"), this, &ProfilesFrame::deleteProfile);
    addButton = HoverButton::create(this, QStringLiteral("addButton"), {160, 224, 57, 20}, tr("Add"),
                                    tr("Add User"), this, &ProfilesFrame::addProfile);

    profileGroup = FrameStyle::groupBox(this, QStringLiteral("profileGroup"), {224, 8, 185, 233},
                                     tr(" User info"));
    genderGroup = FrameStyle::groupBox(profileGroup, QStringLiteral("genderGroup"), {16, 16, 153, 73},
                                     tr(" Gender "));

    maleButton = new QRadioButton(tr("Male"), genderGroup);
    maleButton->setObjectName(QStringLiteral("maleButton"));
    maleButton->setGeometry(16, 24, 97, 17);
    maleButton->setChecked(true);
    maleButton->setFont(Fonts::msSansSerif(11, true));
    femaleButton = new QRadioButton(tr("Female"), genderGroup);
    femaleButton->setObjectName(QStringLiteral("femaleButton"));
    femaleButton->setGeometry(16, 48, 89, 17);
    femaleButton->setFont(Fonts::msSansSerif(11, true));

    firstNameLabel = FrameStyle::label(profileGroup, QStringLiteral("firstNameLabel"), {16, 96}, tr("FirstName"));
    firstNameEdit = nameBox(profileGroup, QStringLiteral("firstNameEdit"), {16, 112, 153, 21}, tr("First Name"));
    lastNameLabel = FrameStyle::label(profileGroup, QStringLiteral("lastNameLabel"), {16, 136}, tr("LastName"));
    lastNameEdit = nameBox(profileGroup, QStringLiteral("lastNameEdit"), {16, 152, 153, 21}, tr("Last Name"));
    birthDateLabel = FrameStyle::label(profileGroup, QStringLiteral("birthDateLabel"), {16, 184}, tr("Birth Date"));

    birthDateEdit = new QDateEdit(profileGroup);
    birthDateEdit->setObjectName(QStringLiteral("birthDateEdit"));
    birthDateEdit->setGeometry(16, 200, 153, 21);
    birthDateEdit->setToolTip(tr("User Birth Date"));
    birthDateEdit->setFont(Fonts::msSansSerif(11, true));
    birthDateEdit->setCalendarPopup(true);
    birthDateEdit->setDisplayFormat(shortDateFormat());
    birthDateEdit->setDate(QDate(2002, 2, 27));
    // The group's title would name all three fields alike.
    firstNameEdit->setAccessibleName(tr("First name"));
    lastNameEdit->setAccessibleName(tr("Last name"));
    birthDateEdit->setAccessibleName(tr("Birth date"));
}

void ProfilesFrame::reloadOnShow()
{
    // An edit left unfinished is dropped: its profile, never taken out of the file, is listed
    // again.
    m_editing.clear();
    Messages::reportingFileErrors([this] { m_users.refresh(); });
    showProfiles();
}

void ProfilesFrame::showProfiles()
{
    profileList->clear();
    for (const QString& name : m_users.displayNames()) {
        if (m_editing.isEmpty() || name.compare(m_editing, Qt::CaseInsensitive) != 0)
            profileList->addItem(name);
    }
    // Like a list box after a change: nothing is selected, so a second press acts on nothing.
    profileList->setCurrentRow(-1);
    profileList->clearSelection();
}

QStringList ProfilesFrame::listedNames() const
{
    QStringList names;
    names.reserve(profileList->count());
    for (int i = 0; i < profileList->count(); ++i)
        names << profileList->item(i)->text();
    return names;
}

void ProfilesFrame::addProfile()
{
    const QString first = firstNameEdit->text();
    const QString last = lastNameEdit->text();
    const QString refusal = ProfileRules::addRefusal(first, last, listedNames());
    if (!refusal.isEmpty()) {
        Messages::information(refusal);
        return;
    }
    const std::uint8_t gender = femaleButton->isChecked() ? 1 : 0;
    const double birthDate = DayNumber::fromDate(birthDateEdit->date());
    const bool stored = m_editing.isEmpty()
        ? Messages::reportingFileErrors([&] { m_users.addProfile(first, last, gender, birthDate); })
        : storeEdited(first, last, gender, birthDate);
    if (!stored)
        return;
    m_editing.clear();
    showProfiles();
}

bool ProfilesFrame::storeEdited(const QString& first, const QString& last, std::uint8_t gender, double birthDate)
{
    // A name that differs only in the case of a-z still names the same records.
    const UserNameMatcher before(m_editing);
    const UserNameMatcher after(first + QLatin1Char(' ') + last);
    const bool renamed = !before.key() || !after.key() || *before.key() != *after.key();
    std::size_t records = 0;
    if (renamed && !Messages::reportingFileErrors([&] {
            m_days.refresh();
            records = m_days.countOf(before);
        }))
        return false;
    const QString newName = first + QLatin1Char(' ') + last;
    const bool move = records > 0
        && Messages::confirm(records == 1
                                 ? tr("Move 1 record from \"%1\" to \"%2\"?").arg(m_editing, newName)
                                 : tr("Move %1 records from \"%2\" to \"%3\"?")
                                       .arg(QLocale::system().toString(qulonglong(records)), m_editing, newName));
    // The profile being edited is replaced by the new one in the same write, and its records,
    // when they move, in the same step (DayRecordStore::renameUser).
    const bool stored = Messages::reportingFileErrors([&] {
        if (move)
            m_days.renameUser(m_editing, first, last, gender, birthDate);
        else
            m_users.replaceProfile(m_editing, first, last, gender, birthDate);
    });
    if (stored && renamed)
        emit profileRenamed(m_editing, newName);
    return stored;
}

void ProfilesFrame::deleteProfile()
{
    QListWidgetItem* item = profileList->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString entry = item->text();
    if (!Messages::confirm(ProfileRules::deleteQuestion(entry)))
        return;
    if (!entry.contains(QLatin1Char(' ')))
        return;
    if (Messages::reportingFileErrors([&] { m_users.removeProfile(entry); }))
        showProfiles();
}

void ProfilesFrame::editProfile()
{
    QListWidgetItem* item = profileList->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString entry = item->text();
    const std::optional<TUserRecord> user = m_users.profile(entry);
    if (!user) {
        // Only a profile stored with a blank in its first name gets here. Taking its entry out
        // would leave the profile in the file, so nothing is touched and the user is told.
        Messages::information(ProfileRules::notFoundMessage(entry));
        return;
    }
    firstNameEdit->setText(readString(user->FirstName));
    lastNameEdit->setText(readString(user->LastName));
    const QDate birth = DayNumber::toDate(user->BirthDate);
    if (birth.isValid())
        birthDateEdit->setDate(birth);
    if (user->Gender == 0)
        maleButton->setChecked(true);
    else if (user->Gender == 1)
        femaleButton->setChecked(true);

    // The profile stays in the file until "Add" stores the edited one in its place; until then
    // it is out of the list, so its own name doesn't count as taken.
    m_editing = entry;
    showProfiles();
}
