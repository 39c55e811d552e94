#include "ui/board/looks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tarnivel {

// A point is 1/72 inch, so 9.75 points give 9.75 * 96 / 72 = 13 pixels, and 10 points give 13.33,
// rounded to 13. The real resolution of the screen plays no part.
int pixelSizeOf(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

namespace {

// Whether a font family is installed under this very name. QFontDatabase::hasFamily first runs
// the name through fontconfig's substitution rules, which costs about a million instructions a
// call at start and changes nothing for the names asked about here.
bool installedFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

QString uiFontFamily() {
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QString::fromLatin1(kProportionalFamily)}) {
        if (installedFamily(family)) {
            return family;
        }
    }
    QFont fallback;
    fallback.setStyleHint(QFont::SansSerif);
    return fallback.defaultFamily();
}

QFont uiFont(double points, bool bold) {
    // Looked up on the first call and then kept, so later calls do not search the font database.
    // That first call needs the application object to exist.
    static const QString family = uiFontFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSizeOf(points));
    font.setBold(bold);
    return font;
}

bool preferProportionalApplicationFont() {
    const QFont current = QApplication::font();
    const QString family = QString::fromLatin1(kProportionalFamily);
    if (!QFontInfo(current).fixedPitch() || !installedFamily(family)) {
        return false;
    }
    QFont proportional = current;
    proportional.setFamilies({family});
    proportional.setStyleHint(QFont::SansSerif);
    QApplication::setFont(proportional);
    return true;
}

QColor systemWindowColour() {
    return QApplication::palette().color(QPalette::Base);
}

QColor systemFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

QColor systemWindowTextColour() {
    return QApplication::palette().color(QPalette::Text);
}

namespace {

// A colour's relative luminance: its linear red, green and blue weighted by how bright each
// looks.
double luminance(const QColor& colour) {
    // Undoes the sRGB encoding, which is a straight line near black and a power curve above it: a
    // channel of 0.5 becomes about 0.21.
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

bool isDark(const QColor& background) {
    // Dark means that white stands out more than black. Mid grey (128, 128, 128) counts as light:
    // black reaches about 5.3 against it, white only about 3.9.
    return contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger and the smaller luminance makes the order of the arguments irrelevant, and
    // the added 0.05 keeps the divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor seatTextOn(const QColor& seatColour, const QColor& background) {
    // A light background returns the seat's colour whatever the contrast; only dark ones lead to
    // lightening.
    if (!isDark(background) || contrastRatio(seatColour, background) >= kReadableContrast) {
        return seatColour;
    }
    // Steps of 1/64 of the way to white: fine enough that the colour stops close to the contrast
    // needed, so that it stays as near the seat's own colour as it can.
    constexpr int kSteps = 64;
    const QColor rgb = seatColour.toRgb();
    for (int step = 1; step < kSteps; ++step) {
        auto towardsWhite = [step](int channel) {
            // Multiplies before dividing to keep the precision: channel 0 at step 32 gives 255 *
            // 32 / 64 = 127, while dividing first would give 3 * 32 = 96.
            return channel + (255 - channel) * step / kSteps;
        };
        const QColor lighter(towardsWhite(rgb.red()), towardsWhite(rgb.green()),
                             towardsWhite(rgb.blue()));
        if (contrastRatio(lighter, background) >= kReadableContrast) {
            return lighter;
        }
    }
    // Stands for step 64. The contrasts of black and white with one background multiply to 21, so
    // on a dark one white has more than the square root of 21, about 4.58, and meets the required
    // 4.5.
    return Qt::white;
}

QColor windowTextOn(const QColor& background) {
    const QColor text = systemWindowTextColour();
    return contrastRatio(Qt::black, background) > contrastRatio(text, background)
               ? QColor(Qt::black)
               : text;
}

void fillBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Without this a child widget would leave its area unpainted, and the parent would show
    // through despite the new palette.
    widget.setAutoFillBackground(true);
}

QString oneLine(const QString& text) {
    QString line = text;
    // Replaces one character by one space, so the length stays the same and a carriage return with
    // a line feed becomes two spaces.
    for (QChar& c : line) {
        switch (c.category()) {
            case QChar::Other_Control:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                c = QLatin1Char(' ');
                break;
            default:
                break;
        }
    }
    return line;
}

QString shownName(const QString& name) {
    constexpr char16_t kPdf = 0x202C;
    constexpr char16_t kPdi = 0x2069;
    QString shown;
    shown.reserve(name.size());
    // The marks the name has opened and not yet closed: kPdi for an isolate, kPdf for an
    // embedding or override, innermost last.
    std::vector<char16_t> open;
    for (const QChar c : oneLine(name)) {
        switch (c.unicode()) {
            case 0x2066:
            case 0x2067:
            case 0x2068:
                // The stack holds the mark that will close each opening, not the opening itself,
                // so the end of the function can append its entries as they are.
                open.push_back(kPdi);
                break;
            case 0x202A:
            case 0x202B:
            case 0x202D:
            case 0x202E:
                open.push_back(kPdf);
                break;
            case kPdi: {
                // Closes the innermost open isolate, and every embedding opened inside it.
                const auto isolate = std::find(open.rbegin(), open.rend(), kPdi);
                // Here and in the next case, continue skips the append below the switch and so
                // drops the mark, while break keeps it.
                if (isolate == open.rend()) {
                    continue;
                }
                // base() of a reverse iterator points one past its element, hence the next(). With
                // kPdf, kPdi, kPdf open, the search stops at the middle entry and the last two are
                // erased, leaving the first embedding open.
                open.erase(std::next(isolate).base(), open.end());
                break;
            }
            case kPdf:
                // Closes an embedding opened inside the innermost isolate, or nothing.
                if (open.empty() || open.back() != kPdf) {
                    continue;
                }
                open.pop_back();
                break;
            default:
                break;
        }
        shown += c;
    }
    // Closes the innermost first: a name that opens an isolate and then an embedding ends with
    // kPdf, kPdi.
    for (auto mark = open.rbegin(); mark != open.rend(); ++mark) {
        shown += QChar(*mark);
    }
    return shown;
}

QString fittedName(const QString& name, const QFontMetrics& metrics, int width,
                   Qt::TextElideMode mode) {
    if (metrics.horizontalAdvance(name) <= width) {
        return name;
    }
    // Shortening can cut away a closing mark and leave its opening, or the reverse, so the result
    // is balanced once more.
    return shownName(metrics.elidedText(name, mode, std::max(0, width)));
}

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

bool hasVisibleCharacter(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // Joins a surrogate pair into one code point and steps over its second half. The variation
        // selectors from 0xE0100 can only be recognised this way.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        switch (QChar::category(c)) {
            case QChar::Separator_Space:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
            case QChar::Other_Control:
            case QChar::Other_Format:
                // Goes on to the next character of the name; the break below leads to the test for
                // blank letters instead.
                continue;
            default:
                break;
        }
        // Letters and marks that are drawn as nothing: the combining grapheme joiner, the
        // Hangul fillers, the Khmer inherent vowels, the Mongolian and other variation selectors.
        const bool blank = c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 ||
                           c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || c == 0x3164 ||
                           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 ||
                           (c >= 0xE0100 && c <= 0xE01EF);
        if (!blank) {
            return true;
        }
    }
    return false;
}

