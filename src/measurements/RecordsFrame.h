#pragma once
// The records view: one user's day records in a table, and "Clear All Records" for that user.

#include <QWidget>

class CurrentUser;
class DayRecordStore;
class DayRecordsModel;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTableView;
class Settings;
class StatusLine;
class Stores;
class UserStore;

class RecordsFrame : public QWidget {
    Q_OBJECT
public:
    RecordsFrame(UserStore& users, DayRecordStore& days, Settings& settings, CurrentUser& currentUser,
              QWidget* parent = nullptr);

    // Run by the main window each time it shows this frame: the current user's records as the
    // files hold them now.
    void reloadOnShow();

    QGroupBox* recordsGroup = nullptr;
    QLabel* userLabel = nullptr;
    QComboBox* userBox = nullptr;
    QLabel* recordsLabel = nullptr;
    QTableView* recordsView = nullptr;
    QMenu* contextMenu = nullptr;
    QAction* clearRecordsAction = nullptr;
    QAction* exportRecordsAction = nullptr;
    QAction* importRecordsAction = nullptr;
    QAction* editRecordAction = nullptr;
    QAction* deleteRecordsAction = nullptr;
    StatusLine* statusLine = nullptr; // what an export wrote

    DayRecordsModel* records() const { return m_records; }

    // Every store, for "Restore...", which may put back any data file; none: it does nothing.
    void setStores(Stores* stores) { m_stores = stores; }
    QAction* restoreAction = nullptr;

public slots:
    void userChanged();
    void clearAllRecords(); // "Clear All Records"
    void exportRecords(); // "Export Records..."
    void importRecords(); // "Import Records...": a CSV file, previewed before anything is written
    void restoreSnapshot(); // "Restore..."
    void editRecord(); // "Edit Record...": the current row, or the first one selected
    void deleteRecords(); // "Delete Records...": the rows selected

protected:
    // Delete on the list deletes the selected records, Return edits the current one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listRecords(const QString& name);
    // Takes up the clear's writing; a failure is shown.
    void finishClearing();
    // The rows selected, in order.
    QList<int> selectedRows() const;

    UserStore& m_users;
    DayRecordStore& m_days;
    Settings& m_settings;
    CurrentUser& m_currentUser;
    DayRecordsModel* m_records = nullptr;
    int m_hoveredRow = -1; // the row under the mouse, lit whole
    int m_rowHeight = 0;   // once rows were listed
    Stores* m_stores = nullptr;
    QString m_listed; // the display name of the profile whose records are listed
};
