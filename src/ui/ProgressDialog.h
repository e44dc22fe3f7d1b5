#pragma once
// The progress of long work done on the program's own thread (an import, an export, a restore):
// nothing at first, and once the work has taken longer than delay(), a small navy dialog with a
// bar and "Cancel" over the window. Its update() is the work's progress callback: it moves the
// bar, lets the window paint and the dialog take a click or Escape, and gives false once the
// person cancelled.
//
// While the dialog is up it is modal, so nothing else in the window takes the keyboard or the
// mouse, and timers are held back until the work is over: the stores are not made to be entered
// again in the middle of a change, and the work may hold the data folder's lock, which a timer's
// write (the settings saver's) would wait for for ever.

#include <QDialog>
#include <QElapsedTimer>

class HoverButton;
class QLabel;
class QProgressBar;

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    // `text` says what is being done ("Importing records..."). The time counts from here.
    explicit ProgressDialog(const QString& text, QWidget* parent = nullptr);

    // The callback for the work: `done` of `total` (a total of 0 or less: unknown). Gives true
    // to go on, false once cancelled.
    bool update(qint64 done, qint64 total);
    bool wasCancelled() const { return m_cancelled; }
    // Work that can't stop halfway (a new plan of what is to be done) shows no "Cancel".
    void setCancellable(bool cancellable);
    void setText(const QString& text);

    // How long work runs before the dialog shows, for every dialog made after; tests set 0, or
    // a day, rather than wait.
    static void setDelay(int milliseconds);
    static int delay();

    QLabel* textLabel = nullptr;
    QProgressBar* bar = nullptr;
    HoverButton* cancelButton = nullptr;

signals:
    // The dialog has just come up.
    void appeared();

public slots:
    // "Cancel", Escape and the window's close button: the work stops at its next update().
    void reject() override;

private:
    QElapsedTimer m_since;
    bool m_cancelled = false;
    bool m_cancellable = true;
};
