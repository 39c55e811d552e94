#include "ui/desktop/folder_owner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <thread>

namespace tarnivel {
namespace {

// What a second start sends: its file argument's bytes and a newline; the answer is "ok\n".
constexpr char kAnswer[] = "ok\n";
// The longest file argument taken over the socket.
constexpr qsizetype kMaxRequest = PATH_MAX + 1;

using SteadyTime = std::chrono::steady_clock::time_point;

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

// The socket address of `path`, when it fits one.
bool addressOf(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Waits until `fd` is ready for `events` or `until` has come; whether it is ready.
bool readyBy(int fd, short events, SteadyTime until) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd waiting{fd, events, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Sends `request` to the program listening at `address` and reads its answer, all by `until`;
// whether it answered as the owner does.
bool handOver(const sockaddr_un& address, const QByteArray& request, SteadyTime until) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        (errno == EINPROGRESS && readyBy(fd, POLLOUT, until))) {
        qsizetype sent = 0;
        while (sent < request.size() && readyBy(fd, POLLOUT, until)) {
            const ssize_t wrote = ::send(fd, request.constData() + sent,
                                         static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
            if (wrote < 0 && errno != EINTR && errno != EAGAIN) {
                break;
            }
            sent += std::max<ssize_t>(wrote, 0);
        }
        QByteArray reply;
        while (sent == request.size() && !reply.endsWith('\n') && reply.size() < 16 &&
               readyBy(fd, POLLIN, until)) {
            char bytes[16];
            const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                break;
            }
            reply.append(bytes, std::max<ssize_t>(got, 0));
        }
        answered = reply == kAnswer;
    }
    ::close(fd);
    return answered;
}

// One second start's connection, read without waiting as its bytes come.
class Caller final : public QObject {
public:
    Caller(int fd, QObject* parent, std::function<void(const QByteArray&)> asked)
        : QObject(parent), m_fd(fd), m_asked(std::move(asked)) {
        m_readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_readable, &QSocketNotifier::activated, this, [this] { read(); });
    }
    ~Caller() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

private:
    void read() {
        char bytes[4096];
        const auto room = static_cast<size_t>(std::min<qsizetype>(
            static_cast<qsizetype>(sizeof bytes), kMaxRequest - m_request.size()));
        const ssize_t got = ::recv(m_fd, bytes, room, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        }
        if (got <= 0) {
            end();
            return;
        }
        m_request.append(bytes, got);
        if (!m_request.endsWith('\n')) {
            if (m_request.size() >= kMaxRequest) {
                end();  // no request this long is ours
            }
            return;
        }
        // The answer fits the socket's buffer whole; the caller waits for nothing more.
        [[maybe_unused]] const ssize_t sent =
            ::send(m_fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        end();
        m_request.chop(1);
        m_asked(m_request);
    }

    void end() {
        m_readable->setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
        deleteLater();
    }

    int m_fd;
    QSocketNotifier* m_readable = nullptr;
    QByteArray m_request;
    std::function<void(const QByteArray&)> m_asked;
};

}  // namespace

FolderOwner::FolderOwner(std::string folder) : m_folder(std::move(folder)) {}

FolderOwner::~FolderOwner() {
    if (m_listener >= 0) {
        delete m_listening;
        ::close(m_listener);
        ::unlink(m_socketPath.c_str());
    }
    if (m_lock >= 0) {
        ::close(m_lock);
    }
}

std::string FolderOwner::socketPath(const std::string& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const std::string name = "tarnivel-" + std::to_string(::getuid()) + "-" + hash.toStdString();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const std::string under = runtime.startsWith('/')
                                  ? runtime.toStdString()
                                  : QFile::encodeName(QDir::tempPath()).toStdString();
    return under + "/" + name;
}

FolderOwner::Outcome FolderOwner::take(const std::string& file, std::chrono::milliseconds wait) {
    const std::string lockPath = m_folder + "/lock";
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lock < 0) {
        return Outcome::NoLock;
    }
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
        // Without the socket the folder is still ours: later starts then find no answer.
        listen();
        return Outcome::Owner;
    }
    ::close(m_lock);
    m_lock = -1;
    // Held by a running program, which may not be listening yet: asked again until `wait` ends.
    sockaddr_un address{};
    if (!addressOf(socketPath(m_folder), address)) {
        return Outcome::Unanswered;
    }
    const SteadyTime until = std::chrono::steady_clock::now() + wait;
    const QByteArray request = QByteArray::fromStdString(absolute(file)) + '\n';
    while (std::chrono::steady_clock::now() < until) {
        if (handOver(address, request, until)) {
            return Outcome::HandedOver;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Outcome::Unanswered;
}

void FolderOwner::listen() {
    m_socketPath = socketPath(m_folder);
    sockaddr_un address{};
    if (!addressOf(m_socketPath, address)) {
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return;
    }
    // A socket left by a program that was killed goes first. The new one is made for its owner
    // alone, under a mask that leaves nobody else a moment to reach it.
    ::unlink(m_socketPath.c_str());
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_listening = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &FolderOwner::answer);
}

void FolderOwner::answer() {
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return;
        }
        // Only the same user's programs hand files over.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        new Caller(fd, this, [this](const QByteArray& file) { Q_EMIT wanted(file); });
    }
}

}  // namespace tarnivel
