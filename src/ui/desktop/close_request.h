// The X window manager's request to close a window: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW, as a close box, a window menu or a taskbar sends it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <cstdint>
#include <functional>

class QWidget;

namespace tarnivel {

// The two atoms that make up the request on the application's X connection.
struct CloseRequestAtoms {
    std::uint32_t protocols = 0;
    std::uint32_t deleteWindow = 0;
};

// The request's atoms, asked of the X server once; both 0 when the application does not run on
// X. @pre a QGuiApplication exists.
CloseRequestAtoms closeRequestAtoms();

// Whether a native event that a window received, as the toolkit hands it to
// QWidget::nativeEvent, is the window manager's request to close that window.
bool isCloseRequest(const QByteArray& eventType, const void* message);

// Whether a native event of the application, as the toolkit hands it to a native event filter,
// says that the X window `window` has been destroyed (by another client: the program destroys
// its own windows only as it ends).
bool isWindowDestroyed(const QByteArray& eventType, const void* message, std::uintptr_t window);

// Whether the application's X connection has broken, or the X window `window` no longer
// exists, asked of the X server at once. False when the application does not run on X.
bool isDisplayLost(std::uintptr_t window);

// Watches the application's X events, from its construction to its destruction, for the
// destruction of `window`'s X window by another client, as `xdotool windowclose` or a broken
// window manager does it, and then calls `lost` (once for each such event). A window that is
// destroyed leaves nothing to wait for: whatever waits on it (a dialog's event loop) must end.
// Off X it never calls. @pre a QApplication exists; `window` outlives the watch.
class WindowLossWatch final : public QAbstractNativeEventFilter {
public:
    WindowLossWatch(QWidget& window, std::function<void()> lost);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& m_window;
    std::function<void()> m_lost;
};

}  // namespace tarnivel
