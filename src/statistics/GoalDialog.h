#pragma once
// The modal "Goal" dialog of the trend frame: a person's goal weight (empty: the computed ideal
// weight, which the box offers), an optional day to reach it by, and after how many days
// without an entry a reminder comes, and whether Zelvora starts with the desktop, hidden in the
// tray, so that reminders come. "Ok" checks the figures and accepts; Escape cancels.

#include "store/GoalStore.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class HoverButton;

class GoalDialog : public QDialog {
    Q_OBJECT
public:
    // `idealWeight` (NaN when unknown) stands for the goal when the weight box is left empty.
    GoalDialog(const QString& userName, const PersonGoal& goal, double idealWeight, QWidget* parent = nullptr);

    // The goal as filled in; only meaningful once the dialog was accepted.
    PersonGoal goal() const { return m_goal; }

    QLineEdit* weightEdit = nullptr;
    QLineEdit* dateEdit = nullptr;
    QLineEdit* remindEdit = nullptr;
    QCheckBox* autostartBox = nullptr; // set as Autostart::isOn() says
    HoverButton* okButton = nullptr;
    HoverButton* cancelButton = nullptr;

    // "Ok": a figure it can't take is shown and leaves the dialog open at its box.
    void tryAccept();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PersonGoal m_goal;
};
