#pragma once
// Memory the program has freed goes back to the system once the program waits after a click or
// key press. The records view, the trend and the date tree are made anew for each person chosen,
// and the allocator would keep the pages of the last person's beside the next one's: the
// program's footprint would grow with every person looked at.

#include <QObject>
#include <QTimer>

class QEvent;

class FreedMemory : public QObject {
    Q_OBJECT
public:
    explicit FreedMemory(QObject* parent = nullptr);

    // Each event the application delivers: a finished click or key press starts the wait anew.
    void noteEvent(const QEvent* event);

    static void release();

private:
    QTimer m_wait;
};
