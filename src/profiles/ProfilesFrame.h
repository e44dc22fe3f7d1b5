#pragma once
// The user profiles frame: the list of profiles and the fields to add, delete and edit them.
// Every change is written to users.dat at once.

#include <QString>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class HoverButton;
class UserStore;

class ProfilesFrame : public QWidget {
    Q_OBJECT
public:
    explicit ProfilesFrame(UserStore& users, QWidget* parent = nullptr);

    // Run by the main window each time it shows this frame: the profiles as the file holds them
    // now.
    void reloadOnShow();

    QLabel* profilesLabel = nullptr;
    QListWidget* profileList = nullptr;
    HoverButton* editButton = nullptr;
    HoverButton* deleteButton = nullptr;
    HoverButton* addButton = nullptr;
    QGroupBox* profileGroup = nullptr;
    QGroupBox* genderGroup = nullptr;
    QRadioButton* maleButton = nullptr;
    QRadioButton* femaleButton = nullptr;
    QLabel* firstNameLabel = nullptr;
    QLineEdit* firstNameEdit = nullptr;
    QLabel* lastNameLabel = nullptr;
    QLineEdit* lastNameEdit = nullptr;
    QLabel* birthDateLabel = nullptr;
    QDateEdit* birthDateEdit = nullptr;

public slots:
    void addProfile(); // "Add"
    void deleteProfile(); // "Delete"
    void editProfile(); // "Edit"

private:
    QStringList listedNames() const;
    void showProfiles();

    UserStore& m_users;
    QString m_editing; // the display name of the profile "Edit" took into the fields
};
