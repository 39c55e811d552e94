#include "ui/help/help_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cerrno>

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

// The layout's work for a table cell, over that for the text in it, in bytes of plain text.
constexpr qint64 kTableCellWeight = 256;

// Past this many tables within each other, any text weighs more than the whole budget.
constexpr int kTableFactorShift = 16;

bool isTag(QByteArrayView name, const char* tag) {
    return name.compare(QByteArrayView(tag), Qt::CaseInsensitive) == 0;
}

// The tags, besides "table", whose elements are boxes that can hold further boxes of their own.
bool isNestingTag(QByteArrayView name) {
    static constexpr std::array<const char*, 5> kNesting{"ul", "ol", "dl", "div", "blockquote"};
    return std::any_of(kNesting.begin(), kNesting.end(),
                       [name](const char* tag) { return isTag(name, tag); });
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

HelpRead readHelpFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened, so that a device or a pipe is never opened at all: opening
    // some devices waits or has effects of its own.
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        return {errno == EACCES ? HelpFile::Unreadable : HelpFile::Missing, {}};
    }
    if (const HelpFile kind = judgeStatus(status); kind != HelpFile::Document) {
        return {kind, {}};
    }
    // Opened without waiting, should a pipe have taken the file's place since the look, and
    // looked at again as opened.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return {errno == ENOENT ? HelpFile::Missing : HelpFile::Unreadable, {}};
    }
    if (::fstat(file.get(), &status) != 0) {
        return {HelpFile::Unreadable, {}};
    }
    if (const HelpFile kind = judgeStatus(status); kind != HelpFile::Document) {
        return {kind, {}};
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
            return {HelpFile::Unreadable, {}};
        }
        bytes.resize(had + got);
        if (got == 0) {
            break;
        }
    }
    if (bytes.size() > kHelpFileLimit) {
        return {HelpFile::TooLarge, {}};
    }
    if (bytes.isEmpty()) {
        return {HelpFile::Empty, {}};
    }
    return {HelpFile::Document, bytes};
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

HtmlShape htmlShape(QByteArrayView text) {
    HtmlShape shape;
    int depth = 0;
    int tables = 0;
    const qsizetype size = text.size();
    // What the text from `from` to `to` adds to the layout's work, inside `tables` tables.
    auto weigh = [&shape, &tables](qsizetype from, qsizetype to) {
        const qint64 factor =
            tables < kTableFactorShift ? qint64{1} << (2 * tables) : kHelpLayoutBudget + 1;
        shape.layoutWeight =
            std::min(shape.layoutWeight + factor * (to - from), kHelpLayoutBudget + 1);
    };
    qsizetype i = 0;
    while (i < size) {
        const qsizetype next = text.indexOf('<', i);
        const qsizetype textEnd = next < 0 ? size : next;
        weigh(i, textEnd);
        if (next < 0) {
            break;
        }
        i = next;
        if (text.sliced(i).startsWith("<!--")) {
            const qsizetype end = text.indexOf(QByteArrayView("-->"), i + 4);
            i = end < 0 ? size : end + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < size && text[j] == '/';
        j += closing ? 1 : 0;
        const qsizetype nameStart = j;
        while (j < size && isNameCharacter(text[j])) {
            ++j;
        }
        const QByteArrayView name = text.sliced(nameStart, j - nameStart);
        // To the tag's end, past quoted attribute values that may hold a ">".
        char quote = 0;
        bool selfClosing = false;
        while (j < size && (quote != 0 || text[j] != '>')) {
            if (quote != 0) {
                quote = text[j] == quote ? 0 : quote;
            } else if (text[j] == '"' || text[j] == '\'') {
                quote = text[j];
            }
            selfClosing = quote == 0 && text[j] == '/';
            ++j;
        }
        const qsizetype tagEnd = std::min(j + 1, size);
        const bool table = isTag(name, "table");
        if (!selfClosing && (table || isNestingTag(name))) {
            if (closing) {
                weigh(i, tagEnd);
                depth = std::max(0, depth - 1);
                tables = std::max(0, tables - (table ? 1 : 0));
            } else {
                shape.depth = std::max(shape.depth, ++depth);
                tables += table ? 1 : 0;
                weigh(i, tagEnd);
            }
        } else {
            weigh(i, tagEnd);
        }
        if (!closing && (isTag(name, "td") || isTag(name, "th"))) {
            shape.layoutWeight =
                std::min(shape.layoutWeight + kTableCellWeight, kHelpLayoutBudget + 1);
        }
        i = tagEnd;
    }
    return shape;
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
    const HtmlShape shape = htmlShape(read.bytes);
    if (shape.depth > kHelpNestingLimit || shape.layoutWeight > kHelpLayoutBudget) {
        read.kind = HelpFile::NotADocument;
    }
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
    return file;
}

}  // namespace tarnivel
