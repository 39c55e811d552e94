// What the program asks of an X window manager for its dialogs: the frame they wear, and the
// size of that frame before they are shown. Everything here does nothing, or knows nothing, when
// the application does not run on X or no window manager is running.
#pragma once

#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;

namespace tarnivel {

// The _MOTIF_WM_HINTS of a fixed dialog frame, as five 32-bit words: which fields are set, the
// functions the window manager may offer, the decorations it may draw, the input mode and a
// status word. The frame may be moved, and has a border and a title bar; it offers no window
// menu, minimise, maximise, resizing or close box.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
    std::uint32_t inputMode = 0;
    std::uint32_t status = 0;
};
MotifHints fixedDialogHints();

// Writes fixedDialogHints() as the window's _MOTIF_WM_HINTS and takes its window icon away. The
// toolkit writes its own hints when it creates the native window, so this must follow that
// and come before the window is shown. @pre `window` is a window whose native window exists.
void askForFixedDialogFrame(QWidget& window);

// The frame that the window manager will put around `window`, asked of it before the window is
// shown (_NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS) and waited for briefly.
// Nothing when no window manager runs, when it does not answer, or off X.
// @pre `window` is a window whose native window exists and is not mapped.
std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window);

// Whether an X window manager is running on the application's screen.
bool windowManagerRunning();

}  // namespace tarnivel
