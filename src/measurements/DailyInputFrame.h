#pragma once
// The daily input frame: pick a user, type height, weight and calories, press "Ok" to store one
// day record. The three value boxes keep every value stored before as their lists.

#include <QStringList>
#include <QWidget>

class CurrentUser;
class DateBox;
class DayRecordStore;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class Settings;
class HoverButton;
class StatusLine;
class UserStore;

class DailyInputFrame : public QWidget {
    Q_OBJECT
public:
    DailyInputFrame(UserStore& users, DayRecordStore& days, Settings& settings, CurrentUser& currentUser,
                QWidget* parent = nullptr);

    // Run by the main window each time it shows this frame: the user list from the profiles as the
    // file holds them now, the user box preset to the current user (empty when no stored user has
    // that name).
    void reloadOnShow();
    // The calories box's text, as the calculator's total puts it there.
    void setCalories(const QString& calories);
    // Replaces the lists of heightBox, weightBox and caloriesBox (at start-up, from the settings file).
    void setHistories(const QStringList& heights, const QStringList& weights, const QStringList& calories);
    // The entries of a box's list, in order.
    static QStringList items(const QComboBox* box);

    QGroupBox* inputGroup = nullptr;
    QLabel* userLabel = nullptr;
    QComboBox* userBox = nullptr;
    DateBox* dateBox = nullptr; // the day the entry is for
    QLabel* dateLabel = nullptr;
    QLabel* heightLabel = nullptr;
    QComboBox* heightBox = nullptr;
    QLabel* heightUnitLabel = nullptr;
    QLabel* weightLabel = nullptr;
    QComboBox* weightBox = nullptr;
    QLabel* weightUnitLabel = nullptr;
    QLabel* caloriesLabel = nullptr;
    QToolButton* calculatorButton = nullptr;
    QComboBox* caloriesBox = nullptr;
    QLabel* caloriesUnitLabel = nullptr;
    HoverButton* resetButton = nullptr;
    HoverButton* okButton = nullptr;
    StatusLine* statusLine = nullptr; // what "Ok" stored

protected:
    // Return in any box stores the entry as "Ok" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void userChanged();
    void storeEntry(); // "Ok"
    void resetEntry(); // "Reset"
    void showCalculator();

signals:
    // The calculator button: the person wants the calories calculator.
    void calculatorRequested();

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    Settings& m_settings;
    CurrentUser& m_currentUser;
};
