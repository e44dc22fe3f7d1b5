/*
 * Takes a food title, a number and a unit from the user and hands them to the food library. The
 * constructor builds the controls and wires the button to storeTitle(), which checks the title,
 * then the number, and only then calls the library. The fields aren't cleared between uses, so
 * they show what they last held unless a caller fills them.
 */
#include "FoodTitleDialog.h"

#include "food/CalorieNumber.h"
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
    setWindowTitle(tr("Add/Edit Food Title"));
    setFixedSize(255, 165);
    FrameStyle::apply(this);

    titleGroup = FrameStyle::groupBox(this, QStringLiteral("titleGroup"), QRect(8, 10, 241, 119), QString());
    titleLabel = FrameStyle::label(titleGroup, QStringLiteral("titleLabel"), QPoint(16, 16), tr("Title"));
    titleEdit = FrameStyle::lineEdit(titleGroup, QStringLiteral("titleEdit"), QRect(16, 32, 217, 21));
    titleEdit->setMaxLength(60);
    titleEdit->setValidator(new AnsiTextValidator(titleEdit));
    caloriesLabel = FrameStyle::label(titleGroup, QStringLiteral("caloriesLabel"), QPoint(16, 64), tr("Calories"));
    caloriesEdit = FrameStyle::lineEdit(titleGroup, QStringLiteral("caloriesEdit"), QRect(16, 80, 105, 21));

    unitBox = FrameStyle::comboBox(titleGroup, QStringLiteral("unitBox"), QRect(136, 80, 73, 21), false);
    // Not passed through tr(), unlike the captions: storeTitle() compares the chosen text with
    // these exact words.
    unitBox->addItems({QStringLiteral("KCAL"), QStringLiteral("CAL")});
    // A unit is always chosen: with none, "Ok" on a listed title deleted its records and stored none.
    unitBox->setCurrentIndex(0);

    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(200, 139, 49, 20),
                                    tr("Ok"), QString(), this, &FoodTitleDialog::storeTitle);
    okButton->setAccessibleDescription(tr("Stores the food title"));

    setTabOrder(titleEdit, caloriesEdit);
    setTabOrder(caloriesEdit, unitBox);
    titleEdit->setFocus();
}

void FoodTitleDialog::showEvent(QShowEvent* event)
{
    // The base class may place the dialog over its parent here, so the move has to come after it.
    QDialog::showEvent(event);
    // At the centre of the desktop, not of the window that owns it.
    if (QScreen* desktop = screen()) {
        // The frame includes the title bar and borders. A frame of 257 by 196 on a free area of
        // 1920 by 1040 at 0,0 goes to 959 - 128 = 831, 519 - 98 = 421.
        const QRect frame = frameGeometry();
        move(desktop->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

void FoodTitleDialog::storeTitle()
{
    // Only the check below trims: the title is passed on with its outer spaces.
    const QString title = titleEdit->text();
    // A blank title would go into the library as a nameless row; the user mends it and goes on.
    if (title.trimmed().isEmpty()) {
        Messages::information(tr("Enter a food title."));
        titleEdit->setFocus();
        return;
    }

    std::int32_t calories = 0;
    if (!CalorieNumber::parse(caloriesEdit->text(), calories)) {
        // Unlike a blank title, a number that doesn't parse closes the dialog, with nothing
        // stored.
        Messages::error(tr("Bad number of calories."));
        accept();
        return;
    }

    const QString unit = unitBox->currentText();
    // No value means that neither unit matched; 0 can't stand for that, as it is the code of KCAL.
    const std::optional<std::uint8_t> unitCode = unit == QLatin1String("CAL")    ? std::optional<std::uint8_t>(1)
                                               : unit == QLatin1String("KCAL") ? std::optional<std::uint8_t>(0)
                                                                               : std::nullopt;
    if (Messages::reportingFileErrors([&] { m_library.storeTitle(title, unitCode, calories); }))
        accept();
}
