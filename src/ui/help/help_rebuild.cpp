// Rebuilding a help document from an allow-list (rebuildHelpDocument, declared with the rest of
// the reading in help_document.h): one pass over the text, a stack of the elements kept, and
// limits checked as the document grows.
#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/help/help_document.h"

namespace tarnivel {

namespace {

// An element the help may use, and the attributes it keeps.
struct ElementRule {
    // Written to the output as it stands here, in lower case, whatever case the document used.
    // Entries on the stack of open elements are pointers to these rules, so two of them are the
    // same kind of element exactly when the pointers are equal.
    const char* name;
    // Has no content and no end tag.
    bool empty = false;
    // A box that can hold further boxes: counted against kHelpNestingLimit.
    bool box = false;
    // Slots not filled are null, and kept() passes over them. The names must be in lower case,
    // because markup() lowers what it reads and the comparison is exact. For img, picture() picks
    // the attributes by its own tests, so a change to them belongs there.
    std::array<const char*, 4> attributes{};
};

// The count must match the list: a larger one would leave rules with a null name at the end, which
// ruleFor() would then compare. The order carries no meaning.
const std::array<ElementRule, 27> kElements{{
    {"html"},
    {"head"},
    {"title"},
    {"body"},
    {"h1"},
    {"h2"},
    {"h3"},
    {"h4"},
    {"p"},
    {"br", true},
    {"b"},
    {"i"},
    {"em"},
    {"strong"},
    {"code"},
    {"tt"},
    {"ul", false, true},
    {"ol", false, true},
    {"li"},
    {"table", false, true, {"border", "cellpadding", "cellspacing"}},
    {"tr"},
    {"th"},
    {"td"},
    {"a", false, false, {"href", "name"}},
    {"img", true, false, {"src", "alt", "width", "height"}},
    {"caption"},
    {"blockquote", false, true},
}};

// The largest border, padding or spacing of a table, in pixels, and the largest width or height
// the document may give a picture.
constexpr int kLargestTableSpacing = 16;
// A picture given both sides at this limit has 1024 * 1024 = 1048576 pixels, which just meets
// kHelpPicturePixels.
constexpr int kLargestPictureSide = 1024;

// The layout's work for an element of any kind, even an empty one (a line break, an empty
// paragraph), and for a table cell over that, in bytes of plain text, before the depth of the
// tables and lists around it multiplies it. A list item costs a little more for every item
// before it in its list, as each item's number or bullet is found by counting through them.
constexpr qint64 kElementWeight = 64;
constexpr qint64 kTableCellWeight = 256;
constexpr qint64 kListItemsPerWeight = 8;

// The elements of text within a block, and the headings: a block that begins closes them.
bool isInlineOrHeading(QLatin1String name) {
    static constexpr std::array<const char*, 11> kNames{"a",  "b",  "i",  "em", "strong", "code",
                                                        "tt", "h1", "h2", "h3", "h4"};
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](const char* n) { return name == QLatin1String(n); });
}

