#include "ui/help/help_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

namespace tarnivel {

namespace {

// Closes a file descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// What the status of a file says about it as a help file, or Document when it may be read.
HelpFile judgeStatus(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return HelpFile::Folder;
    }
    if (!S_ISREG(status.st_mode)) {
        return HelpFile::NotADocument;
    }
    if (status.st_size > kHelpFileLimit) {
        return HelpFile::TooLarge;
    }
    return HelpFile::Document;
}

}  // namespace

HelpRead readHelpFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened, so that a device or a pipe is never opened at all: opening
    // some devices waits or has effects of its own.
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        return {errno == EACCES ? HelpFile::Unreadable : HelpFile::Missing, {}, {}, {}};
    }
    if (const HelpFile kind = judgeStatus(status); kind != HelpFile::Document) {
        return {kind, {}, {}, {}};
    }
    // Opened without waiting, should a pipe have taken the file's place since the look, and
    // looked at again as opened.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return {errno == ENOENT ? HelpFile::Missing : HelpFile::Unreadable, {}, {}, {}};
    }
    if (::fstat(file.get(), &status) != 0) {
        return {HelpFile::Unreadable, {}, {}, {}};
    }
    if (const HelpFile kind = judgeStatus(status); kind != HelpFile::Document) {
        return {kind, {}, {}, {}};
    }
    // Read up to one byte past the limit: some files (those of /proc among them) say they are
    // empty and are not, and a file may grow while it is read.
    QByteArray bytes;
    constexpr qint64 kChunk = 64 * 1024;
    while (bytes.size() <= kHelpFileLimit) {
        const qsizetype had = bytes.size();
        bytes.resize(had + static_cast<qsizetype>(std::min(kChunk, kHelpFileLimit + 1 - had)));
        const ssize_t got = ::read(file.get(), bytes.data() + had, bytes.size() - had);
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (got < 0) {
            return {HelpFile::Unreadable, {}, {}, {}};
        }
        bytes.resize(had + got);
        if (got == 0) {
            break;
        }
    }
    if (bytes.size() > kHelpFileLimit) {
        return {HelpFile::TooLarge, {}, {}, {}};
    }
    if (bytes.isEmpty()) {
        return {HelpFile::Empty, {}, {}, {}};
    }
    return {HelpFile::Document, bytes, {}, {}};
}

bool isUtf8Text(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\f' && u != '\r') || u == 0x7F) {
            return false;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

HelpRead readHelpDocument(const QString& path) {
    HelpRead read = readHelpFile(path);
    if (read.kind != HelpFile::Document) {
        return read;
    }
    if (!isUtf8Text(read.bytes)) {
        read.kind = HelpFile::NotADocument;
        return read;
    }
    // A byte-order mark at the start is dropped.
    const QString text = QStringDecoder(QStringDecoder::Utf8)(read.bytes);
    HelpPage page = rebuildHelpDocument(text, QUrl::fromLocalFile(path));
    if (!page.shown) {
        read.kind = HelpFile::NotADocument;
        return read;
    }
    read.html = std::move(page.html);
    read.pictures = std::move(page.pictures);
    return read;
}

QString helpResourcePath(const QUrl& document, const QUrl& name) {
    if (!document.isLocalFile()) {
        return {};
    }
    const QUrl resolved = document.resolved(name);
    if (!resolved.isLocalFile()) {
        return {};
    }
    const QString file = QDir::cleanPath(resolved.toLocalFile());
    const QString folder = QDir::cleanPath(QFileInfo(document.toLocalFile()).absolutePath());
    if (QFileInfo(file).fileName().isEmpty() || QFileInfo(file).absolutePath() != folder) {
        return {};
    }
    // A link is followed only to a file of the same folder.
    if (const QFileInfo link(file); link.isSymLink()) {
        const QString target = link.canonicalFilePath();
        if (target.isEmpty() ||
            QFileInfo(target).absolutePath() != QFileInfo(folder).canonicalFilePath()) {
            return {};
        }
    }
    return file;
}

}  // namespace tarnivel
