// Reading a help document, and the files it names, so that nothing at a help path can make the
// program wait, grow without bound or fall over: only a regular file of a bounded size, opened
// without blocking, holding UTF-8 text nested no deeper than a document needs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tarnivel {

// The largest help document, or file it names, that is read: a hundred times the size of the
// program's own help.
inline constexpr qint64 kHelpFileLimit = 2 * 1024 * 1024;

// The deepest nesting of tables, lists and other boxes within boxes that a help document may
// have; deeper documents are refused before they are laid out.
inline constexpr int kHelpNestingLimit = 32;

// The most work that laying out a help document may take, as the bytes of plain paragraphs that
// take as long (about a second's work for each megabyte). Tables cost far more: the text in a
// table is laid out several times over, four times as often for each table around it, and every
// cell costs as much as a line of text.
inline constexpr qint64 kHelpLayoutBudget = 2 * 1024 * 1024;

// What stands at a help path: the reasons a document cannot be shown, or a document.
enum class HelpFile { Missing, Folder, Unreadable, Empty, TooLarge, NotADocument, Document };

// The outcome of reading a help path.
struct HelpRead {
    HelpFile kind = HelpFile::Missing;
    // The file's bytes, when it was read whole (kind Document, or NotADocument once judged).
    QByteArray bytes;
};

// Reads the file at `path` as a help file may be read: only a regular file (a link is followed
// only to one), opened so that the opening never waits, at most kHelpFileLimit bytes; a folder,
// a pipe, a device or a socket is never read. It says Missing, Folder, Unreadable, TooLarge,
// Empty, NotADocument (for anything but a regular file or a folder), or Document for any other
// file it read (its bytes not yet judged).
HelpRead readHelpFile(const QString& path);

// Reads and judges the help document at `path`: Document only for UTF-8 text without control
// characters other than white space, nested no deeper than kHelpNestingLimit and within the
// layout budget; NotADocument for any other file that could be read. A UTF-8 byte-order mark is
// allowed.
HelpRead readHelpDocument(const QString& path);

// Whether `bytes` are UTF-8 text: valid UTF-8, and no control character but tab, line feed, form
// feed and carriage return.
bool isUtf8Text(const QByteArray& bytes);

// What laying out an HTML text would take, as its tags tell it.
struct HtmlShape {
    // How deeply its boxes nest: tables, lists, block quotes and divisions within each other,
    // as their opening and closing tags say (an unclosed one stays open).
    int depth = 0;
    // Its layout's work, as the bytes of plain paragraphs that take as long; at most one past
    // kHelpLayoutBudget.
    qint64 layoutWeight = 0;
};

// The shape of the HTML `text`; comments are skipped.
HtmlShape htmlShape(QByteArrayView text);

// The local file that `name`, a resource named by the help document at `document`, stands for,
// when it lies in the document's own folder; an empty text for anything else (another folder,
// another scheme, a folder above through "..").
QString helpResourcePath(const QUrl& document, const QUrl& name);

}  // namespace tarnivel
