/*
 * Turns point sizes, palette roles and screen geometry into settings on fonts, labels and windows.
 * uiFont() combines the family found by uiFontFamily() with the size from pixelSizeOf(), and
 * plainLabel() applies a caller's font and colour to a new label. The family is the only thing
 * remembered between calls. The application object must exist before fonts are asked for.
 */
#include "ui/looks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <cmath>

namespace tarnivel {

int pixelSizeOf(double points) {
    // Rounds to the nearest pixel: 10 points give 13.33 and so 13.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QString uiFontFamily() {
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(family)) {
            return family;
        }
    }
    QFont fallback;
    fallback.setStyleHint(QFont::SansSerif);
    return fallback.defaultFamily();
}

QFont uiFont(double points, bool bold) {
    // Looked up at the first call and kept, so fonts installed later are not noticed.
    static const QString family = uiFontFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSizeOf(points));
    font.setBold(bold);
    return font;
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

void fillBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Without this a child widget would leave its background to its parent, and the colour set
    // above would not show.
    widget.setAutoFillBackground(true);
}

QString oneLine(const QString& text) {
    QString line = text;
    // Characters are replaced in place, so the length stays the same and a carriage return with a
    // line feed becomes two spaces.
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

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

// The parent owns the label; with a null parent the caller does.
QLabel* plainLabel(QWidget* parent, const QString& objectName, const QString& text,
                   const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // By default a label guesses whether its text is markup, so a name containing tags would be
    // rendered instead of shown.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(false);
    setTextColour(*label, colour);
    return label;
}

void centreOnScreen(QWidget& window, const QMargins& frame) {
    window.winId();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize frameSize = window.size().grownBy(frame);
    // On a 1920 by 1080 screen at the origin, a client area of 800 by 600 with margins of 4, and
    // 30 on top, has a frame of 808 by 634, so the client corner goes to x = 556 + 4 = 560 and y =
    // 223 + 30 = 253.
    const QPoint client =
        QPoint(area.x() + (area.width() - frameSize.width()) / 2 + frame.left(),
               area.y() + (area.height() - frameSize.height()) / 2 + frame.top());
    // move() takes the frame's corner as far as the toolkit knows the frame so far, which may be
    // none before the window manager has framed the window: the client area is what is placed.
    window.move(client - (window.geometry().topLeft() - window.pos()));
}

}  // namespace tarnivel
