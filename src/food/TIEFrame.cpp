/*
 * Lets the user build a daily menu from the food library and keeps a running calorie total for it.
 * The two lists report clicks, drags and keys through callbacks set in the constructor, and the
 * handlers here change the lists, the library and the panels. CaloriesSum must equal the sum of
 * the figures stored in the entries of ListBox1, so each handler that adds or removes entries
 * changes both and then calls showTotal(). Adding and editing titles goes through a TAddFoodTitle
 * dialog, and SelButton2Click() sends the total out as a signal.
 */
#include "TIEFrame.h"

#include "food/DailyMenu.h"
#include "food/FoodListBox.h"
#include "food/TAddFoodTitle.h"
#include "shell/Fonts.h"
#include "shell/FrameStyle.h"
#include "shell/TSelButton.h"
#include "store/FoodLibrary.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// A lowered one-pixel panel on navy whose caption is centred, as the two total panels are.
QLabel* totalPanel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(Fonts::msSansSerif(11, true));
    // Dark edges at the top and left with light ones at the bottom and right give the sunken look.
    panel->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background-color: #000080;"
        " border-top: 1px solid #404040; border-left: 1px solid #404040;"
        " border-bottom: 1px solid #A4ABDF; border-right: 1px solid #A4ABDF; }"));
    return panel;
}

// The object name matters beyond styling: the drop handlers recognise the source list by it.
FoodListBox* listBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* list = new FoodListBox(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFont(Fonts::msSansSerif(11, true));
    return list;
}

// Goes by the selection and not by the current item, which can be set without being selected.
// Returns null when nothing is selected, so callers have to check.
QListWidgetItem* firstSelected(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            return list->item(i);
    }
    return nullptr;
}

} // namespace

