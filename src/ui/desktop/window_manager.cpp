#include "ui/desktop/window_manager.h"

#include <QThread>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/desktop/x11_connection.h"

namespace tarnivel {

namespace {

// The fields, functions and decorations of _MOTIF_WM_HINTS.
constexpr std::uint32_t kHintsFunctions = 1U << 0;
constexpr std::uint32_t kHintsDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;

// How long a window manager may take to say how large a frame it will draw.
constexpr std::chrono::milliseconds kFrameExtentsWait(500);
// How often the question is put again while no answer has come.
constexpr std::chrono::milliseconds kFrameExtentsRepeat(50);

xcb_window_t windowIdOf(QWidget& window) {
    return static_cast<xcb_window_t>(window.winId());
}

// The 32-bit words of a property of `window`, as many as `count` at most.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    std::vector<std::uint32_t> words;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, count);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply) / 4;
        words.assign(data, data + length);
    }
    std::free(reply);
    return words;
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window manager's own check window: named on the root window and naming itself, which a
// window manager that has gone cannot do.
bool checkWindowAnswers(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto named = cardinals(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.empty() || named[0] == XCB_WINDOW_NONE) {
        return false;
    }
    const auto itself = cardinals(connection, named[0], check, XCB_ATOM_WINDOW, 1);
    return !itself.empty() && itself[0] == named[0];
}

bool supports(xcb_connection_t* connection, xcb_window_t root, const char* name) {
    const xcb_atom_t wanted = atomNamed(connection, name);
    const auto supported =
        cardinals(connection, root, atomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

}  // namespace

void askForFixedDialogFrame(QWidget& window) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t id = windowIdOf(window);
    // Which fields are set, the functions, the decorations, the input mode and a status word.
    const std::array<std::uint32_t, 5> hints{kHintsFunctions | kHintsDecorations, kFunctionMove,
                                             kDecorationBorder | kDecorationTitle, 0, 0};
    const xcb_atom_t motif = atomNamed(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(),
                        hints.data());
    xcb_delete_property(connection, id, atomNamed(connection, "_NET_WM_ICON"));
    xcb_flush(connection);
}

void askToStandAbove(QWidget& window, QWidget& owner) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t ownerId = windowIdOf(owner);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowIdOf(window),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

void askToStandBelow(QWidget& window, QWidget& sibling) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = rootOf(connection);
    if (checkWindowAnswers(connection, root)) {
        // Asked as a pager asks (source 2), for it is the player's own arrangement.
        constexpr std::uint32_t kFromPager = 2;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = windowIdOf(window);
        request.type = atomNamed(connection, "_NET_RESTACK_WINDOW");
        request.data.data32[0] = kFromPager;
        request.data.data32[1] = windowIdOf(sibling);
        request.data.data32[2] = XCB_STACK_MODE_BELOW;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
    } else {
        const std::array<std::uint32_t, 2> values{windowIdOf(sibling), XCB_STACK_MODE_BELOW};
        xcb_configure_window(connection, windowIdOf(window),
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                             values.data());
    }
    xcb_flush(connection);
}

bool keyboardIsHandedOn() {
    xcb_connection_t* connection = applicationConnection();
    return connection == nullptr || checkWindowAnswers(connection, rootOf(connection));
}

void giveKeyboardTo(QWidget& window) {
    window.activateWindow();
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr || checkWindowAnswers(connection, rootOf(connection))) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowIdOf(window), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void askToUnshade(QWidget& window) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = rootOf(connection);
    // _NET_WM_STATE: remove (0) the one state, asked for by an application (1).
    constexpr std::uint32_t kRemove = 0;
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = windowIdOf(window);
    request.type = atomNamed(connection, "_NET_WM_STATE");
    request.data.data32[0] = kRemove;
    request.data.data32[1] = atomNamed(connection, "_NET_WM_STATE_SHADED");
    request.data.data32[3] = kFromApplication;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}

std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window) {
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t root = rootOf(connection);
    if (!checkWindowAnswers(connection, root) ||
        !supports(connection, root, "_NET_REQUEST_FRAME_EXTENTS")) {
        return std::nullopt;
    }
    const xcb_window_t id = windowIdOf(window);
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    // An answer left from an earlier showing would be taken for the new one.
    xcb_delete_property(connection, id, extents);

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");

    // The answer comes from another client, the window manager: it is looked for until it has
    // come, for a short while. A window manager that has just started names itself before it
    // listens, and a request sent in between is lost: so the request is repeated.
    const auto start = std::chrono::steady_clock::now();
    auto nextRequest = start;
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextRequest) {
            xcb_send_event(
                connection, 0, root,
                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                reinterpret_cast<const char*>(&request));
            xcb_flush(connection);
            nextRequest = now + kFrameExtentsRepeat;
        }
        const auto words = cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (words.size() == 4) {
            // The window manager counts device pixels; the window is placed in logical ones.
            const qreal scale = window.devicePixelRatioF();
            const auto logical = [scale](std::uint32_t device) {
                return static_cast<int>(std::lround(device / scale));
            };
            return QMargins(logical(words[0]), logical(words[2]), logical(words[1]),
                            logical(words[3]));
        }
        if (now - start >= kFrameExtentsWait) {
            return std::nullopt;
        }
        QThread::msleep(2);
    }
}

}  // namespace tarnivel
