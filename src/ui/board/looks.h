// The fonts, colours and placement rules that every window of the program shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QMargins>
#include <QPalette>
#include <QString>

class QLabel;
class QPoint;
class QWidget;

namespace tarnivel {

// The board's colours: the window behind it, the board square's fill and its border.
inline const QColor kBoardBackground(0, 128, 128);
inline const QColor kSquareFill(0, 192, 192);
inline const QColor kSquareBorder(64, 64, 64);

// Font sizes in points, as the windows are laid out for a 96 dpi screen.
inline constexpr double kSmallPoints = 8.25;   // 11 px
inline constexpr double kMediumPoints = 9.75;  // 13 px
inline constexpr double kLargePoints = 12.0;   // 16 px

// The pixel size that `points` have at 96 dpi, rounded: 8.25 pt is 11 px, 12 pt is 16 px.
int pixelSizeOf(double points);

// The face the windows are drawn with: "MS Sans Serif" where the machine has it, else Liberation
// Sans, else the default sans-serif face.
QString uiFontFamily();

// The window font at `points`, set by pixel size so that the layout holds on any screen.
QFont uiFont(double points, bool bold = false);

// The proportional face the program falls back on for its menus, labels and help, which its
// package depends on.
inline constexpr char kProportionalFamily[] = "Liberation Sans";

// Where the application's font (the menus', the labels' and the help's) resolves to a
// monospaced face, as the system's default sans-serif does on a machine with few fonts, makes it
// kProportionalFamily at the same size, so that such a machine shows the same kind of text as a
// desktop. An application font that is proportional already is left as it is. Returns whether
// the font was changed. @pre a QApplication exists.
bool preferProportionalApplicationFont();

// The system colours the windows use, taken from the application palette: the window
// colour is Base, the 3-D face colour is Button and the window-text colour is Text.
QColor systemWindowColour();
QColor systemFaceColour();
QColor systemWindowTextColour();

// The contrast ratio of two colours as readers of text perceive it: from 1 (the same
// luminance) to 21 (black and white), the lighter colour's relative luminance plus 0.05 over the
// darker one's plus 0.05.
double contrastRatio(const QColor& a, const QColor& b);

// The contrast that text needs against what lies behind it to be read comfortably.
inline constexpr double kReadableContrast = 4.5;

// A seat's colour as text on a background taken from the system's colours. On a light
// background it is the seat's own colour. On a dark one, where the seat's colour does not reach
// kReadableContrast, it is lightened towards white, keeping its hue, just until it does.
QColor seatTextOn(const QColor& seatColour, const QColor& background);

// The system window-text colour for text on a background of the program's own, which the
// system's colours do not follow: black instead where black stands out from it more.
QColor windowTextOn(const QColor& background);

// Makes `widget` paint its whole area in `colour`, whatever its parent shows.
void fillBackground(QWidget& widget, const QColor& colour);

// A label showing `text` exactly as given (no markup, no access key) in `colour`, with a
// transparent background and no margins.
QLabel* plainLabel(QWidget* parent, const QString& objectName, const QString& text,
                   const QFont& font, const QColor& colour);

// `text` on one line, as a label shows a name: every control character (tab, line feed,
// carriage return, U+0000 and the like) and every line or paragraph separator becomes a space.
// Format characters, such as joiners and direction marks, stay as they are.
QString oneLine(const QString& text);

// `name` as the windows show a seat's name: on one line (oneLine), with its own direction
// controls balanced so that none reaches beyond the name and reorders the words around it. An
// isolate (U+2066..U+2068) or embedding (U+202A, U+202B, U+202D, U+202E) that the name leaves
// open is closed at its end; a closing mark (U+2069, U+202C) that closes nothing is dropped.
QString shownName(const QString& name);

// `name`, as shownName gives it, fitted into `width` pixels in `metrics`: unchanged when it
// fits, else shortened with an ellipsis where `mode` says, its direction controls balanced again.
QString fittedName(const QString& name, const QFontMetrics& metrics, int width,
                   Qt::TextElideMode mode);

// Whether `name` has a character that shows: one that is not a space of any kind, a control or
// format character (joiners, direction marks, zero-width spaces) or another character drawn as
// nothing (fillers, variation selectors). A name without one reads as no name.
bool hasVisibleCharacter(const QString& name);

// Shows `text` in `label` exactly as given, never read as markup. Every text that comes from a
// player goes into a label through this, a seat's name through showName.
void setPlainText(QLabel& label, const QString& text);

// Shows the seat's name `name` in `label` as shownName gives it, fitted into `width` pixels of
// the label's font (fittedName, shortened where `mode` says). Returns the text shown.
QString showName(QLabel& label, const QString& name, int width, Qt::TextElideMode mode);

// The markup of a tooltip that shows `text` literally, laid out in `font` in lines of at most
// `width` pixels: broken between words where it can be, else inside a word.
QString plainToolTipMarkup(const QString& text, const QFont& font, int width);

// Shows `text` as `widget`'s tooltip at the global position `at`, as plain text, its lines no
// wider than half the screen's: the toolkit's tooltip would read a leading "<" as markup and
// load what an image tag names, and would run an unbroken word across any screen.
void showPlainToolTip(const QPoint& at, const QString& text, QWidget& widget);

// Sets the text colour of a label.
void setTextColour(QLabel& label, const QColor& colour);

// Creates the native window of `window` (a window) if it has none yet, and no other: unlike
// winId(), which also makes the native window's siblings native, among them the children of the
// window's parent (the main window's client area and menu bar, for a dialog).
void ensureNativeWindow(QWidget& window);

// Moves the window so that its frame, `frame` around its client area, is centred on its screen.
// The native window is created first if it does not exist yet.
void centreOnScreen(QWidget& window, const QMargins& frame);

}  // namespace tarnivel