TIEFrame::TIEFrame(FoodLibrary& library, QWidget* parent)
    : QWidget(parent)
    , m_library(library)
{
    setObjectName(QStringLiteral("TIEFrame"));
    setFixedSize(426, 274);
    FrameStyle::apply(this);

    GroupBox1 = FrameStyle::groupBox(this, QStringLiteral("GroupBox1"), QRect(8, 8, 409, 265),
                                     QStringLiteral(" Calories Calculator "));
    // Positions count from the direct parent: this box at 8,16 inside GroupBox1 at 8,8 lies at
    // 16,24 in the frame.
    GroupBox2 = FrameStyle::groupBox(GroupBox1, QStringLiteral("GroupBox2"), QRect(8, 16, 185, 241),
                                     QStringLiteral(" Food Library "));
    Label1 = FrameStyle::label(GroupBox2, QStringLiteral("Label1"), QPoint(8, 16), QStringLiteral("Titles"));

    TitlesList = listBox(GroupBox2, QStringLiteral("TitlesList"), QRect(8, 32, 169, 153));
    // Only the library list sorts; ListBox1 is left unsorted, so menu entries stay in the order
    // they were dropped.
    TitlesList->setSortingEnabled(true);
    Panel2 = totalPanel(GroupBox2, QStringLiteral("Panel2"), QRect(8, 184, 169, 25));

    SelButton3 = TSelButton::create(GroupBox2, QStringLiteral("SelButton3"), QRect(8, 213, 33, 20),
                                    QStringLiteral("+"), QStringLiteral("Add Food Title"),
                                    [this] { SelButton3Click(); });
    SelButton4 = TSelButton::create(GroupBox2, QStringLiteral("SelButton4"), QRect(48, 213, 33, 20),
                                    QStringLiteral("-"), QStringLiteral("Delete title"),
                                    [this] { SelButton4Click(); });
    SelButton6 = TSelButton::create(GroupBox2, QStringLiteral("SelButton6"), QRect(128, 213, 49, 20),
                                    QStringLiteral("Edit"), QStringLiteral("Edit Title"),
                                    [this] { SelButton6Click(); });

    Label2 = FrameStyle::label(GroupBox1, QStringLiteral("Label2"), QPoint(208, 16), QStringLiteral("Daily Menu"));
    ListBox1 = listBox(GroupBox1, QStringLiteral("ListBox1"), QRect(208, 32, 193, 169));
    Panel1 = totalPanel(GroupBox1, QStringLiteral("Panel1"), QRect(208, 200, 193, 25));
    SelButton2 = TSelButton::create(GroupBox1, QStringLiteral("SelButton2"), QRect(352, 235, 49, 20),
                                    QStringLiteral("Ok"), QStringLiteral("Go to Input"),
                                    [this] { SelButton2Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(Fonts::msSansSerif(11));
    Clearmenu1 = PopupMenu1->addAction(QStringLiteral("Clear menu"));
    Clearmenu1->setObjectName(QStringLiteral("Clearmenu1"));
    connect(Clearmenu1, &QAction::triggered, this, [this] { Clearmenu1Click(); });
    // Without this policy Qt doesn't emit customContextMenuRequested, and the menu would never
    // open.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget such as a list the position is relative to the viewport, so it is the
    // viewport that maps it to the screen.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos)); });

    TitlesList->OnClick = [this] { TitlesListClick(); };
    TitlesList->OnDragOver = [this](QObject* source, bool& accept) { TitlesListDragOver(source, accept); };
    TitlesList->OnDragDrop = [this](QObject* source) { TitlesListDragDrop(source); };
    ListBox1->OnDragOver = [this](QObject* source, bool& accept) { ListBox1DragOver(source, accept); };
    ListBox1->OnDragDrop = [this](QObject* source) { ListBox1DragDrop(source); };
    ListBox1->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) { ListBox1KeyDown(key, shift); };

    // exec() blocks until the dialog closes, so the button handlers return only after that.
    showFoodDialog = [](TAddFoodTitle* dialog) { dialog->exec(); };
}

// Refills only the library list. The total stays right even if the library's figures have changed,
// because each menu entry carries the calories it was added with.
void TIEFrame::reloadOnShow()
{
    FoodListSink list(TitlesList);
    m_library.load(list);
}

// A dialog handed in needs its own setTitlesList() call with TitlesList; without it, titles it
// adds don't show up in this list until the next reload. After a null, foodDialog() makes a dialog
// itself.
void TIEFrame::setFoodDialog(TAddFoodTitle* dialog)
{
    m_foodDialog = dialog;
}

// To be called after each change of CaloriesSum, as nothing else refreshes the panel. The
// constructor doesn't call it, so Panel1 starts out blank.
void TIEFrame::showTotal()
{
    Panel1->setText(DailyMenu::totalText(CaloriesSum));
}

// With nothing selected the panel keeps its last text.
void TIEFrame::TitlesListClick()
{
    if (QListWidgetItem* item = firstSelected(TitlesList))
        Panel2->setText(DailyMenu::titleText(m_library, item->text())); // empty for a title the library lacks
}

void TIEFrame::ListBox1DragOver(QObject*, bool& accept)
{
    // Any source may hover here; ListBox1DragDrop() is what turns away drops that don't come from
    // TitlesList.
    accept = true;
}

void TIEFrame::TitlesListDragOver(QObject*, bool& accept)
{
    accept = true;
}

void TIEFrame::ListBox1DragDrop(QObject* source)
{
    // The dragged title isn't passed along, only the source, so the title is read from the
    // selection in TitlesList.
    if (!source || source->objectName() != QLatin1String("TitlesList"))
        return;
    // A drag can begin on the empty part of the library with nothing selected: nothing to add.
    QListWidgetItem* item = firstSelected(TitlesList);
    if (!item)
        return;
    const QString title = item->text();
    // Looked up once and stored with the entry. A title the library doesn't hold is still added,
    // counting 0.
    const std::int64_t calories = DailyMenu::entryCalories(m_library, title);
    auto* entry = new QListWidgetItem(title);
    entry->setData(DailyMenu::CaloriesRole, QVariant::fromValue<qint64>(calories));
    ListBox1->addItem(entry);
    // With a total of 300, dropping a title of 250 KCAL adds 250000 and gives 250300. Dropping it
    // again makes a second entry with its own figure.
    CaloriesSum += calories;
    showTotal();
}

void TIEFrame::TitlesListDragDrop(QObject* source)
{
    if (ListBox1->count() == 0)
        return;
    if (!source || source->objectName() != QLatin1String("ListBox1"))
        return;
    QListWidgetItem* item = firstSelected(ListBox1);
    if (!item)
        return;
    // Has to come before the delete, since the figure lives in the item. It subtracts what was
    // added, so 250300 goes back to 300 even if the title has since been edited or deleted.
    CaloriesSum -= item->data(DailyMenu::CaloriesRole).toLongLong();
    // Deleting a QListWidgetItem also takes it out of its list.
    delete item;
    showTotal();
}

// Names ListBox1 as the source, so the call passes the same check as a real drag; with nothing
// selected it does nothing.
void TIEFrame::ListBox1KeyDown(int key, Qt::KeyboardModifiers)
{
    // Delete takes the selected entry out of the menu, just as dragging it back does.
    if (key == Qt::Key_Delete)
        TitlesListDragDrop(ListBox1);
}

void TIEFrame::Clearmenu1Click()
{
    // The stored figures go with the entries, so the sum is set to 0 directly instead of being
    // reduced entry by entry.
    ListBox1->clear();
    CaloriesSum = 0;
    showTotal();
}

TAddFoodTitle* TIEFrame::foodDialog()
{
    // The program hands in its one dialog at start-up; one made here only stands in without it.
    if (!m_foodDialog) {
        // The frame is the parent and so destroys this dialog; giving it TitlesList makes its "Ok"
        // update the visible list.
        m_foodDialog = new TAddFoodTitle(m_library, this);
        m_foodDialog->setTitlesList(TitlesList);
    }
    return m_foodDialog;
}

// Sets no fields, so the dialog opens with whatever its last use left in them.
void TIEFrame::SelButton3Click()
{
    showFoodDialog(foodDialog());
}

void TIEFrame::SelButton6Click()
{
    TAddFoodTitle* dialog = foodDialog();
    // With no title selected the dialog still opens, its fields unchanged.
    if (QListWidgetItem* item = firstSelected(TitlesList)) {
        const int index = m_library.find(item->text());
        if (index >= 0) {
            // Everything needed is copied into the fields before the dialog is shown, as its "Ok"
            // changes the library's records.
            const TTitleRecord& record = m_library.titles()[static_cast<std::size_t>(index)];
            dialog->Edit1->setText(readString(record.Title));
            // The number as stored, in the record's own unit: 250 KCAL shows as 250 with "KCAL",
            // not as the 250000 that Panel2 gives.
            dialog->Edit2->setText(QString::number(record.Calories));
            // Any unit byte but 0 counts as calories when the library sums, so it shows as "CAL".
            dialog->ComboBox1->setCurrentIndex(record.CalorieUnit == 0 ? 0 : 1);
        } else {
            // Listed but not stored: offer the title with empty calories, so "Ok" stores it.
            dialog->Edit1->setText(item->text());
            dialog->Edit2->clear();
            dialog->ComboBox1->setCurrentIndex(0);
        }
    }
    showFoodDialog(dialog);
}

// Menu entries with this title stay and keep their figures, so the total doesn't change.
void TIEFrame::SelButton4Click()
{
    QListWidgetItem* item = firstSelected(TitlesList);
    if (!item)
        return;
    // The library goes first because the title is read from the item, which the next line
    // destroys.
    m_library.remove(item->text());
    delete item;
    // The list moves the selection on to the next title, and a second "-" would delete that one
    // too: after a deletion no title is chosen.
    TitlesList->selectionModel()->clear();
    m_library.save();
}

// Sends the bare digits, such as "250300", without the wording of Panel1. The menu and the sum
// stay, so a second click sends the same total.
void TIEFrame::SelButton2Click()
{
    emit totalAccepted(QString::number(CaloriesSum));
}
