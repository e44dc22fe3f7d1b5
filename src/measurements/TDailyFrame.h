#pragma once
// The daily input frame: pick a user, type height, weight and calories, press "Ok" to store one
// day record. The three value boxes keep every value stored before as their lists.

#include <QStringList>
#include <QWidget>

class CurrentUser;
class DayRecordStore;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class Settings;
class TSelButton;
class UserStore;

class TDailyFrame : public QWidget {
    Q_OBJECT
public:
    TDailyFrame(UserStore& users, DayRecordStore& days, Settings& settings, const CurrentUser& currentUser,
                QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the user list from the profiles
    // and the user box preset to the current user (empty when no stored user has that name).
    void reloadOnShow();
    // Replaces the lists of He, We and Cal (at start-up, from the settings file).
    void setHistories(const QStringList& heights, const QStringList& weights, const QStringList& calories);
    // The entries of a box's list, in order.
    static QStringList items(const QComboBox* box);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* UsersList = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* He = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* We = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* Cal = nullptr;
    QLabel* Label7 = nullptr;
    TSelButton* SelButton1 = nullptr;
    TSelButton* SelButton2 = nullptr;

protected:
    // Return in any box stores the entry as "Ok" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void UsersListChange();
    void SelButton2Click(); // "Ok"
    void SelButton1Click(); // "Reset"
    void SpeedButton1Click();

signals:
    // The calculator button: the person wants the calories calculator.
    void calculatorRequested();

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    Settings& m_settings;
    const CurrentUser& m_currentUser;
};
