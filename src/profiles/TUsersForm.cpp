/*
 * Shows the stored user profiles in a list box and lets them be added, deleted and edited through
 * a UserStore held by reference, which must outlive the form. The button handlers change the store
 * and the list box side by side and then save. Edit copies a profile into the fields and takes it
 * out of both, and Add stores whatever the fields hold, so a changed profile returns by the same
 * path as a new one. The constructor leaves the list empty; reloadOnShow fills it.
 */
#include "TUsersForm.h"

#include "ProfileRules.h"

#include "shell/AnsiTextValidator.h"
#include "shell/Fonts.h"
#include "shell/FrameStyle.h"
#include "shell/ListWidgetStringList.h"
#include "shell/Messages.h"
#include "shell/TSelButton.h"
#include "store/DelphiDate.h"
#include "store/UserStore.h"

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
        // The width still comes from the style and the text; only the height is replaced.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

// The short date form of the regional settings, always with the whole year: a birth year shown or
// typed with two digits would be read in the wrong century.
QString shortDateFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Without this test a format that already has "yyyy" would have both its pairs doubled to
    // "yyyyyyyy". With it, "dd.MM.yy" becomes "dd.MM.yyyy" and a full year stays untouched.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QLineEdit* nameBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& hint)
{
    QLineEdit* edit = FrameStyle::lineEdit(parent, name, geometry);
    edit->setToolTip(hint);
    // Two full boxes still make 30 + 1 + 30 = 61 characters with the blank between, one over
    // MaxDisplayName, so ProfileRules::addRefusal checks the joined length as well.
    edit->setMaxLength(30);
    edit->setValidator(new AnsiTextValidator(edit));
    return edit;
}

} // namespace

TUsersForm::TUsersForm(UserStore& users, QWidget* parent)
    : QWidget(parent)
    , m_users(users)
{
    setObjectName(QStringLiteral("TUsersForm"));
    setFixedSize(420, 248);
    FrameStyle::apply(this);

    Label3 = FrameStyle::label(this, QStringLiteral("Label3"), {8, 8}, QStringLiteral("Users"));

    UserList = new QListWidget(this);
    UserList->setObjectName(QStringLiteral("UserList"));
    UserList->setGeometry(8, 24, 209, 185);
    UserList->setSelectionMode(QAbstractItemView::SingleSelection);
    UserList->setSortingEnabled(false);
    UserList->setUniformItemSizes(true);
    // The view doesn't take ownership of a delegate, so the list box is made its parent to have it
    // freed.
    UserList->setItemDelegate(new FixedHeightDelegate(UserList));
    UserList->setFont(Fonts::msSansSerif(11));
    UserList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    SelButton3 = TSelButton::create(this, QStringLiteral("SelButton3"), {32, 224, 57, 20}, QStringLiteral("Edit"),
                                    QStringLiteral("Edit User info"), [this] { SelButton3Click(); });
    SelButton2 = TSelButton::create(this, QStringLiteral("SelButton2"), {96, 224, 57, 20}, QStringLiteral("Delete"),
                                    QStringLiteral("Delete User"), [this] { SelButton2Click(); });
    SelButton1 = TSelButton::create(this, QStringLiteral("SelButton1"), {160, 224, 57, 20}, QStringLiteral("Add"),
                                    QStringLiteral("Add User"), [this] { SelButton1Click(); });

    GroupBox1 = FrameStyle::groupBox(this, QStringLiteral("GroupBox1"), {224, 8, 185, 233},
                                     QStringLiteral(" User info"));
    GroupBox2 = FrameStyle::groupBox(GroupBox1, QStringLiteral("GroupBox2"), {16, 16, 153, 73},
                                     QStringLiteral(" Gender "));

    Male = new QRadioButton(QStringLiteral("Male"), GroupBox2);
    Male->setObjectName(QStringLiteral("Male"));
    Male->setGeometry(16, 24, 97, 17);
    // Radio buttons with the same parent exclude each other, so from here on one of the two is
    // checked and testing Female alone gives the gender.
    Male->setChecked(true);
    Male->setFont(Fonts::msSansSerif(11, true));
    Female = new QRadioButton(QStringLiteral("Female"), GroupBox2);
    Female->setObjectName(QStringLiteral("Female"));
    Female->setGeometry(16, 48, 89, 17);
    Female->setFont(Fonts::msSansSerif(11, true));

    Label1 = FrameStyle::label(GroupBox1, QStringLiteral("Label1"), {16, 96}, QStringLiteral("FirstName"));
    FirstName = nameBox(GroupBox1, QStringLiteral("FirstName"), {16, 112, 153, 21}, QStringLiteral("First Name"));
    Label2 = FrameStyle::label(GroupBox1, QStringLiteral("Label2"), {16, 136}, QStringLiteral("LastName"));
    LastName = nameBox(GroupBox1, QStringLiteral("LastName"), {16, 152, 153, 21}, QStringLiteral("Last Name"));
    Label4 = FrameStyle::label(GroupBox1, QStringLiteral("Label4"), {16, 184}, QStringLiteral("Birth Date"));

    BD = new QDateEdit(GroupBox1);
    BD->setObjectName(QStringLiteral("BD"));
    BD->setGeometry(16, 200, 153, 21);
    BD->setToolTip(QStringLiteral("User Birth Date"));
    BD->setFont(Fonts::msSansSerif(11, true));
    BD->setCalendarPopup(true);
    BD->setDisplayFormat(shortDateFormat());
    BD->setDate(QDate(2002, 2, 27));
}

