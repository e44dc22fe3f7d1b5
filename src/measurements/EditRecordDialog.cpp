/*
 * Lets a person correct one stored day record. The constructor fills the boxes from the picked
 * record, and storeRecord() runs for the Ok button as well as for Return: it reads the typed day,
 * has the figures checked and the derived values computed by DailyEntry::measure(), then asks the
 * store to replace the picked record. The dialog closes as accepted only after the replacement was
 * made. It keeps references to both stores, so they must outlive it, but its own copies of the
 * user name and the picked record.
 */
#include "EditRecordDialog.h"

#include "measurements/BodyMetrics.h"
#include "measurements/DailyEntry.h"
#include "store/DayNumber.h"
#include "store/UserStore.h"
#include "ui/DateBox.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

EditRecordDialog::EditRecordDialog(UserStore& users, DayRecordStore& days, const QString& userName,
                                   const DayRecordStore::Picked& record, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_users(users)
    , m_days(days)
    , m_userName(userName)
    , m_record(record)
{
    setObjectName(QStringLiteral("EditRecordDialog"));
    setWindowTitle(tr("Edit Record of %1").arg(userName));
    setFixedSize(300, 211);
    FrameStyle::apply(this);

    recordGroup = FrameStyle::groupBox(this, QStringLiteral("recordGroup"), QRect(8, 10, 284, 163), QString());
    dateLabel = FrameStyle::label(recordGroup, QStringLiteral("dateLabel"), QPoint(16, 16), tr("Date"));
    dateBox = new DateBox(recordGroup);
    dateBox->setObjectName(QStringLiteral("dateBox"));
    dateBox->setGeometry(16, 32, 121, 21);
    heightLabel = FrameStyle::label(recordGroup, QStringLiteral("heightLabel"), QPoint(16, 64), tr("Height"));
    heightEdit = FrameStyle::lineEdit(recordGroup, QStringLiteral("heightEdit"), QRect(16, 80, 89, 21));
    heightUnitLabel = FrameStyle::label(recordGroup, QStringLiteral("heightUnitLabel"), QPoint(112, 86), tr("cm"));
    weightLabel = FrameStyle::label(recordGroup, QStringLiteral("weightLabel"), QPoint(136, 64), tr("Weight"));
    weightEdit = FrameStyle::lineEdit(recordGroup, QStringLiteral("weightEdit"), QRect(136, 80, 73, 21));
    weightUnitLabel = FrameStyle::label(recordGroup, QStringLiteral("weightUnitLabel"), QPoint(214, 86), tr("kg"));
    caloriesLabel = FrameStyle::label(recordGroup, QStringLiteral("caloriesLabel"), QPoint(16, 112), tr("Calories"));
    caloriesEdit = FrameStyle::lineEdit(recordGroup, QStringLiteral("caloriesEdit"), QRect(16, 128, 89, 21));
    caloriesUnitLabel = FrameStyle::label(recordGroup, QStringLiteral("caloriesUnitLabel"), QPoint(112, 134), tr("cal"));

    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(187, 183, 49, 20), tr("Ok"),
                                   tr("Store the corrected record"), this, &EditRecordDialog::storeRecord);
    cancelButton = HoverButton::create(this, QStringLiteral("cancelButton"), QRect(243, 183, 49, 20), tr("Cancel"),
                                       tr("Leave the record as it is"), this, &QDialog::reject);

    // A buddy ties each label to its field, which gives the label's shortcut, if it has one, a
    // field to move the focus to.
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{dateLabel, dateBox}, {heightLabel, heightEdit},
                                {weightLabel, weightEdit}, {caloriesLabel, caloriesEdit}})
        label->setBuddy(field);
    dateBox->setAccessibleName(tr("Date"));
    dateBox->lineEdit()->setAccessibleName(tr("Date"));
    heightEdit->setAccessibleName(tr("Height (cm)"));
    weightEdit->setAccessibleName(tr("Weight (kg)"));
    caloriesEdit->setAccessibleName(tr("Calories"));

    dateBox->setDate(DayNumber::toDate(record.record.RecordDate));
    heightEdit->setText(figure(record.record.Height));
    weightEdit->setText(figure(record.record.Weight));
    caloriesEdit->setText(figure(record.record.Calories));
    // The weight starts focused with its text selected, so typing replaces the old figure at once.
    weightEdit->setFocus();
    weightEdit->selectAll();
}

// The shortest form gives 72.5 as "72.5" and 180 as "180", where the default precision would give
// six decimals. Because no digits are lost, a box left untouched doesn't alter the stored number
// through rounding.
QString EditRecordDialog::figure(double value)
{
    // With the point the daily input reads, and no exponent.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

void EditRecordDialog::storeRecord()
{
    // Must come before date() is read, since the day may still be typed text. A non-empty result
    // is the reason the text was refused.
    QString message = dateBox->takeTypedDay();
    if (!message.isEmpty()) {
        Messages::information(message);
        return;
    }
    const QDate day = dateBox->date();
    const QLocale locale;
    // The input and metrics parts of the result are used below only once accepted() holds.
    const DailyEntry::Measured m = DailyEntry::measure(
        m_users, m_userName, WithDecimalPoint(heightEdit->text(), locale), WithDecimalPoint(weightEdit->text(), locale),
        WithDecimalPoint(caloriesEdit->text(), locale), day);
    if (!m.accepted()) {
        Messages::information(m.message);
        return;
    }
    // Two failures are kept apart. A file error returns from the lambda's wrapper as false and
    // leaves the dialog open with the typed values, so Ok can be tried again. A missing record
    // leaves found false, and the dialog then closes as rejected, because there is nothing left to
    // replace.
    bool found = false;
    if (!Messages::reportingFileErrors([&] {
            found = m_days.replaceRecord(m_record, m.input.Height, m.input.Weight, m.metrics.IWeight, m.metrics.Fat,
                                         m.metrics.Density, m.input.Calories, DayNumber::fromDate(day));
        }))
        return;
    if (!found) {
        Messages::information(tr("The record is no longer stored: another program changed it."));
        reject();
        return;
    }
    accept();
}

void EditRecordDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries the keypad modifier, so that one is masked out. With Shift,
    // Ctrl or Alt held, the key goes on to QDialog instead.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        storeRecord();
        return;
    }
    QDialog::keyPressEvent(event); // Escape: Cancel
}
