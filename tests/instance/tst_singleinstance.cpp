// One program per data folder: the lock, its takeover from a program that died, and the hand-over
// to the holder, here with the second start on a thread of its own; tests/instance/instance.sh
// does it with real processes and a real window.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a second start on the folder gets, run where the first start's event loop can answer it.
SingleInstance::Start startElsewhere(const QString& folder)
{
    SingleInstance::Start result = SingleInstance::Start::Unlocked;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = SingleInstance(folder).start(); }));
    thread->start();
    while (!thread->wait(10))
        QCoreApplication::processEvents();
    return result;
}

qint64 deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A socket file with nobody listening, as a killed program leaves it.
void leaveSocketFile(QString name)
{
    if (!QDir::isAbsolutePath(name))
        name = QDir::tempPath() + QLatin1Char('/') + name;
    const QByteArray path = QFile::encodeName(name);
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFile::exists(name));
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverAndTheFirstIsAsked();
    void aDeadProgramsLockAndSocketAreTakenOver();
    void twoFoldersRunSideBySide();
    void aFolderWithoutRoomForALockStillStarts();
};

void TestSingleInstance::secondStartHandsOverAndTheFirstIsAsked()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    QVERIFY(QFile::exists(dir.filePath(SingleInstance::lockFileName())));

    // Another spelling of the same folder is the same folder.
    QCOMPARE(startElsewhere(dir.path() + QStringLiteral("/./")), SingleInstance::Start::HandedOver);
    QCOMPARE(asked.size(), 1);

    // A program that has run for a day keeps its folder: only a dead holder's lock is stale.
    QFile lock(dir.filePath(SingleInstance::lockFileName()));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    lock.close();
    QCOMPARE(startElsewhere(dir.path()), SingleInstance::Start::HandedOver);
    QCOMPARE(asked.size(), 2);
}

void TestSingleInstance::aDeadProgramsLockAndSocketAreTakenOver()
{
    QTemporaryDir dir;
    {
        // A program that was killed: its lock file names a process that is gone, and its socket
        // file is still there, with nobody listening.
        QFile lock(dir.filePath(SingleInstance::lockFileName()));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid()) + "\nzelvora\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        leaveSocketFile(SingleInstance::serverName(dir.path()));
    }
    SingleInstance next(dir.path());
    QSignalSpy asked(&next, &SingleInstance::activationRequested);
    QCOMPARE(next.start(), SingleInstance::Start::First);
    qint64 pid = 0;
    QVERIFY(QLockFile(dir.filePath(SingleInstance::lockFileName())).getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    QCOMPARE(startElsewhere(dir.path()), SingleInstance::Start::HandedOver);
    QCOMPARE(asked.size(), 1);
}

void TestSingleInstance::twoFoldersRunSideBySide()
{
    QTemporaryDir a;
    QTemporaryDir b;
    QVERIFY(SingleInstance::serverName(a.path()) != SingleInstance::serverName(b.path()));
    SingleInstance first(a.path());
    SingleInstance second(b.path());
    QSignalSpy askedA(&first, &SingleInstance::activationRequested);
    QSignalSpy askedB(&second, &SingleInstance::activationRequested);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    QCOMPARE(second.start(), SingleInstance::Start::First);

    QCOMPARE(startElsewhere(b.path()), SingleInstance::Start::HandedOver);
    QCOMPARE(askedA.size(), 0);
    QCOMPARE(askedB.size(), 1);
}

void TestSingleInstance::aFolderWithoutRoomForALockStillStarts()
{
    // A file where the folder would be: no lock file can be made there, even by root.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    SingleInstance instance(dir.filePath(QStringLiteral("blocked/zelvora")));
    QCOMPARE(instance.start(), SingleInstance::Start::Unlocked);
    QVERIFY(instance.problem().contains(QStringLiteral("blocked/zelvora")));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
