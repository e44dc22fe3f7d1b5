#include "FoodTitleDialog.h"

#include "food/CalorieNumber.h"
#include "food/FoodListBox.h"
#include "store/FoodLibrary.h"
#include "ui/AnsiTextValidator.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

FoodTitleDialog::FoodTitleDialog(FoodLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_library(library)
{
    setObjectName(QStringLiteral("FoodTitleDialog"));
    setWindowTitle(QStringLiteral("Add/Edit Food Title"));
    setFixedSize(255, 165);
    FrameStyle::apply(this);

    titleGroup = FrameStyle::groupBox(this, QStringLiteral("titleGroup"), QRect(8, 10, 241, 119), QString());
    titleLabel = FrameStyle::label(titleGroup, QStringLiteral("titleLabel"), QPoint(16, 16), QStringLiteral("Title"));
    titleEdit = FrameStyle::lineEdit(titleGroup, QStringLiteral("titleEdit"), QRect(16, 32, 217, 21));
    titleEdit->setMaxLength(60);
    titleEdit->setValidator(new AnsiTextValidator(titleEdit));
    caloriesLabel = FrameStyle::label(titleGroup, QStringLiteral("caloriesLabel"), QPoint(16, 64), QStringLiteral("Calories"));
    caloriesEdit = FrameStyle::lineEdit(titleGroup, QStringLiteral("caloriesEdit"), QRect(16, 80, 105, 21));

    unitBox = FrameStyle::comboBox(titleGroup, QStringLiteral("unitBox"), QRect(136, 80, 73, 21), false);
    unitBox->addItems({QStringLiteral("KCAL"), QStringLiteral("CAL")});
    // A unit is always chosen: with none, "Ok" on a listed title deleted its records and stored none.
    unitBox->setCurrentIndex(0);

    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(200, 139, 49, 20),
                                    QStringLiteral("Ok"), QString(), [this] { storeTitle(); });
    okButton->setAccessibleDescription(QStringLiteral("Stores the food title"));

    setTabOrder(titleEdit, caloriesEdit);
    setTabOrder(caloriesEdit, unitBox);
    titleEdit->setFocus();
}

void FoodTitleDialog::setTitlesList(FoodListBox* list)
{
    m_titlesList = list;
}

void FoodTitleDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // At the centre of the desktop, not of the window that owns it.
    if (QScreen* desktop = screen()) {
        const QRect frame = frameGeometry();
        move(desktop->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

FoodListBox* FoodTitleDialog::titlesList()
{
    if (m_titlesList)
        return m_titlesList;
    if (!m_spareList) {
        m_spareList = new FoodListBox(this);
        m_spareList->setSortingEnabled(true);
        m_spareList->hide();
    }
    return m_spareList;
}

void FoodTitleDialog::storeTitle()
{
    const QString title = titleEdit->text();
    // A blank title would go into the library as a nameless row; the user mends it and goes on.
    if (title.trimmed().isEmpty()) {
        Messages::information(QStringLiteral("Enter a food title."));
        titleEdit->setFocus();
        return;
    }

    std::int32_t calories = 0;
    if (!CalorieNumber::parse(caloriesEdit->text(), calories)) {
        Messages::error(QStringLiteral("Bad number of calories."));
        accept();
        return;
    }

    FoodListBox* list = titlesList();
    FoodListSink sink(list);
    m_library.load(sink);
    if (sink.indexOf(title) >= 0)
        m_library.remove(title);
    else
        list->addTitle(title);
    const QString unit = unitBox->currentText();
    if (unit == QLatin1String("CAL"))
        m_library.add(title, 1, calories);
    else if (unit == QLatin1String("KCAL"))
        m_library.add(title, 0, calories);
    m_library.save();
    accept();
}
