// tarnivel-screen: reads the X screen for the end-to-end test and tells what the game's window
// shows, by comparing its pixels with the program's own pictures.
//
//   tarnivel-screen shot FILE [X Y W H]  writes the screen, or that rectangle of it, as a PNG
//   tarnivel-screen find NAME X Y W H    whether picture NAME ("logo", "block" or a picture
//                                        number) shows anywhere in that rectangle of the
//                                        screen: prints "found AT-X AT-Y", or exits with 1
//   tarnivel-screen board X Y            X, Y: the screen position of the main window's top-left
//                                        corner (below its frame). Prints "origin CX CY", the
//                                        client area's corner, then one line per board cell,
//                                        "cell N WHAT", and per rack slot, "slot SEAT N WHAT".
//   tarnivel-screen client               finds the main window's client area on the screen, for a
//                                        compositor that places the window itself: the topmost,
//                                        then leftmost, corner of the window background with no
//                                        background left of it or above it. Prints "client X Y",
//                                        or exits with 1
//   tarnivel-screen locate FILE          whether the picture in the PNG FILE shows, pixel for
//                                        pixel, anywhere on the screen: prints "found X Y", or
//                                        exits with 1
//   tarnivel-screen differ FILE X Y      prints "differ N": how many pixels of the screen from
//                                        X, Y differ from the PNG FILE laid there
//   tarnivel-screen ink X Y W H          prints "ink N": how many pixels of that rectangle of the
//                                        screen differ from its commonest colour, the background
//   tarnivel-screen close WINDOW         asks window WINDOW (an X window id, decimal or 0x...)
//                                        to close, as a window manager's close box does: a
//                                        WM_PROTOCOLS client message carrying WM_DELETE_WINDOW
//   tarnivel-screen shade WINDOW         asks the window manager to roll WINDOW up to its title
//                                        bar, as its window menu's "Roll up" does
//   tarnivel-screen wm-ready SECONDS     waits up to SECONDS until a window manager answers a
//                                        request for the frame it would draw (which it does only
//                                        once it is handling events): exits with 1 if none does
//   tarnivel-screen wm-gone TOP          leaves on the root window what a window manager that
//                                        has gone leaves there: a check window that no longer
//                                        exists, what it supported (frame extents among it),
//                                        and a work area that keeps TOP pixels at the top for a
//                                        panel; then asks for the frame of a window of its own,
//                                        as a program would, which nobody answers
//
// WHAT is a picture number 0..271, "block" for the barred-cell picture, "empty" where the board
// square shows through, "none" where the window background shows, or "other".
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "ui/board/board_geometry.h"
#include "ui/board/pictures.h"

// Last: Xlib's macros (Bool, Status, None, ...) would clash with names in the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace {

using namespace tarnivel;

const QRgb kBackground = qRgb(0, 128, 128);
const QRgb kSquareFill = qRgb(0, 192, 192);

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

bool sameAt(const QImage& screen, QPoint at, const QImage& picture) {
    if (!screen.rect().contains(QRect(at, picture.size()))) {
        return false;
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (screen.pixel(at.x() + x, at.y() + y) != picture.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool allOf(const QImage& screen, QPoint at, QRgb colour) {
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!screen.rect().contains(p) || screen.pixel(p) != colour) {
                return false;
            }
        }
    }
    return true;
}

QString whatIsAt(const QImage& screen, QPoint at, const PictureBank& bank) {
    if (allOf(screen, at, kSquareFill)) {
        return QStringLiteral("empty");
    }
    if (allOf(screen, at, kBackground)) {
        return QStringLiteral("none");
    }
    if (sameAt(screen, at, bank.imgBlock())) {
        return QStringLiteral("block");
    }
    for (int number = 0; number < kPictures; ++number) {
        if (sameAt(screen, at, bank.imgSource(number))) {
            return QString::number(number);
        }
    }
    return QStringLiteral("other");
}

// The client area begins at the first row, from the window's top, whose first pixels show the
// window background: above it lies the menu bar.
std::optional<QPoint> clientOrigin(const QImage& screen, QPoint window) {
    for (int y = window.y(); y < screen.height(); ++y) {
        bool background = true;
        for (int x = window.x(); x < window.x() + 16 && background; ++x) {
            background = screen.rect().contains(x, y) && screen.pixel(x, y) == kBackground;
        }
        if (background) {
            return QPoint(window.x(), y);
        }
    }
    return std::nullopt;
}

