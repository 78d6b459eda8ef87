/*
 * Keeps one running instance per folder: claim() takes a lock file, and the winner then listens on
 * a local socket beside it. A later launch that finds the lock held sends one open-dashboard line
 * to that socket, and claim() returns false so it can stop; the first instance turns each such
 * line into dashboardRequested().
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {
const QByteArray OpenDashboard = QByteArrayLiteral("open-dashboard\n");
// Applies to the connect and again to the write, so a stuck first instance holds up a second
// launch for about four seconds at most.
constexpr int HandOffTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder) { }

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    // The per-user runtime folder, or the temporary folder when there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("tidewatch.lock"));
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("tidewatch.socket"));
}

bool SingleInstance::claim()
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process is gone is stale; age alone never is, since the
    // first instance runs for days.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        notifyPrimary();
        return false;
    }

    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    m_server->listen(socketPath());
    return true;
}

void SingleInstance::readRequest()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Only whole lines are read, so a message split across deliveries waits for its newline;
        // other lines are dropped. Run once at once, since bytes may have arrived before readyRead
        // was connected.
        auto handle = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == OpenDashboard)
                    emit dashboardRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}

bool SingleInstance::notifyPrimary() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(HandOffTimeoutMs))
        return false;
    socket.write(OpenDashboard);
    // Waits for the bytes to leave before disconnecting; true means written, not that the first
    // instance acted on it.
    const bool written = socket.waitForBytesWritten(HandOffTimeoutMs);
    socket.disconnectFromServer();
    return written;
}
