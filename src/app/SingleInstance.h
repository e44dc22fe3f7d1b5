#pragma once
// One program per data folder. The first start takes a lock file in the folder and listens on a
// local socket named after the folder; a later start on the same folder finds the lock taken,
// asks the running program through that socket to show its window, and ends. A lock left by a
// program that died is stale (its process is gone) and taken over; a folder that can't hold a
// lock file never keeps the program from starting.
//
// Needs no widgets, but Qt Network, which nothing else links: so it is a library of its own.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,      // the lock is ours; later starts ask us to show the window
        HandedOver, // the program running on the folder was asked to show itself: end quietly
        Unlocked,   // no lock to be had (the folder is not writable, or its holder doesn't answer)
    };

    // The folder need not end in "/".
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or hands over to its holder. Never waits long: a holder that doesn't
    // answer within a few seconds counts as no holder.
    Start start();

    // Why start() gave Unlocked, for the one line the program prints about it.
    QString problem() const { return m_problem; }

    // The local socket's name for a folder: the same for every spelling of the folder's path,
    // different for every other folder and every other user.
    static QString serverName(const QString& dataFolder);
    static QString lockFileName() { return QStringLiteral("zelvora.lock"); }

signals:
    // Another start on the same folder wants the window: shown normal, raised and active.
    void activationRequested();

private:
    bool handOver() const;
    void listen();
    void answer();

    QString m_folder;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
