// The fonts, colours and placement rules that every window of the program shares.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

namespace tarnivel {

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

// The system colours the windows use, taken from the application palette: the window
// colour is Base, the 3-D face colour is Button and the window-text colour is Text.
QColor systemWindowColour();
QColor systemFaceColour();
QColor systemWindowTextColour();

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

// Sets the text colour of a label.
void setTextColour(QLabel& label, const QColor& colour);

// Moves the window so that its frame, `frame` around its client area, is centred on its screen.
// The native window is created first if it does not exist yet.
void centreOnScreen(QWidget& window, const QMargins& frame);

}  // namespace tarnivel
