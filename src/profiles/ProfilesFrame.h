#pragma once
// The user profiles frame: the list of profiles and the fields to add, delete and edit them.
// Every change is written to users.dat at once.

#include <QString>

#include <cstdint>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class DayRecordStore;
class HoverButton;
class UserStore;

class ProfilesFrame : public QWidget {
    Q_OBJECT
public:
    // The day records are asked whether they move along when a profile's name changes.
    ProfilesFrame(UserStore& users, DayRecordStore& days, QWidget* parent = nullptr);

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

signals:
    // A profile stored under a new display name (not a mere change of letter case).
    void profileRenamed(const QString& oldName, const QString& newName);

public slots:
    void addProfile(); // "Add"
    void deleteProfile(); // "Delete"
    void editProfile(); // "Edit"

private:
    QStringList listedNames() const;
    void showProfiles();

    // Stores the profile being edited in its place; when its name changes and it has records,
    // asks whether they move to the new name. Gives whether it was stored.
    bool storeEdited(const QString& first, const QString& last, std::uint8_t gender, double birthDate);

    UserStore& m_users;
    DayRecordStore& m_days;
    QString m_editing; // the display name of the profile "Edit" took into the fields
};