// The main window's client area begins at a corner of the window background: a square of it
// whose left and upper neighbours (the window's frame, or its menu bar) are not background.
std::optional<QPoint> clientCorner(const QImage& screen) {
    constexpr int kSide = 16;
    const auto background = [&screen](int x, int y) {
        return screen.rect().contains(x, y) && screen.pixel(x, y) == kBackground;
    };
    for (int y = 0; y + kSide <= screen.height(); ++y) {
        for (int x = 0; x + kSide <= screen.width(); ++x) {
            if (!background(x, y) || background(x - 1, y) || background(x, y - 1)) {
                continue;
            }
            bool square = true;
            for (int i = 0; i < kSide && square; ++i) {
                square = background(x + i, y) && background(x, y + i) &&
                         background(x + i, y + kSide - 1) && background(x + kSide - 1, y + i);
            }
            if (square) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// Where `picture` shows on the screen, pixel for pixel.
std::optional<QPoint> findPicture(const QImage& screen, const QImage& picture) {
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            if (sameAt(screen, QPoint(x, y), picture)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// Sends the client message `type` about the window named by `windowId` (decimal or 0x...) with
// the words `data`: to the window itself, or, when `toRoot`, to the root window for the window
// manager, as a pager does.
bool sendClientMessage(const QString& windowId, const char* type,
                       const std::function<std::array<long, 5>(Display*)>& data, bool toRoot) {
    bool isNumber = false;
    const Window window = windowId.toULong(&isNumber, 0);
    if (!isNumber || window == 0) {
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    const std::array<long, 5> words = data(display);
    std::copy(words.begin(), words.end(), event.xclient.data.l);
    const Status sent = toRoot
                            ? XSendEvent(display, DefaultRootWindow(display), False,
                                         SubstructureNotifyMask | SubstructureRedirectMask, &event)
                            : XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0;
}

// Sends `window` the close request that a window manager sends when its close box is pressed.
// There is no window manager under the virtual X server, so the checker plays its part.
bool requestClose(const QString& windowId) {
    return sendClientMessage(
        windowId, "WM_PROTOCOLS",
        [](Display* display) {
            return std::array<long, 5>{
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime};
        },
        false);
}

// Asks the window manager to roll `window` up to its title bar (_NET_WM_STATE_SHADED), as its
// window menu's "Roll up" does.
bool requestShade(const QString& windowId) {
    // Add the state, asked for by a pager, as a user's own choice.
    return sendClientMessage(
        windowId, "_NET_WM_STATE",
        [](Display* display) {
            return std::array<long, 5>{
                1, static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SHADED", False)), 0, 2};
        },
        true);
}

// A window manager announces itself on the root window as it starts, before it has read its
// settings and theme and begun to handle events. A window shown in that gap is framed late, and
// anything that asked the window manager about it went unanswered. So readiness is judged by an
// answer: a window that is never shown asks for the frame extents it would get.
bool windowManagerAnswers(int seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 16, 16, 0, 0, 0);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    bool answered = false;
    for (int tries = 0; tries < seconds * 50 && !answered; ++tries) {
        // Sent again and again: a request sent before the window manager listens is lost.
        if (tries % 5 == 0) {
            XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                       &request);
            XFlush(display);
        }
        usleep(20000);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        answered = XGetWindowProperty(display, probe, extents, 0, 4, False, AnyPropertyType, &type,
                                      &format, &count, &after, &data) == Success &&
                   count == 4;
        if (data != nullptr) {
            XFree(data);
        }
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return answered;
}

// Sets the marks and sends the request that `wm-gone` tells of.
bool leaveGoneWindowManagersMarks(long top) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    // A window manager's check window names itself; this one is gone.
    const Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(display, check, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
    XChangeProperty(display, root, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XDestroyWindow(display, check);
    const Atom supported[] = {atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS"),
                              atom("_NET_WORKAREA")};
    XChangeProperty(display, root, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 3);
    const long area[] = {0, top, DisplayWidth(display, DefaultScreen(display)),
                         DisplayHeight(display, DefaultScreen(display)) - top};
    XChangeProperty(display, root, atom("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);

    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 16, 16, 0, 0, 0);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XDestroyWindow(display, probe);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("close")) {
        // Needs no application: nothing of the screen is read.
        if (!requestClose(QString::fromLocal8Bit(argv[2]))) {
            QTextStream(stderr) << "tarnivel-screen: cannot send a close request to " << argv[2]
                                << '\n';
            return 1;
        }
        return 0;
    }
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("shade")) {
        return requestShade(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("wm-gone")) {
        return leaveGoneWindowManagersMarks(std::atol(argv[2])) ? 0 : 1;
    }
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("wm-ready")) {
        return windowManagerAnswers(std::atoi(argv[2])) ? 0 : 1;
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() >= 3 && args[1] == QLatin1String("shot")) {
        QImage screen = grabScreen();
        if (args.size() == 7) {
            screen =
                screen.copy(args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt());
        }
        return screen.save(args[2], "PNG") ? 0 : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("board")) {
        const QImage screen = grabScreen();
        const auto origin = clientOrigin(screen, QPoint(args[2].toInt(), args[3].toInt()));
        if (!origin) {
            err << "tarnivel-screen: the window's client area is not on the screen\n";
            return 1;
        }
        const PictureBank bank;
        out << "origin " << origin->x() << ' ' << origin->y() << '\n';
        for (Cell cell = 0; cell < kBoardCells; ++cell) {
            const QPoint at = *origin + cellPosition(cell) + QPoint(1, 1);
            out << "cell " << cell << ' ' << whatIsAt(screen, at, bank) << '\n';
        }
        for (Seat seat = 0; seat < kSeats; ++seat) {
            for (TileId slot = 0; slot < kTiles; ++slot) {
                out << "slot " << seat << ' ' << slot << ' '
                    << whatIsAt(screen, *origin + slotPosition(seat, slot), bank) << '\n';
            }
        }
        return 0;
    }
    if (args.size() == 2 && args[1] == QLatin1String("client")) {
        const auto corner = clientCorner(grabScreen());
        if (!corner) {
            return 1;
        }
        out << "client " << corner->x() << ' ' << corner->y() << '\n';
        return 0;
    }
    if ((args.size() == 3 && args[1] == QLatin1String("locate")) ||
        (args.size() == 5 && args[1] == QLatin1String("differ"))) {
        QImage picture;
        if (!picture.load(args[2], "PNG")) {
            err << "tarnivel-screen: cannot read " << args[2] << '\n';
            return 2;
        }
        picture = picture.convertToFormat(QImage::Format_RGB32);
        const QImage screen = grabScreen();
        if (args[1] == QLatin1String("locate")) {
            const auto at = findPicture(screen, picture);
            if (!at) {
                return 1;
            }
            out << "found " << at->x() << ' ' << at->y() << '\n';
            return 0;
        }
        const QPoint at(args[3].toInt(), args[4].toInt());
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint p = at + QPoint(x, y);
                differing += !screen.rect().contains(p) || screen.pixel(p) != picture.pixel(x, y);
            }
        }
        out << "differ " << differing << '\n';
        return 0;
    }
    if (args.size() == 6 && args[1] == QLatin1String("ink")) {
        const QImage screen = grabScreen();
        const QRect area = QRect(args[2].toInt(), args[3].toInt(), args[4].toInt(), args[5].toInt())
                               .intersected(screen.rect());
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ++counts[screen.pixel(x, y)];
            }
        }
        int commonest = 0;
        for (const auto& [colour, count] : counts) {
            commonest = std::max(commonest, count);
        }
        out << "ink " << area.width() * area.height() - commonest << '\n';
        return 0;
    }
    if (args.size() == 7 && args[1] == QLatin1String("find")) {
        const PictureBank bank;
        bool isNumber = false;
        const int number = args[2].toInt(&isNumber);
        QImage picture;
        if (args[2] == QLatin1String("logo")) {
            picture = composeLogo();
        } else if (args[2] == QLatin1String("block")) {
            picture = bank.imgBlock();
        } else if (isNumber && number >= 0 && number < kPictures) {
            picture = bank.imgSource(number);
        } else {
            err << "tarnivel-screen: no picture called " << args[2] << '\n';
            return 2;
        }
        const QImage screen = grabScreen();
        const QRect area = QRect(args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt())
                               .intersected(screen.rect());
        for (int y = area.top(); y + picture.height() <= area.bottom() + 1; ++y) {
            for (int x = area.left(); x + picture.width() <= area.right() + 1; ++x) {
                if (sameAt(screen, QPoint(x, y), picture)) {
                    out << "found " << x << ' ' << y << '\n';
                    return 0;
                }
            }
        }
        return 1;
    }
    err << "usage: tarnivel-screen shot FILE [X Y W H] | find NAME X Y W H | board X Y | "
           "client | locate FILE | differ FILE X Y | ink X Y W H | close WINDOW | shade WINDOW | "
           "wm-ready SECONDS | wm-gone TOP\n";
    return 2;
}