void TUsersForm::reloadOnShow()
{
    // The adapter lets the store write the names into the list box and lives only for this call.
    ListWidgetStringList list(UserList);
    m_users.load(list);
}

QStringList TUsersForm::listedNames() const
{
    QStringList names;
    names.reserve(UserList->count());
    for (int i = 0; i < UserList->count(); ++i)
        names << UserList->item(i)->text();
    return names;
}

void TUsersForm::removeSelectedEntry()
{
    // takeItem hands the item over to the caller, so it has to be deleted here. Any pointer to it
    // is dead afterwards, which is why the click handlers work from a copy of its text.
    delete UserList->takeItem(UserList->currentRow());
    // Like a list box after a deletion: nothing is selected, so a second press acts on nothing.
    UserList->setCurrentRow(-1);
    UserList->clearSelection();
}

void TUsersForm::SelButton1Click()
{
    const QString first = FirstName->text();
    const QString last = LastName->text();
    // The duplicate check runs against the entries on show, so a profile that Edit has just taken
    // out can be added again under its old name.
    const QString refusal = ProfileRules::addRefusal(first, last, listedNames());
    if (!refusal.isEmpty()) {
        Messages::information(refusal);
        return;
    }
    m_users.add(first, last, Female->isChecked() ? 1 : 0, DelphiDate::fromDate(BD->date()));
    // The entry must be spelled just as addRefusal joins the name, first name, blank, last name,
    // because Edit and Delete hand this text back to the store as the key.
    UserList->addItem(first + QLatin1Char(' ') + last);
    m_users.save();
}

void TUsersForm::SelButton2Click()
{
    QListWidgetItem* item = UserList->currentItem();
    // A list box can have a current item that isn't selected, so both are tested before anything
    // is touched.
    if (!item || !item->isSelected())
        return;
    const QString entry = item->text();
    if (!Messages::confirm(ProfileRules::deleteQuestion(entry)))
        return;
    // Entries added here hold a blank even without a last name: "Anna" alone is listed as "Anna ".
    if (!entry.contains(QLatin1Char(' ')))
        return;
    m_users.remove(entry);
    removeSelectedEntry();
    m_users.save();
}

void TUsersForm::SelButton3Click()
{
    QListWidgetItem* item = UserList->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString entry = item->text();
    const int index = m_users.find(entry);
    // The index is checked against both ends of the records before at() uses it.
    if (index < 0 || index >= int(m_users.records().size())) {
        // Only a profile stored with a blank in its first name gets here. Taking its entry out
        // would leave the profile in the file, so nothing is touched and the user is told.
        Messages::information(ProfileRules::notFoundMessage(entry));
        return;
    }
    // The record is read into the fields before remove(entry) takes it out of the store; this
    // order must stay.
    const TUserRecord& user = m_users.at(index);
    FirstName->setText(readString(user.FirstName));
    LastName->setText(readString(user.LastName));
    const QDate birth = DelphiDate::toDate(user.BirthDate);
    // A date that can't be converted leaves the box as it was, and so does a gender other than 0
    // or 1 for the buttons.
    if (birth.isValid())
        BD->setDate(birth);
    if (user.Gender == 0)
        Male->setChecked(true);
    else if (user.Gender == 1)
        Female->setChecked(true);

    m_users.remove(entry);
    removeSelectedEntry();
    m_users.save();
}
