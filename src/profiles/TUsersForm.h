#pragma once
// The user profiles frame: the list of profiles and the fields to add, delete and edit them.
// Every change is written to users.dat at once.

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TSelButton;
class UserStore;

class TUsersForm : public QWidget {
    Q_OBJECT
public:
    explicit TUsersForm(UserStore& users, QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();

    QLabel* Label3 = nullptr;
    QListWidget* UserList = nullptr;
    TSelButton* SelButton3 = nullptr;
    TSelButton* SelButton2 = nullptr;
    TSelButton* SelButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* Male = nullptr;
    QRadioButton* Female = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FirstName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* LastName = nullptr;
    QLabel* Label4 = nullptr;
    QDateEdit* BD = nullptr;

public slots:
    void SelButton1Click(); // "Add"
    void SelButton2Click(); // "Delete"
    void SelButton3Click(); // "Edit"

private:
    QStringList listedNames() const;
    void removeSelectedEntry();

    UserStore& m_users;
};
