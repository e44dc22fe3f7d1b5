#pragma once
// "Edit Record...": one day record's date, height, weight and calories, checked as the daily
// input checks them; "Ok" computes ideal weight, fat and density again and replaces the record
// where it stands in dbunit.dat.

#include "store/DayRecordStore.h"

#include <QDialog>

class DateBox;
class HoverButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class UserStore;

class EditRecordDialog : public QDialog {
    Q_OBJECT
public:
    // userName: the profile whose records the picked one is among.
    EditRecordDialog(UserStore& users, DayRecordStore& days, const QString& userName,
                     const DayRecordStore::Picked& record, QWidget* parent = nullptr);

    // A figure as the boxes show it: the shortest digits that read back as the same number.
    static QString figure(double value);

    QGroupBox* recordGroup = nullptr;
    QLabel* dateLabel = nullptr;
    DateBox* dateBox = nullptr;
    QLabel* heightLabel = nullptr;
    QLineEdit* heightEdit = nullptr;
    QLabel* heightUnitLabel = nullptr;
    QLabel* weightLabel = nullptr;
    QLineEdit* weightEdit = nullptr;
    QLabel* weightUnitLabel = nullptr;
    QLabel* caloriesLabel = nullptr;
    QLineEdit* caloriesEdit = nullptr;
    QLabel* caloriesUnitLabel = nullptr;
    HoverButton* okButton = nullptr;
    HoverButton* cancelButton = nullptr;

public slots:
    // "Ok": a failing check is shown and leaves the dialog open, as does a file error.
    void storeRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    QString m_userName;
    DayRecordStore::Picked m_record;
};
