#pragma once
// The "Restore" dialog: the snapshots of the data folder, newest first, with what each holds;
// "Ok" puts the chosen one back after a confirmation. The restore keeps the files it replaces in
// a snapshot of its own first, so it shows up here as the way back.

#include "store/Backups.h"

#include <QDialog>
#include <QList>

class HoverButton;
class QGroupBox;
class QLabel;
class QTreeWidget;
class Stores;

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit RestoreDialog(Stores& stores, QWidget* parent = nullptr);

    QGroupBox* snapshotsGroup = nullptr;
    QLabel* snapshotsLabel = nullptr;
    QTreeWidget* snapshotsView = nullptr; // one row a snapshot, newest first
    QLabel* detailsLabel = nullptr;       // what the chosen one holds and what a restore replaces
    HoverButton* okButton = nullptr;
    HoverButton* cancelButton = nullptr;

    // The listed snapshots, in the rows' order.
    const QList<Backups::Snapshot>& snapshots() const { return m_snapshots; }
    // The name of the snapshot restored by the last "Ok"; empty when none was.
    QString restored() const { return m_restored; }

    // "Ok": asks, restores the chosen snapshot and closes; a file error is shown and leaves the
    // dialog open with the list read again.
    void restoreChosen();

    // What a snapshot holds, in a person's words ("2 people, 1,204 records, 2 Jan 2024 to ...").
    static QString holdsText(const Backups::Snapshot& snapshot);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void list();
    void showDetails();

    Stores& m_stores;
    QList<Backups::Snapshot> m_snapshots;
    QString m_restored;
};
