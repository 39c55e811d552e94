/*
 * Tells from X11 events and server replies whether a window is asked to close, is destroyed or has
 * lost its display. The two event tests read a native event already received, while isDisplayLost
 * waits for the server to answer. Without an X11 connection, isDisplayLost returns false.
 */
#include "ui/close_request.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

// Last: the X protocol's C header.
#include <xcb/xcb.h>

namespace tarnivel {

namespace {

xcb_connection_t* applicationConnection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    // The 0 has the server create a missing atom, so XCB_ATOM_NONE here means that the request
    // failed.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

CloseRequestAtoms closeRequestAtoms() {
    // Looked up on the first call and kept, so later events cost no round trip; a failed lookup is
    // kept too.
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
    // The top bit marks an event sent by another client: 0xa1 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    const CloseRequestAtoms atoms = closeRequestAtoms();
    // Without the XCB_ATOM_NONE test, atoms left at 0 by a failed lookup could match a message of
    // zeros.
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
    // Neither reply nor error means the connection broke during the wait; an error other than
    // XCB_WINDOW does not count as a loss.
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
    // Compares the destroyed window, not the event's recipient, which can be its parent.
    return static_cast<const xcb_destroy_notify_event_t*>(message)->window == window;
}

}  // namespace tarnivel
