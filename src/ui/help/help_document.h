// Reading a help document, and the files it names, so that nothing at a help path can make the
// program wait, grow without bound or fall over: only a regular file of a bounded size, opened
// without blocking, holding UTF-8 text nested no deeper than a document needs.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

namespace tarnivel {

// The largest help document, or file it names, that is read: ten times the size of the program's
// own help, and laid out in well under a second.
inline constexpr qint64 kHelpFileLimit = 256 * 1024;

// The deepest nesting of tables and lists within each other that a help document may have, and
// of elements of any kind; deeper documents are refused before they are laid out.
inline constexpr int kHelpNestingLimit = 8;
inline constexpr int kHelpDepthLimit = 40;

// The most work that laying out a help document may take, as the bytes of plain paragraphs that
// take as long. Every element counts, an empty one too (a line break, an empty paragraph), as
// much as a short line, and a table cell more; tables cost far more: what stands in a table is
// laid out several times over, the text four times as often and an element twice as often for
// each table around it, and everything in a list once more for each list around it.
inline constexpr qint64 kHelpLayoutBudget = kHelpFileLimit * 5 / 4;

// The most combining marks (accents and the like) that stand on one character: any after them
// are dropped, as a long stack costs far more to lay out than text, and is drawn over the
// lines around it.
inline constexpr int kHelpMarksPerCharacter = 4;

// The longest run of characters without a space that is laid out as one word: a longer one is
// given a break opportunity (a zero-width space) after every this many characters.
inline constexpr int kHelpWordLimit = 80;

// The most pictures a help document shows, the most pixels one of them may have (as its file's
// header gives its width and height, or as the document sizes it) and the most all may have.
inline constexpr int kHelpPictureLimit = 64;
inline constexpr qint64 kHelpPicturePixels = 1024 * 1024;
inline constexpr qint64 kHelpPixelBudget = 4 * 1024 * 1024;

// What stands at a help path: the reasons a document cannot be shown, or a document.
enum class HelpFile { Missing, Folder, Unreadable, Empty, TooLarge, NotADocument, Document };

// The outcome of reading a help path.
struct HelpRead {
    HelpFile kind = HelpFile::Missing;
    // The file's bytes, when it was read whole (kind Document, or NotADocument once judged).
    QByteArray bytes;
    // For a help document (readHelpDocument): the document rebuilt as it is shown, and the
    // bytes of the pictures it shows (files and embedded ones), by their URLs resolved against
    // the document's.
    QString html;
    QHash<QString, QByteArray> pictures;
};

// Reads the file at `path` as a help file may be read: only a regular file (a link is followed
// only to one), opened so that the opening never waits, at most kHelpFileLimit bytes; a folder,
// a pipe, a device or a socket is never read. It says Missing, Folder, Unreadable, TooLarge,
// Empty, NotADocument (for anything but a regular file or a folder), or Document for any other
// file it read (its bytes not yet judged).
HelpRead readHelpFile(const QString& path);

// Reads the help document at `path` and rebuilds it (rebuildHelpDocument): Document, with the
// rebuilt document and its pictures, only for UTF-8 text without control characters other than
// white space that rebuilds within the limits; NotADocument for any other file that could be
// read. A UTF-8 byte-order mark is allowed.
HelpRead readHelpDocument(const QString& path);

// Whether `bytes` are UTF-8 text: valid UTF-8, and no control character but tab, line feed, form
// feed and carriage return.
bool isUtf8Text(const QByteArray& bytes);

// A help document as the viewer is given it.
struct HelpPage {
    // False when the document exceeds a limit: nested deeper than kHelpNestingLimit or
    // kHelpDepthLimit, or laid out at more than kHelpLayoutBudget.
    bool shown = false;
    QString html;
    QHash<QString, QByteArray> pictures;
};

// Rebuilds the HTML `text` of the help document at `document` from what help needs and nothing
// else: headings, paragraphs, lists, tables (with a small border, padding and spacing), links
// to places in the document or to documents of its folder, pictures, emphasis and line breaks,
// each with only the attributes it needs; every other element is dropped (its text kept, but
// that of scripts and style sheets), as are styles, classes, comments and declarations. Text is
// kept as written, its entities with it, with a break opportunity in every word longer than
// kHelpWordLimit. A picture is kept only when it is embedded in the document (a data URL of
// plain base64, its type written without escapes) or a regular file of the document's folder
// (helpResourcePath), its header tells its size, and it keeps within kHelpPictureLimit,
// kHelpPicturePixels and kHelpPixelBudget; its bytes, read or decoded here, are given with the
// document by the picture's name, so that nothing is read or decoded again another way as it
// is shown. The result is
// well-formed: every element kept is closed.
HelpPage rebuildHelpDocument(QStringView text, const QUrl& document);

// The local file that `name`, a resource named by the help document at `document`, stands for,
// when it lies in the document's own folder; an empty text for anything else (another folder,
// another scheme, a folder above through "..", a link to a file outside the folder).
QString helpResourcePath(const QUrl& document, const QUrl& name);

}  // namespace tarnivel
