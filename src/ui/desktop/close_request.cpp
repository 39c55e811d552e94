/*
 * Answers two questions about the application's X connection: is a native event a close request or
 * a window's destruction, and is a window still there. The two event tests look only at the event
 * passed in, apart from the atoms they compare with, while the display check makes a round trip to
 * the server. The watch at the end runs the destruction test on each native event and calls its
 * callback on a match.
 */
#include "ui/desktop/close_request.h"

#include <QCoreApplication>
#include <QWidget>

#include "ui/desktop/x11_connection.h"

namespace tarnivel {

CloseRequestAtoms closeRequestAtoms() {
    // The first call settles the result for the whole run, including the zero atoms kept when
    // there is no X connection.
    static const CloseRequestAtoms atoms = [] {
        xcb_connection_t* connection = applicationConnection();
        if (connection == nullptr) {
            return CloseRequestAtoms{};
        }
        return CloseRequestAtoms{atomNamed(connection, "WM_PROTOCOLS"),
                                 atomNamed(connection, "WM_DELETE_WINDOW")};
    }();
    return atoms;
}

bool isCloseRequest(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager's message is: 161 &
    // 0x7f gives 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    const CloseRequestAtoms atoms = closeRequestAtoms();
    // Atoms left at 0 must match nothing, or a message with zero type and data would pass for a
    // request.
    return client->format == 32 && atoms.deleteWindow != XCB_ATOM_NONE &&
           client->type == atoms.protocols && client->data.data32[0] == atoms.deleteWindow;
}

bool isDisplayLost(std::uintptr_t window) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return false;
    }
    if (xcb_connection_has_error(connection) != 0) {
        return true;
    }
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
        &error);
    // No reply and no error means the connection broke while waiting. An error other than a bad
    // window does not count as loss.
    const bool gone = reply == nullptr && (error == nullptr || error->error_code == XCB_WINDOW);
    std::free(reply);
    std::free(error);
    return gone;
}

bool isWindowDestroyed(const QByteArray& eventType, const void* message, std::uintptr_t window) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    return static_cast<const xcb_destroy_notify_event_t*>(message)->window == window;
}

WindowLossWatch::WindowLossWatch(QWidget& window, std::function<void()> lost)
    : m_window(window), m_lost(std::move(lost)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // internalWinId(), unlike winId(), never makes a native window, nor native siblings.
    if (m_window.testAttribute(Qt::WA_WState_Created) &&
        isWindowDestroyed(eventType, message,
                          static_cast<std::uintptr_t>(m_window.internalWinId()))) {
        m_lost();
    }
    // The event is never swallowed, so Qt still handles the destruction itself.
    return false;
}

}  // namespace tarnivel