// Gives a pointer into kElements, or null for an element that is not allowed, which handle() takes
// as the sign to drop the tag and keep the text around it.
const ElementRule* ruleFor(QStringView name) {
    for (const ElementRule& rule : kElements) {
        if (name.compare(QLatin1String(rule.name), Qt::CaseInsensitive) == 0) {
            return &rule;
        }
    }
    return nullptr;
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Only these five end a word or separate attributes. A no-break space is not among them, so
// addText() counts it as part of the word.
bool isHtmlSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// The length of the character reference (entity) at `at` in `text`, 0 if there is none there:
// "&name;", "&#digits;" or "&#xhex;".
qsizetype entityLength(QStringView text, qsizetype at) {
    // `at` must be the place of an "&", which is skipped unchecked. For "&amp;" the run then takes
    // three letters, i stands at 4 on the ";", and the result is 5.
    qsizetype i = at + 1;
    const qsizetype size = text.size();
    // Moves the shared i past the accepted characters and returns how many there were. Since it
    // stops at `most`, a name of 33 letters leaves i on a letter instead of the ";", and the whole
    // counts as no reference; it also bounds the look ahead from each "&".
    auto run = [&](auto accepts, qsizetype most) {
        const qsizetype from = i;
        while (i < size && i - from < most && accepts(text[i])) {
            ++i;
        }
        return i - from;
    };
    qsizetype found = 0;
    if (i < size && text[i] == QLatin1Char('#')) {
        ++i;
        if (i < size && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
            ++i;
            found = run([](QChar c) { return c.isDigit() || isAsciiLetter(c); }, 6);
        } else {
            found = run([](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }, 7);
        }
    } else {
        found = run([](QChar c) { return isAsciiLetter(c) || c.isDigit(); }, 32);
    }
    return found > 0 && i < size && text[i] == QLatin1Char(';') ? i + 1 - at : 0;
}

// An attribute value as written, its few character references that a URL or a name may hold
// read.
QString attributeValue(QStringView raw) {
    QString value = raw.toString();
    // The ampersand has to come last: "&amp;lt;" must become the text "&lt;", whereas reading
    // "&amp;" first would leave "&lt;" to be read again as "<". Other references stay as written.
    value.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

// A whole number from `low` to `high`, as an attribute's value holds it, or -1.
int boundedNumber(const QString& value, int low, int high) {
    // ok turns false for an empty value, for one such as "50%" and for a number too large for an
    // int. The callers' lowest values are 0 and 1, so -1 cannot be mistaken for a result.
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok && number >= low && number <= high ? number : -1;
}

struct Attribute {
    QString name;
    QString value;
};

// A tag as written: `<name attributes>` or `</name>`.
struct Tag {
    QString name;
    bool closing = false;
    std::vector<Attribute> attributes;
};

class Rebuilder {
public:
    Rebuilder(QStringView text, const QUrl& document) : m_text(text), m_document(document) {}

    HelpPage run() {
        const qsizetype size = m_text.size();
        qsizetype i = 0;
        // Each call of markup() returns a place beyond the "<" it was given, so the loop always
        // advances. A limit exceeded in any step sets m_failed and ends the pass here.
        while (i < size && !m_failed) {
            const qsizetype open = m_text.indexOf(QLatin1Char('<'), i);
            const qsizetype textEnd = open < 0 ? size : open;
            addText(m_text.sliced(i, textEnd - i));
            if (open < 0) {
                break;
            }
            i = markup(open);
        }
        // Elements the text left open are closed from the innermost out: "<p>a<b>c" becomes
        // "<p>a<b>c</b></p>".
        while (!m_open.empty()) {
            closeTop();
        }
        HelpPage page;
        page.shown = !m_failed;
        if (page.shown) {
            page.html = std::move(m_out);
            page.pictures = std::move(m_pictures);
        }
        return page;
    }

private:
    // Reads the markup that begins with the "<" at `at` and returns where the text goes on.
    qsizetype markup(qsizetype at) {
        const qsizetype size = m_text.size();
        const QStringView rest = m_text.sliced(at);
        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype end = m_text.indexOf(QLatin1String("-->"), at + 4);
            // A comment without an end swallows the rest of the document.
            return end < 0 ? size : end + 3;
        }
        if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            const qsizetype end = m_text.indexOf(QLatin1Char('>'), at);
            return end < 0 ? size : end + 1;
        }
        const bool closing = rest.startsWith(QLatin1String("</"));
        const qsizetype nameStart = at + (closing ? 2 : 1);
        // In "i<3" the character after the "<" is no letter, so the "<" goes out as "&lt;" and the
        // "3" is read as text in the next round.
        if (nameStart >= size || !isAsciiLetter(m_text[nameStart])) {
            // A "<" that opens no tag is a character of the text.
            addText(m_text.sliced(at, 1));
            return at + 1;
        }
        Tag tag;
        tag.closing = closing;
        qsizetype i = nameStart;
        while (i < size && !isHtmlSpace(m_text[i]) && m_text[i] != QLatin1Char('/') &&
               m_text[i] != QLatin1Char('>')) {
            ++i;
        }
        tag.name = m_text.sliced(nameStart, i - nameStart).toString().toLower();
        // The attributes, as HTML reads them: a quote opens a value only where the value begins.
        while (i < size && m_text[i] != QLatin1Char('>')) {
            if (isHtmlSpace(m_text[i]) || m_text[i] == QLatin1Char('/')) {
                ++i;
                continue;
            }
            const qsizetype attributeStart = i;
            while (i < size && !isHtmlSpace(m_text[i]) && m_text[i] != QLatin1Char('/') &&
                   m_text[i] != QLatin1Char('>') && m_text[i] != QLatin1Char('=')) {
                ++i;
            }
            Attribute attribute{
                m_text.sliced(attributeStart, i - attributeStart).toString().toLower(), {}};
            while (i < size && isHtmlSpace(m_text[i])) {
                ++i;
            }
            if (i < size && m_text[i] == QLatin1Char('=')) {
                ++i;
                while (i < size && isHtmlSpace(m_text[i])) {
                    ++i;
                }
                qsizetype valueStart = i;
                qsizetype valueEnd = i;
                if (i < size && (m_text[i] == QLatin1Char('"') || m_text[i] == QLatin1Char('\''))) {
                    // The value ends at the same kind of quote that began it, so the other kind
                    // may stand inside. Without a closing quote it takes all the remaining text.
                    const qsizetype end = m_text.indexOf(m_text[i], i + 1);
                    valueStart = i + 1;
                    valueEnd = end < 0 ? size : end;
                    i = end < 0 ? size : end + 1;
                } else {
                    // A "/" does not end an unquoted value, so href=sub/page.html is read whole.
                    while (i < size && !isHtmlSpace(m_text[i]) && m_text[i] != QLatin1Char('>')) {
                        ++i;
                    }
                    valueEnd = i;
                }
                attribute.value = attributeValue(m_text.sliced(valueStart, valueEnd - valueStart));
            }
            // A stray "=" gives an attribute without a name. Its value has been read past by now,
            // so it is dropped without upsetting those after it.
            if (!attribute.name.isEmpty()) {
                tag.attributes.push_back(std::move(attribute));
            }
        }
        // i stands on the ">" or, in an unfinished tag, at the end of the text, where one more
        // step would go past it.
        const qsizetype after = std::min(i + 1, size);
        if (!closing &&
            (tag.name == QLatin1String("script") || tag.name == QLatin1String("style"))) {
            // Dropped with everything in it.
            const qsizetype end =
                m_text.indexOf(QStringLiteral("</") + tag.name, after, Qt::CaseInsensitive);
            if (end < 0) {
                return size;
            }
            const qsizetype close = m_text.indexOf(QLatin1Char('>'), end);
            return close < 0 ? size : close + 1;
        }
        handle(tag);
        return after;
    }

    void handle(const Tag& tag) {
        const ElementRule* rule = ruleFor(tag.name);
        if (rule == nullptr) {
            return;
        }
        const QString name = QLatin1String(rule->name);
        if (tag.closing) {
            if (!rule->empty && std::find(m_open.begin(), m_open.end(), rule) != m_open.end()) {
                while (m_open.back() != rule) {
                    closeTop();
                }
                closeTop();
            }
            return;
        }
        closeImplied(name);
        if (!placed(QLatin1String(rule->name))) {
            return;
        }
        QString attributes;
        if (name == QLatin1String("img")) {
            if (!picture(tag, attributes)) {
                return;
            }
        } else {
            for (const Attribute& attribute : tag.attributes) {
                if (const QString value = kept(*rule, attribute); !value.isNull()) {
                    attributes += QLatin1Char(' ') + attribute.name + QStringLiteral("=\"") +
                                  value.toHtmlEscaped() + QLatin1Char('"');
                }
            }
        }
        open(*rule, attributes);
    }

    // Writes the start tag of `rule`'s element with `attributes`, weighs it, and keeps it open
    // when it has content.
    void open(const ElementRule& rule, const QString& attributes) {
        const QLatin1String name(rule.name);
        m_out += QLatin1Char('<') + name + attributes + QLatin1Char('>');
        qint64 weight = kElementWeight;
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            weight += kTableCellWeight;
        } else if (name == QLatin1String("li") && !m_listItems.empty()) {
            weight += m_listItems.back()++ / kListItemsPerWeight;
        }
        weigh(weight * depthFactor(2));
        if (rule.empty) {
            return;
        }
        m_open.push_back(&rule);
        m_boxes += rule.box ? 1 : 0;
        m_tables += name == QLatin1String("table") ? 1 : 0;
        if (name == QLatin1String("ul") || name == QLatin1String("ol")) {
            m_listItems.push_back(0);
        }
        if (static_cast<int>(m_open.size()) > kHelpDepthLimit || m_boxes > kHelpNestingLimit) {
            m_failed = true;
        }
    }

    // Whether an element `name` may begin where the document now stands, as the layout reads
    // the structure that the rebuild counts: a cell only in a row (a row begun for it directly
    // in a table), a row or caption only in a table, a list item only in a list, and nothing
    // else between a table's rows and cells. A block closes the headings and text elements
    // open around it, so that none holds a table or a list.
    bool placed(QLatin1String name) {
        if (isBlock(name)) {
            while (!m_open.empty() && isInlineOrHeading(QLatin1String(m_open.back()->name))) {
                closeTop();
            }
        }
        const QLatin1String parent =
            m_open.empty() ? QLatin1String() : QLatin1String(m_open.back()->name);
        const bool inTable = parent == QLatin1String("table");
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (inTable) {
                open(*ruleFor(u"tr"), {});
                return !m_failed;
            }
            return parent == QLatin1String("tr");
        }
        if (name == QLatin1String("tr") || name == QLatin1String("caption")) {
            return inTable;
        }
        if (name == QLatin1String("li")) {
            return parent == QLatin1String("ul") || parent == QLatin1String("ol");
        }
        return !inTable && parent != QLatin1String("tr");
    }

    static bool isBlock(QLatin1String name) {
        static constexpr std::array<const char*, 9> kBlocks{"p",  "h1", "h2",    "h3",        "h4",
                                                            "ul", "ol", "table", "blockquote"};
        return std::any_of(kBlocks.begin(), kBlocks.end(),
                           [&](const char* b) { return name == QLatin1String(b); });
    }

    // How many times over the layout does the work of what stands here: `perTable` times for
    // every table around it, and once more for every list.
    qint64 depthFactor(int perTable) const {
        qint64 factor = 1 + listDepth();
        for (int table = 0; table < std::min(m_tables, kHelpNestingLimit); ++table) {
            factor *= perTable;
        }
        return factor;
    }

    qint64 listDepth() const { return static_cast<qint64>(m_listItems.size()); }

    // The value an attribute keeps, or a null text when it is dropped.
    QString kept(const ElementRule& rule, const Attribute& attribute) const {
        if (std::none_of(rule.attributes.begin(), rule.attributes.end(), [&](const char* a) {
                return a != nullptr && attribute.name == QLatin1String(a);
            })) {
            return {};
        }
        if (QLatin1String(rule.name) == QLatin1String("table")) {
            const int number = boundedNumber(attribute.value, 0, kLargestTableSpacing);
            // The number is written anew, so " 2 " becomes "2". A border of 17 is dropped, and the
            // table is kept without it.
            return number < 0 ? QString() : QString::number(number);
        }
        if (attribute.name == QLatin1String("href")) {
            // A place in this document, or another document of its folder.
            const QUrl url(attribute.value);
            // A link with a scheme, such as one to a web page, loses its href but keeps its
            // element and text.
            if (attribute.value.startsWith(QLatin1Char('#')) ||
                (url.isRelative() && !helpResourcePath(m_document, url).isEmpty())) {
                return attribute.value;
            }
            return {};
        }
        return attribute.value;
    }

    // Checks the picture that an img tag names and, when it may be shown, sets `attributes` to
    // the tag's attributes kept.
    bool picture(const Tag& tag, QString& attributes) {
        QString source;
        QString alt;
        int width = -1;
        int height = -1;
        for (const Attribute& attribute : tag.attributes) {
            if (attribute.name == QLatin1String("src")) {
                source = attribute.value;
            } else if (attribute.name == QLatin1String("alt")) {
                alt = attribute.value;
            } else if (attribute.name == QLatin1String("width")) {
                width = boundedNumber(attribute.value, 1, kLargestPictureSide);
                if (width < 0) {
                    return false;
                }
            } else if (attribute.name == QLatin1String("height")) {
                height = boundedNumber(attribute.value, 1, kLargestPictureSide);
                if (height < 0) {
                    return false;
                }
            }
        }
        if (source.isEmpty() || m_pictureCount >= kHelpPictureLimit) {
            return false;
        }
        QByteArray bytes;
        const QUrl url(source);
        if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            if (!embeddedPicture(source, bytes)) {
                return false;
            }
        } else {
            const QString path = helpResourcePath(m_document, url);
            const HelpRead read = path.isEmpty() ? HelpRead{} : readHelpFile(path);
            if (read.kind != HelpFile::Document) {
                return false;
            }
            bytes = read.bytes;
        }
        // The viewer shows the very bytes checked here, found by the name it is given, whatever
        // the name: a data URL is never decoded a second time, in another way.
        const QString key = m_document.resolved(url).toString();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty()) {
            return false;
        }
        const qint64 decoded = qint64{size.width()} * size.height();
        const qint64 shown =
            qint64{width > 0 ? width : size.width()} * (height > 0 ? height : size.height());
        const qint64 pixels = std::max(decoded, shown);
        if (pixels > kHelpPicturePixels || m_pixels + pixels > kHelpPixelBudget) {
            return false;
        }
        m_pixels += pixels;
        ++m_pictureCount;
        m_pictures.insert(key, bytes);
        attributes = QStringLiteral(" src=\"") + source.toHtmlEscaped() + QLatin1Char('"');
        if (!alt.isNull()) {
            attributes += QStringLiteral(" alt=\"") + alt.toHtmlEscaped() + QLatin1Char('"');
        }
        if (width > 0) {
            attributes += QStringLiteral(" width=\"%1\"").arg(width);
        }
        if (height > 0) {
            attributes += QStringLiteral(" height=\"%1\"").arg(height);
        }
        return true;
    }

    // The bytes of a picture embedded in the document, as a data URL written plainly holds
    // them: "data:", a media type of letters, digits and "/+.-;=" only, ";base64" and the
    // picture in base64 without a space. Anything else (a percent sign or a space in the type,
    // a payload that is not strict base64) is refused rather than read one way here and
    // another way elsewhere.
    static bool embeddedPicture(const QString& source, QByteArray& bytes) {
        const qsizetype comma = source.indexOf(QLatin1Char(','));
        constexpr qsizetype kScheme = 5;
        if (comma < kScheme) {
            return false;
        }
        const QStringView type = QStringView(source).sliced(kScheme, comma - kScheme);
        const bool plain = std::all_of(type.begin(), type.end(), [](QChar c) {
            return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                   QStringView(u"/+.-;=").contains(c);
        });
        if (!plain || !type.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
            return false;
        }
        const QStringView payload = QStringView(source).sliced(comma + 1);
        if (!std::all_of(payload.begin(), payload.end(), [](QChar c) {
                return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                       c == QLatin1Char('+') || c == QLatin1Char('/') || c == QLatin1Char('=');
            })) {
            return false;
        }
        auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return false;
        }
        bytes = std::move(*decoded);
        return true;
    }

    // Closes what a start tag of `name` ends without its own end tag, as HTML reads it: a
    // paragraph before a block, a list item before the next, a cell or a row before the next, a
    // table's caption before a row or a cell.
    void closeImplied(const QString& name) {
        auto closeUpTo = [this](std::initializer_list<const char*> ended,
                                std::initializer_list<const char*> fences) {
            for (auto at = m_open.rbegin(); at != m_open.rend(); ++at) {
                const QLatin1String open((*at)->name);
                if (std::any_of(fences.begin(), fences.end(),
                                [&](const char* f) { return open == QLatin1String(f); })) {
                    return;
                }
                if (std::any_of(ended.begin(), ended.end(),
                                [&](const char* e) { return open == QLatin1String(e); })) {
                    const ElementRule* target = *at;
                    while (m_open.back() != target) {
                        closeTop();
                    }
                    closeTop();
                    return;
                }
            }
        };
        static const QStringList kBlocks{
            QStringLiteral("p"),  QStringLiteral("h1"),    QStringLiteral("h2"),
            QStringLiteral("h3"), QStringLiteral("h4"),    QStringLiteral("ul"),
            QStringLiteral("ol"), QStringLiteral("table"), QStringLiteral("blockquote")};
        if (kBlocks.contains(name)) {
            closeUpTo({"p"}, {"td", "th", "li", "body", "blockquote"});
        } else if (name == QLatin1String("li")) {
            closeUpTo({"li"}, {"ul", "ol"});
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            closeUpTo({"td", "th", "caption"}, {"tr", "table"});
        } else if (name == QLatin1String("tr")) {
            closeUpTo({"tr", "caption"}, {"table"});
        }
    }

    void closeTop() {
        const ElementRule* rule = m_open.back();
        m_open.pop_back();
        m_boxes -= rule->box ? 1 : 0;
        m_tables -= QLatin1String(rule->name) == QLatin1String("table") ? 1 : 0;
        if (QLatin1String(rule->name) == QLatin1String("ul") ||
            QLatin1String(rule->name) == QLatin1String("ol")) {
            m_listItems.pop_back();
        }
        m_out += QStringLiteral("</") + QLatin1String(rule->name) + QLatin1Char('>');
    }

    // Adds the text `text`, its references kept, its other ampersands and its "<" escaped, and a
    // break opportunity in every word longer than kHelpWordLimit.
    void addText(QStringView text) {
        if (!m_open.empty() && (QLatin1String(m_open.back()->name) == QLatin1String("table") ||
                                QLatin1String(m_open.back()->name) == QLatin1String("tr"))) {
            // Between a table's rows and cells only white space stands.
            if (!std::all_of(text.begin(), text.end(), isHtmlSpace)) {
                return;
            }
        }
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text[i];
            qsizetype length = 1;
            char32_t code = c.unicode();
            if (c == QLatin1Char('&')) {
                length = std::max<qsizetype>(1, entityLength(text, i));
                code = referencedCharacter(text.sliced(i, length));
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text[i + 1]);
            }
            // Marks stacked on one character beyond a few are dropped: shaping a long stack
            // costs far more than text, and it would be drawn over the lines around it.
            if (QChar::isMark(code)) {
                if (++m_marks > kHelpMarksPerCharacter) {
                    i += length;
                    continue;
                }
            } else if (!c.isLowSurrogate()) {
                m_marks = 0;
            }
            if (isHtmlSpace(c)) {
                m_word = 0;
            } else if (!c.isLowSurrogate() && ++m_word > kHelpWordLimit) {
                m_out += QStringLiteral("&#8203;");
                m_word = 1;
            }
            if (c == QLatin1Char('<')) {
                m_out += QStringLiteral("&lt;");
            } else if (c == QLatin1Char('&') && length == 1) {
                m_out += QStringLiteral("&amp;");
            } else {
                m_out += text.sliced(i, length);
            }
            i += length;
        }
        weigh(depthFactor(4) * text.size());
    }

    // The character that the reference `reference` ("&#769;", "&#x301;") stands for, or 0
    // for a named one or none.
    static char32_t referencedCharacter(QStringView reference) {
        if (reference.size() < 4 || reference[1] != QLatin1Char('#')) {
            return 0;
        }
        const bool hex = reference[2] == QLatin1Char('x') || reference[2] == QLatin1Char('X');
        bool ok = false;
        const uint code = reference.sliced(hex ? 3 : 2, reference.size() - (hex ? 4 : 3))
                              .toUInt(&ok, hex ? 16 : 10);
        return ok && code <= 0x10FFFF ? code : 0;
    }

    void weigh(qint64 work) {
        m_weight += work;
        if (m_weight > kHelpLayoutBudget) {
            m_failed = true;
        }
    }

    QStringView m_text;
    QUrl m_document;
    QString m_out;
    QHash<QString, QByteArray> m_pictures;
    std::vector<const ElementRule*> m_open;
    int m_boxes = 0;
    int m_tables = 0;
    int m_word = 0;
    int m_marks = 0;
    // For every list open, the items it has had so far.
    std::vector<qint64> m_listItems;
    int m_pictureCount = 0;
    qint64 m_pixels = 0;
    // Only grows, and a total equal to kHelpLayoutBudget still passes: 1024 empty table cells of
    // 256 each just fit.
    qint64 m_weight = 0;
    bool m_failed = false;
};

}  // namespace

HelpPage rebuildHelpDocument(QStringView text, const QUrl& document) {
    return Rebuilder(text, document).run();
}

}  // namespace tarnivel
