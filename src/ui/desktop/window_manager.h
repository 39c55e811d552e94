// What the program asks of an X window manager for its dialogs: the frame they wear, and the
// size of that frame before they are shown. Everything here does nothing, or knows nothing, when
// the application does not run on X or no window manager is running.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace tarnivel {

// Writes the window's _MOTIF_WM_HINTS for a fixed dialog frame, which may be moved and has a
// border and a title bar, but no window menu, minimise, maximise, resizing or close box; and
// takes the window's icon away. The toolkit writes hints of its own when it creates the native
// window, so this must follow that and come before the window is shown. @pre `window` is a window
// whose native window exists.
void askForFixedDialogFrame(QWidget& window);

// Names `owner` as the window that `window` belongs to (WM_TRANSIENT_FOR), so that a window
// manager keeps `window` above `owner` however `owner` and its dialogs are raised, without the
// toolkit's tie between the two, which would block `window` while a dialog blocks `owner`. The
// toolkit clears the property as it shows the window: this follows every showing. Nothing off X.
// @pre both native windows exist.
void askToStandAbove(QWidget& window, QWidget& owner);

// Asks that `window` stand just below `sibling`: through the window manager
// (_NET_RESTACK_WINDOW) when one runs, else directly. Nothing off X. @pre both are shown.
void askToStandBelow(QWidget& window, QWidget& sibling);

// Whether something hands the keyboard between windows: a window manager on X (one that answers
// on the root window), or any desktop off X.
bool keyboardIsHandedOn();

// Gives `window` the keyboard: through the window manager when one runs; without one, by
// setting the X input focus at the server's present time, as the toolkit's own request carries
// the time of the last event it saw and is ignored by a server whose focus has moved since
// (a window closed). Off X, the toolkit's activation alone. @pre `window` is shown.
void giveKeyboardTo(QWidget& window);

// Asks the window manager to unroll `window` if it has rolled it up to its title bar (shaded it,
// _NET_WM_STATE_SHADED), as a dialog's window menu lets a player do. Nothing off X or when the
// window is not shaded. @pre `window` is a window whose native window exists.
void askToUnshade(QWidget& window);

// The frame that the window manager will put around `window`, asked of it before the window is
// shown (_NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS) and waited for briefly.
// In the window's logical pixels. Nothing when no window manager runs, when it does not answer,
// or off X.
// @pre `window` is a window whose native window exists and is not mapped.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window);

}  // namespace tarnivel
