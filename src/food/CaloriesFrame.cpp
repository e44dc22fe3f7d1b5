#include "CaloriesFrame.h"

#include "food/DailyMenu.h"
#include "food/FoodListBox.h"
#include "FoodTitleDialog.h"
#include "store/FoodLibrary.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"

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
    panel->setStyleSheet(FrameStyle::sheet(
        "QLabel { color: @textOnNavy; background-color: @clNavy;"
        " border-top: 1px solid @panelShadow; border-left: 1px solid @panelShadow;"
        " border-bottom: 1px solid @accent; border-right: 1px solid @accent; }"));
    return panel;
}

FoodListBox* listBox(QWidget* parent, FoodListBox::Role role, const QString& name, const QRect& geometry)
{
    auto* list = new FoodListBox(role, parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFont(Fonts::msSansSerif(11, true));
    return list;
}

QListWidgetItem* firstSelected(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            return list->item(i);
    }
    return nullptr;
}

} // namespace

CaloriesFrame::CaloriesFrame(FoodLibrary& library, QWidget* parent)
    : QWidget(parent)
    , m_library(library)
{
    setObjectName(QStringLiteral("CaloriesFrame"));
    setFixedSize(426, 274);
    FrameStyle::apply(this);

    calculatorGroup = FrameStyle::groupBox(this, QStringLiteral("calculatorGroup"), QRect(8, 8, 409, 265),
                                     tr(" Calories Calculator "));
    libraryGroup = FrameStyle::groupBox(calculatorGroup, QStringLiteral("libraryGroup"), QRect(8, 16, 185, 241),
                                     tr(" Food Library "));
    titlesLabel = FrameStyle::label(libraryGroup, QStringLiteral("titlesLabel"), QPoint(8, 16), tr("Titles"));

    libraryList = listBox(libraryGroup, FoodListBox::Role::Library, QStringLiteral("libraryList"), QRect(8, 32, 169, 153));
    libraryList->setSortingEnabled(true);
    libraryList->setAccessibleName(tr("Food library"));
    titleCaloriesPanel = totalPanel(libraryGroup, QStringLiteral("titleCaloriesPanel"), QRect(8, 184, 169, 25));

    addTitleButton = HoverButton::create(libraryGroup, QStringLiteral("addTitleButton"), QRect(8, 213, 33, 20),
                                    QStringLiteral("+"), tr("Add Food Title"),
                                    this, &CaloriesFrame::addNewTitle);
    deleteTitleButton = HoverButton::create(libraryGroup, QStringLiteral("deleteTitleButton"), QRect(48, 213, 33, 20),
                                    QStringLiteral("-"), tr("Delete title"),
                                    this, &CaloriesFrame::deleteSelectedTitle);
    // Their captions are signs; a screen reader says what they do.
    addTitleButton->setAccessibleName(addTitleButton->toolTip());
    deleteTitleButton->setAccessibleName(deleteTitleButton->toolTip());
    editTitleButton = HoverButton::create(libraryGroup, QStringLiteral("editTitleButton"), QRect(128, 213, 49, 20),
                                    tr("Edit"), tr("Edit Title"),
                                    this, &CaloriesFrame::editSelectedTitle);

    menuLabel = FrameStyle::label(calculatorGroup, QStringLiteral("menuLabel"), QPoint(208, 16), tr("Daily Menu"));
    menuList = listBox(calculatorGroup, FoodListBox::Role::Menu, QStringLiteral("menuList"), QRect(208, 32, 193, 169));
    menuList->setAccessibleName(tr("Daily menu"));
    menuTotalPanel = totalPanel(calculatorGroup, QStringLiteral("menuTotalPanel"), QRect(208, 200, 193, 25));
    okButton = HoverButton::create(calculatorGroup, QStringLiteral("okButton"), QRect(352, 235, 49, 20),
                                    tr("Ok"), tr("Go to Input"),
                                    this, &CaloriesFrame::carryTotalToInput);

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    contextMenu->setFont(Fonts::msSansSerif(11));
    clearMenuAction = contextMenu->addAction(tr("Clear menu"));
    clearMenuAction->setObjectName(QStringLiteral("clearMenuAction"));
    connect(clearMenuAction, &QAction::triggered, this, [this] { clearMenu(); });
    menuList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { contextMenu->popup(menuList->viewport()->mapToGlobal(pos)); });

    connect(libraryList, &FoodListBox::itemChosen, this, &CaloriesFrame::showTitleCalories);
    // Titles go from the library into the menu and entries from the menu back out; a drop within
    // one list, or of a title from elsewhere, changes nothing.
    connect(menuList, &FoodListBox::titleDropped, this, [this](const QString& title, FoodListBox::Role from) {
        if (from == FoodListBox::Role::Library)
            addToMenu(title);
    });
    connect(libraryList, &FoodListBox::titleDropped, this, [this](const QString&, FoodListBox::Role from) {
        if (from == FoodListBox::Role::Menu)
            removeSelectedEntry();
    });
    connect(menuList, &FoodListBox::deleteRequested, this, &CaloriesFrame::removeSelectedEntry);
    connect(libraryList, &FoodListBox::insertRequested, this, &CaloriesFrame::addToMenu);

    // The food dialog and "-" change the library; the list shows what it holds.
    connect(&m_library, &FoodLibrary::changed, this, &CaloriesFrame::showLibrary);
}

