/*
 * Puts a title with its calories into the food library and keeps a list of titles in step with it.
 * SelButton2Click() checks the input, loads the library through a FoodListSink onto the list that
 * titlesList() picks, replaces or adds the title, and saves. The calculator's list is updated only
 * if setTitlesList() was called before; otherwise the same steps run on a hidden list.
 */
#include "TAddFoodTitle.h"

#include "food/CalorieNumber.h"
#include "food/FoodListBox.h"
#include "shell/AnsiTextValidator.h"
#include "shell/FrameStyle.h"
#include "shell/Messages.h"
#include "shell/TSelButton.h"
#include "store/FoodLibrary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

TAddFoodTitle::TAddFoodTitle(FoodLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_library(library)
{
    setObjectName(QStringLiteral("TAddFoodTitle"));
    setWindowTitle(QStringLiteral("Add/Edit Food Title"));
    setFixedSize(255, 165);
    FrameStyle::apply(this);

    GroupBox1 = FrameStyle::groupBox(this, QStringLiteral("GroupBox1"), QRect(8, 10, 241, 119), QString());
    Label2 = FrameStyle::label(GroupBox1, QStringLiteral("Label2"), QPoint(16, 16), QStringLiteral("Title"));
    Edit1 = FrameStyle::lineEdit(GroupBox1, QStringLiteral("Edit1"), QRect(16, 32, 217, 21));
    Edit1->setMaxLength(60);
    Edit1->setValidator(new AnsiTextValidator(Edit1));
    Label1 = FrameStyle::label(GroupBox1, QStringLiteral("Label1"), QPoint(16, 64), QStringLiteral("Calories"));
    Edit2 = FrameStyle::lineEdit(GroupBox1, QStringLiteral("Edit2"), QRect(16, 80, 105, 21));

    ComboBox1 = FrameStyle::comboBox(GroupBox1, QStringLiteral("ComboBox1"), QRect(136, 80, 73, 21), false);
    // SelButton2Click() compares the chosen text with these two words, so a change here needs the
    // same change there.
    ComboBox1->addItems({QStringLiteral("KCAL"), QStringLiteral("CAL")});
    // A unit is always chosen: with none, "Ok" on a listed title deleted its records and stored none.
    ComboBox1->setCurrentIndex(0);

    SelButton2 = TSelButton::create(this, QStringLiteral("SelButton2"), QRect(200, 139, 49, 20),
                                    QStringLiteral("Ok"), QString(), [this] { SelButton2Click(); });
    SelButton2->setAccessibleDescription(QStringLiteral("Stores the food title"));

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, ComboBox1);
    Edit1->setFocus();
}

// The list isn't owned: m_titlesList is a QPointer, which turns null when the list is destroyed,
// and titlesList() then falls back on the spare.
void TAddFoodTitle::setTitlesList(FoodListBox* list)
{
    m_titlesList = list;
}

void TAddFoodTitle::showEvent(QShowEvent* event)
{
    // QDialog may place the window over its parent in this call, so the centring has to follow it.
    QDialog::showEvent(event);
    // At the centre of the desktop, not of the window that owns it.
    if (QScreen* desktop = screen()) {
        const QRect frame = frameGeometry();
        move(desktop->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

FoodListBox* TAddFoodTitle::titlesList()
{
    if (m_titlesList)
        return m_titlesList;
    // Made once, on first need; the dialog is its parent and destroys it.
    if (!m_spareList) {
        m_spareList = new FoodListBox(this);
        m_spareList->setSortingEnabled(true);
        m_spareList->hide();
    }
    return m_spareList;
}

void TAddFoodTitle::SelButton2Click()
{
    const QString title = Edit1->text();
    // A blank title would go into the library as a nameless row; the user mends it and goes on.
    if (title.trimmed().isEmpty()) {
        Messages::information(QStringLiteral("Enter a food title."));
        Edit1->setFocus();
        return;
    }

    std::int32_t calories = 0;
    if (!CalorieNumber::parse(Edit2->text(), calories)) {
        Messages::error(QStringLiteral("Bad number of calories."));
        accept();
        return;
    }

    FoodListBox* list = titlesList();
    FoodListSink sink(list);
    // Loaded before the lookup, so that the choice between replacing and adding rests on the
    // library's titles and not on an older state of the list.
    m_library.load(sink);
    // A listed title keeps its row and loses only its old record, so the add below doesn't store
    // it twice. With "Tea" held as 2 CAL, entering 3 KCAL removes it and then adds "Tea" with unit
    // 0 and the number 3.
    if (sink.indexOf(title) >= 0)
        m_library.remove(title);
    else
        list->addTitle(title);
    const QString unit = ComboBox1->currentText();
    if (unit == QLatin1String("CAL"))
        m_library.add(title, 1, calories);
    else if (unit == QLatin1String("KCAL"))
        m_library.add(title, 0, calories);
    // The dialog closes only after the save, so an exception from it leaves the dialog open with
    // the user's entries.
    m_library.save();
    accept();
}
