#include "ui/desktop/folder_owner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <climits>
#include <memory>

namespace tarnivel {
namespace {

// What a second start sends: its file argument's bytes and a newline; the answer is "ok\n".
constexpr char kAnswer[] = "ok\n";
// The longest file argument taken over the socket.
constexpr qint64 kMaxRequest = PATH_MAX + 1;

std::string absolute(const std::string& file) {
    if (file.empty() || file.front() == '/') {
        return file;
    }
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) {
        return file;
    }
    return std::string(here) + "/" + file;
}

}  // namespace

FolderOwner::FolderOwner(std::string folder) : m_folder(std::move(folder)) {}

FolderOwner::~FolderOwner() {
    if (m_server != nullptr) {
        m_server->close();
    }
    if (m_lock >= 0) {
        ::close(m_lock);
    }
}

QString FolderOwner::socketName(const std::string& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const QString name = QStringLiteral("tarnivel-%1-%2").arg(::getuid()).arg(QLatin1String(hash));
    // In the user's runtime folder when there is one, else where Qt puts local sockets (/tmp).
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.startsWith('/') ? QFile::decodeName(runtime) + QLatin1Char('/') + name : name;
}

FolderOwner::Outcome FolderOwner::take(const std::string& file, std::chrono::milliseconds wait) {
    const std::string lockPath = m_folder + "/lock";
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0) {
        return Outcome::NoLock;
    }
    const QString name = socketName(m_folder);
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
        // Ours. A socket left by a program that was killed goes first.
        QLocalServer::removeServer(name);
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &FolderOwner::answer);
        // Without the socket the folder is still ours: later starts then find no answer.
        m_server->listen(name);
        return Outcome::Owner;
    }
    ::close(m_lock);
    m_lock = -1;
    // Held by a running program, which may not be listening yet: asked again until `wait` ends.
    const auto until = std::chrono::steady_clock::now() + wait;
    const QByteArray request = QByteArray::fromStdString(absolute(file)) + '\n';
    while (std::chrono::steady_clock::now() < until) {
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              until - std::chrono::steady_clock::now())
                                              .count());
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(std::max(left, 1))) {
            socket.write(request);
            socket.waitForBytesWritten(std::max(left, 1));
            QByteArray reply;
            while (!reply.endsWith('\n') && reply.size() < 16 &&
                   std::chrono::steady_clock::now() < until &&
                   (socket.bytesAvailable() > 0 || socket.waitForReadyRead(100) ||
                    socket.state() == QLocalSocket::ConnectedState)) {
                reply += socket.readAll();
            }
            if (reply == kAnswer) {
                return Outcome::HandedOver;
            }
        }
        QThread::msleep(50);
    }
    return Outcome::Unanswered;
}

void FolderOwner::answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->read(kMaxRequest - buffer->size());
            if (buffer->size() >= kMaxRequest && !buffer->endsWith('\n')) {
                socket->disconnectFromServer();  // no request this long is ours
                return;
            }
            if (!buffer->endsWith('\n')) {
                return;
            }
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            buffer->chop(1);
            Q_EMIT wanted(*buffer);
        });
    }
}

}  // namespace tarnivel