void CaloriesFrame::reloadOnShow()
{
    Messages::reportingFileErrors([this] { m_library.refresh(); });
    showLibrary();
}

void CaloriesFrame::showLibrary()
{
    const QListWidgetItem* selected = firstSelected(libraryList);
    const QString chosen = selected ? selected->text() : QString();
    libraryList->clear();
    for (const QString& title : m_library.titles()) {
        QListWidgetItem* item = libraryList->addTitle(title);
        if (!chosen.isEmpty() && title == chosen)
            item->setSelected(true);
    }
    // A list that took the keys before it was filled (the page opened by its shortcut) marks its
    // first title, as Tab into a filled list does: Return then has a title to carry.
    if (libraryList->hasFocus() && !libraryList->currentItem() && libraryList->count() > 0)
        libraryList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void CaloriesFrame::setFoodDialog(FoodTitleDialog* dialog)
{
    m_foodDialog = dialog;
}

void CaloriesFrame::showTotal()
{
    menuTotalPanel->setText(DailyMenu::totalText(m_menuTotal));
}

void CaloriesFrame::showTitleCalories()
{
    if (QListWidgetItem* item = firstSelected(libraryList))
        titleCaloriesPanel->setText(DailyMenu::titleText(m_library, item->text())); // empty for a title the library lacks
}

void CaloriesFrame::addToMenu(const QString& title)
{
    if (title.isEmpty())
        return;
    const std::int64_t calories = DailyMenu::entryCalories(m_library, title);
    auto* entry = new QListWidgetItem(title);
    entry->setData(DailyMenu::CaloriesRole, QVariant::fromValue<qint64>(calories));
    menuList->addItem(entry);
    m_menuTotal += calories;
    showTotal();
}

void CaloriesFrame::removeSelectedEntry()
{
    // The dragged entry is the selected one: entries of the same title may count differently.
    QListWidgetItem* item = firstSelected(menuList);
    if (!item)
        return;
    m_menuTotal -= item->data(DailyMenu::CaloriesRole).toLongLong();
    delete item;
    showTotal();
}

void CaloriesFrame::clearMenu()
{
    menuList->clear();
    m_menuTotal = 0;
    showTotal();
}

FoodTitleDialog* CaloriesFrame::foodDialog()
{
    // The program hands in its one dialog at start-up; one made here only stands in without it.
    if (!m_foodDialog) {
        m_foodDialog = new FoodTitleDialog(m_library, this);
    }
    return m_foodDialog;
}

void CaloriesFrame::addNewTitle()
{
    Dialogs::exec(foodDialog());
}

void CaloriesFrame::editSelectedTitle()
{
    FoodTitleDialog* dialog = foodDialog();
    if (QListWidgetItem* item = firstSelected(libraryList)) {
        if (const std::optional<TTitleRecord> record = m_library.title(item->text())) {
            dialog->titleEdit->setText(readString(record->Title));
            dialog->caloriesEdit->setText(QString::number(record->Calories));
            // Any unit byte but 0 counts as calories when the library sums, so it shows as "CAL".
            dialog->unitBox->setCurrentIndex(record->CalorieUnit == 0 ? 0 : 1);
        } else {
            // Listed but not stored: offer the title with empty calories, so "Ok" stores it.
            dialog->titleEdit->setText(item->text());
            dialog->caloriesEdit->clear();
            dialog->unitBox->setCurrentIndex(0);
        }
    }
    Dialogs::exec(dialog);
}

void CaloriesFrame::deleteSelectedTitle()
{
    QListWidgetItem* item = firstSelected(libraryList);
    if (!item)
        return;
    const QString title = item->text();
    // After a deletion no title is chosen, so a second "-" deletes nothing more, and the panel
    // shows no calories of a food that is gone.
    libraryList->selectionModel()->clear();
    if (Messages::reportingFileErrors([&] { m_library.removeTitle(title); }))
        titleCaloriesPanel->clear();
}

void CaloriesFrame::carryTotalToInput()
{
    emit totalAccepted(QString::number(m_menuTotal));
}
