#include "SingleInstance.h"

#include "store/QuotedText.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

const QByteArray kRequest = QByteArrayLiteral("show\n");
const QByteArray kAnswer = QByteArrayLiteral("shown\n");

// A holder that has the lock but is not listening yet is a program a moment into its start.
constexpr int kHandOverMs = 3000;
// A client that connects and says nothing is dropped.
constexpr int kClientMs = 5000;

QString runtimeFolder()
{
    // Per user and private: nobody else can take the name first. Without it, Qt's temporary
    // folder, where the user id in the name keeps users apart.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime + QLatin1Char('/');
    return QString();
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_folder(dataFolder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& dataFolder)
{
    QString folder = QFileInfo(dataFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::getuid()));
    const QByteArray digest =
        QCryptographicHash::hash(uid + '\0' + QFile::encodeName(folder), QCryptographicHash::Sha256).toHex();
    // Short: a socket's path holds about a hundred bytes.
    return runtimeFolder() + QStringLiteral("zelvora-%1-%2").arg(QString::fromLatin1(uid), QString::fromLatin1(digest.left(24)));
}

SingleInstance::Start SingleInstance::start()
{
    const QString lockPath = QDir(m_folder).filePath(lockFileName());
    m_lock = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose program is gone is stale, however old: a program may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Start::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_problem = tr("no lock file can be made in %1").arg(QuotedText::quoted(m_folder));
        m_lock.reset();
        return Start::Unlocked;
    }
    if (handOver()) {
        m_lock.reset();
        return Start::HandedOver;
    }
    qint64 pid = 0;
    QString host;
    QString app;
    m_lock->getLockInfo(&pid, &host, &app);
    m_problem = tr("the Zelvora that holds %1 (process %2 on %3) doesn't answer")
                    .arg(QuotedText::quoted(lockPath), QString::number(pid), QuotedText::quoted(host));
    m_lock.reset();
    return Start::Unlocked;
}

bool SingleInstance::handOver() const
{
    const QString name = serverName(m_folder);
    const QDeadlineTimer deadline(kHandOverMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(qMax<qint64>(1, deadline.remainingTime()))) {
            socket.write(kRequest);
            if (!socket.waitForBytesWritten(qMax<qint64>(1, deadline.remainingTime())))
                return false;
            // A program busy in a long handler answers when it is done; not waiting for ever.
            const QDeadlineTimer answerDeadline(kClientMs);
            while (!socket.canReadLine() && socket.waitForReadyRead(qMax<qint64>(1, answerDeadline.remainingTime()))) {
            }
            return socket.readLine() == kAnswer;
        }
        if (deadline.hasExpired())
            return false;
        // Not listening yet (it takes the lock first), or a name left by a program that died
        // while its lock went to one that is still starting.
        QThread::msleep(50);
    }
}

void SingleInstance::listen()
{
    const QString name = serverName(m_folder);
    // The lock is ours, so a socket by this name is a dead program's.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // Later starts then find nobody to hand over to and run beside this one.
        delete m_server;
        m_server = nullptr;
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kClientMs, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kRequest.size())
                    socket->abort();
                return;
            }
            if (socket->readLine() != kRequest) {
                socket->abort();
                return;
            }
            emit activationRequested();
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
