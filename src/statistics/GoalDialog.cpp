/*
 * Edits a person's goal in text boxes and hands back a checked copy. The constructor fills the
 * boxes from the given goal. The Ok button and Return both lead to tryAccept, which reads weight,
 * date and reminder days in that order and stops at the first it can't take, with a message and
 * the focus on that box. m_goal is replaced only when all three pass, so a refused or cancelled
 * dialog still holds the goal it was given. The autostart box shows the present setting, and
 * tryAccept doesn't read it.
 */
#include "GoalDialog.h"

#include "store/Autostart.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

// A figure as typed, in the regional settings or with a decimal point or comma.
std::optional<double> number(const QString& text)
{
    // The regional reading goes first, then one with the comma turned into a point. Where the
    // comma is the decimal sign, "72.5" fails the first reading and the second gives 72.5.
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

GoalDialog::GoalDialog(const QString& userName, const PersonGoal& goal, double idealWeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_goal(goal)
{
    setObjectName(QStringLiteral("GoalDialog"));
    setWindowTitle(tr("Goal of %1").arg(userName));
    setFixedSize(255, 237);
    FrameStyle::apply(this);

    QGroupBox* group = FrameStyle::groupBox(this, QStringLiteral("goalGroup"), QRect(8, 10, 241, 191), QString());
    QLabel* weightLabel = FrameStyle::label(group, QStringLiteral("weightLabel"), QPoint(16, 14), tr("Goal weight (kg)"));
    weightEdit = FrameStyle::lineEdit(group, QStringLiteral("weightEdit"), QRect(16, 30, 105, 21));
    QLabel* dateLabel = FrameStyle::label(group, QStringLiteral("dateLabel"), QPoint(16, 60), tr("By (yyyy-mm-dd, optional)"));
    dateEdit = FrameStyle::lineEdit(group, QStringLiteral("dateEdit"), QRect(16, 76, 105, 21));
    QLabel* remindLabel = FrameStyle::label(group, QStringLiteral("remindLabel"), QPoint(16, 106),
                                            tr("Remind after days without entry"));
    remindEdit = FrameStyle::lineEdit(group, QStringLiteral("remindEdit"), QRect(16, 122, 57, 21));
    autostartBox = new QCheckBox(tr("Start in the tray at login"), group);
    autostartBox->setObjectName(QStringLiteral("autostartBox"));
    autostartBox->setGeometry(16, 154, 217, 21);
    autostartBox->setStyleSheet(FrameStyle::sheet("QCheckBox { color: @textOnNavy; }"));
    autostartBox->setToolTip(tr("So that reminders come while the window is closed to the tray"));
    autostartBox->setChecked(Autostart::isOn());
    weightLabel->setBuddy(weightEdit);
    dateLabel->setBuddy(dateEdit);
    remindLabel->setBuddy(remindEdit);
    weightEdit->setAccessibleName(tr("Goal weight (kg)"));
    dateEdit->setAccessibleName(tr("Goal date"));
    remindEdit->setAccessibleName(tr("Remind after days without entry"));

    // Written in the regional settings, which number() tries first, so a text left as it is can be
    // read back.
    if (goal.hasWeight())
        weightEdit->setText(QLocale().toString(goal.weight, 'f', 1));
    // Left empty, the ideal weight is the goal; the box says which figure that is.
    if (std::isfinite(idealWeight))
        weightEdit->setPlaceholderText(tr("%1 (ideal)").arg(QLocale().toString(idealWeight, 'f', 1)));
    // No date and a reminder of 0 days both show as an empty box, and tryAccept turns an empty box
    // back into the same values.
    dateEdit->setText(goal.date.isValid() ? goal.date.toString(Qt::ISODate) : QString());
    remindEdit->setText(goal.remindAfterDays > 0 ? QString::number(goal.remindAfterDays) : QString());
    remindEdit->setPlaceholderText(tr("never"));

    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(146, 211, 49, 20), tr("Ok"), QString(),
                                   this, &GoalDialog::tryAccept);
    okButton->setAccessibleDescription(tr("Stores the goal"));
    cancelButton = HoverButton::create(this, QStringLiteral("cancelButton"), QRect(200, 211, 49, 20), tr("Cancel"),
                                       QString(), this, &QDialog::reject);
    cancelButton->setAccessibleDescription(tr("Closes the dialog without a change"));

    // Each call puts its second widget right after its first, so the pairs have to run from front
    // to back to form one chain.
    setTabOrder(weightEdit, dateEdit);
    setTabOrder(dateEdit, remindEdit);
    setTabOrder(remindEdit, autostartBox);
    setTabOrder(autostartBox, okButton);
    setTabOrder(okButton, cancelButton);
    weightEdit->setFocus();
}

void GoalDialog::keyPressEvent(QKeyEvent* event)
{
    // Return is "Ok" wherever the keys are, the Cancel button's own press aside.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !cancelButton->hasFocus()) {
        tryAccept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GoalDialog::tryAccept()
{
    // Starts from the goal as given, so what has no box here, such as the day it was set, is
    // carried over. Working on a copy keeps m_goal whole when a later box is refused.
    PersonGoal goal = m_goal;
    const QString weightText = weightEdit->text().trimmed();
    if (weightText.isEmpty()) {
        goal.weight = NAN;
    } else {
        // The range the daily input takes for a weight.
        const std::optional<double> weight = number(weightText);
        // Both ends are allowed: 10 and 300 pass, 9.9 and 300.1 don't. The test for a missing
        // number must come first, since the others read the value.
        if (!weight || *weight < 10 || *weight > 300) {
            Messages::error(tr("Enter a goal weight from 10 to 300 kg, or none for the ideal weight."));
            weightEdit->setFocus();
            return;
        }
        goal.weight = *weight;
    }

    const QString dateText = dateEdit->text().trimmed();
    goal.date = dateText.isEmpty() ? QDate() : QDate::fromString(dateText, Qt::ISODate);
    // An impossible day such as 2023-02-30 gives an invalid date just as unreadable text does. The
    // empty box is told apart because its invalid date means "no date".
    if (!dateText.isEmpty() && !goal.date.isValid()) {
        Messages::error(tr("Enter the goal date as yyyy-mm-dd, or none."));
        dateEdit->setFocus();
        return;
    }

    const QString remindText = remindEdit->text().trimmed();
    // Starts as true because an empty box never reaches toInt, which clears it for text such as
    // "3.5" or a number too large for an int.
    bool ok = true;
    const int days = remindText.isEmpty() ? 0 : remindText.toInt(&ok);
    if (!ok || days < 0 || days > GoalStore::MaxRemindAfterDays) {
        Messages::error(tr("Enter the days without an entry from 1 to %1, or none for no reminder.")
                            .arg(GoalStore::MaxRemindAfterDays));
        remindEdit->setFocus();
        return;
    }
    goal.remindAfterDays = days;
    // Stored before accept(), so whoever hears of the acceptance already gets the new goal from
    // goal().
    m_goal = goal;
    accept();
}
