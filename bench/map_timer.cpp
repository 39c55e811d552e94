// tarnivel_map_timer TITLE PROGRAM [ARGUMENTS...]: starts the program and waits for it to map a
// window called exactly TITLE on an X screen without a window manager. Prints the milliseconds
// from starting it until then, its resident set (VmRSS, KiB) at that moment and again half a
// second later, once the window has been drawn and the program is idle, and the processor time
// all its threads had taken when the window was mapped (milliseconds), then ends it.
// Listening for the map itself, rather than polling for the window, costs the program being
// measured no processor time and times the map to well under a millisecond.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Steady = std::chrono::steady_clock;

// The window's title as the program set it (_NET_WM_NAME), or empty when it has none yet.
std::string titleOf(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

long residentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The processor time of every thread of the process so far, in milliseconds, from the
// scheduler's own count in nanoseconds (far finer than the clock ticks of /proc/PID/stat).
double processorMs(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onProcessor = 0;
        if (schedstat >> onProcessor) {
            nanoseconds += onProcessor;
        }
    }
    return nanoseconds / 1e6;
}

// Ignores the errors of windows that go before their title can be read.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarnivel_map_timer TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "tarnivel_map_timer: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Steady::time_point started = Steady::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[2], argv + 2);
        std::perror("tarnivel_map_timer: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("tarnivel_map_timer: fork");
        return 2;
    }

    const Steady::time_point deadline = started + std::chrono::seconds(30);
    int result = 1;
    while (result == 1) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && titleOf(display, event.xmap.window) == wanted) {
                const double ms =
                    std::chrono::duration<double, std::milli>(Steady::now() - started).count();
                const long mapped = residentKib(pid);
                const double processor = processorMs(pid);
                usleep(500000);
                std::printf("%.1f %ld %ld %.1f\n", ms, mapped, residentKib(pid), processor);
                result = 0;
                break;
            }
        }
        if (result == 0) {
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "tarnivel_map_timer: %s ended before mapping \"%s\"\n", argv[2],
                         argv[1]);
            return 1;
        }
        if (Steady::now() > deadline) {
            std::fprintf(stderr, "tarnivel_map_timer: no \"%s\" within 30 s\n", argv[1]);
            break;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval wait{0, 50000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return result;
}
