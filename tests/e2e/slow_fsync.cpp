// Loaded into the program with LD_PRELOAD: every fsync and fdatasync takes 1.5 s longer, as on a
// slow or overloaded disk.
#include <dlfcn.h>
#include <ctime>

namespace {

using SyncCall = int (*)(int);

int slowly(const char* name, int fd) {
    timespec pause{1, 500000000};
    while (nanosleep(&pause, &pause) != 0) {
    }
    const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, name));
    return real(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    return slowly("fsync", fd);
}

extern "C" int fdatasync(int fd) {
    return slowly("fdatasync", fd);
}