void setPlainText(QLabel& label, const QString& text) {
    // Set before the text, so that the label does not first examine the new text for markup.
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
}

QString showName(QLabel& label, const QString& name, int width, Qt::TextElideMode mode) {
    // Measures with the label's present font, so the font has to be set before this call.
    const QString shown = fittedName(shownName(name), label.fontMetrics(), width, mode);
    setPlainText(label, shown);
    return shown;
}

QString plainToolTipMarkup(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, as it decides how
        // much text the line takes. It is at least 1 pixel. Each piece is escaped only after it is
        // cut, so a break cannot fall inside an entity such as "&lt;". An invalid line marks the
        // end of the text.
        line.setLineWidth(std::max(1, width));
        lines << text.mid(line.textStart(), line.textLength()).toHtmlEscaped();
    }
    layout.endLayout();
    // Kept as broken here: the tooltip would otherwise break the lines again at its own width.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

void showPlainToolTip(const QPoint& at, const QString& text, QWidget& widget) {
    // An empty text takes down a tooltip that is still showing.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    QToolTip::showText(
        at, plainToolTipMarkup(text, QToolTip::font(), screen->availableGeometry().width() / 2),
        &widget);
}

void ensureNativeWindow(QWidget& window) {
    // winId() would mark the window native, and the toolkit then makes every child of the
    // window's parent native too (its "siblings"): the main window's client area and menu bar
    // would each get a native window of their own. On Wayland the toolkit's backing store then
    // damages the main window's surface in the child's coordinates and sends a frame only for
    // the first of the children's flushes, so the board stays half drawn. createWinId() makes
    // this window's native window alone.
    if (!window.testAttribute(Qt::WA_WState_Created) || window.internalWinId() == 0) {
        window.createWinId();
    }
}

// The parent owns the label; with a null parent, the caller does.
QLabel* plainLabel(QWidget* parent, const QString& objectName, const QString& text,
                   const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    setPlainText(*label, text);
    label->setFont(font);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(false);
    setTextColour(*label, colour);
    return label;
}

void centreOnScreen(QWidget& window, const QMargins& frame) {
    ensureNativeWindow(window);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize frameSize = window.size().grownBy(frame);
    const QPoint client = QPoint(area.x() + (area.width() - frameSize.width()) / 2 + frame.left(),
                                 area.y() + (area.height() - frameSize.height()) / 2 + frame.top());
    // move() takes the frame's corner as far as the toolkit knows the frame so far, which may be
    // none before the window manager has framed the window: the client area is what is placed.
    window.move(client - (window.geometry().topLeft() - window.pos()));
}

}  // namespace tarnivel
