/*
 * Replaces files whole and reads regular files up to a size limit, making its system calls on
 * files through a FileCalls object. A write goes through a temporary file that is filled, flushed,
 * closed and renamed over the target, in that order, so the target's name never points at
 * half-written content. Helpers report failure through errno, which the public functions turn into
 * a FileResult before another call can change it.
 */
#include "seams/whole_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace tarnivel {

// The leading :: in these wrappers picks the POSIX function; without it each would call itself
// without end.
int FileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
ssize_t FileCalls::read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}
int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::close(int fd) {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}
int FileCalls::lstat(const char* path, struct stat* status) {
    return ::lstat(path, status);
}
int FileCalls::fstat(int fd, struct stat* status) {
    return ::fstat(fd, status);
}

// Built on first use and shared by every caller that passes no calls of its own.
FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

namespace {

FileResult failure(const char* what, const std::string& path, int error) {
    return {std::string(what) + " " + path + ": " + std::strerror(error), error};
}

// Leaves systemError at 0, which tells a refusal from a failed system call.
FileResult refusal(const std::string& path, const char* why) {
    return {"cannot write " + path + ": " + why};
}

// The folder part of `path`, "." when it has none.
std::string folderOf(const std::string& path) {
    // "out/a.png" gives "out", "/a.png" gives "/" and "a.png" gives ".".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new temporary file beside `path`, named after it with a dot in front so that folder
// listings pass over it, and never opening anything that already exists.
int createTemporary(const std::string& path, std::string& temporary, FileCalls& calls) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // In process 41 the first name for "out/a.png" is "out/.a.png.41.0.tmp". The process id
        // keeps programs apart, the atomic counter threads and attempts.
        temporary = folder + "." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(counter.fetch_add(1)) + ".tmp";
        const int fd = calls.open(temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `content`, going on after a partial write.
bool writeAll(int fd, std::string_view content, FileCalls& calls) {
    while (!content.empty()) {
        const ssize_t written = calls.write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write that takes nothing sets no errno and could repeat forever, so it is turned into
        // an I/O error.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        // After 4 of 10 bytes are written, the next round starts at the fifth.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileResult writeWholeFile(const std::string& path, std::string_view content, FileCalls& calls) {
    if (path.empty()) {
        return refusal(path, "no file name given");
    }
    struct stat status {};
    // lstat looks at a link itself, not its target, so the link test below can succeed. ENOENT
    // just means the file is new.
    if (calls.lstat(path.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) {
            return refusal(path, "it is a symbolic link, not a regular file");
        }
        if (!S_ISREG(status.st_mode)) {
            return refusal(path, "it exists and is not a regular file");
        }
    } else if (errno != ENOENT) {
        return failure("cannot write", path, errno);
    }

    std::string temporary;
    const int fd = createTemporary(path, temporary, calls);
    if (fd < 0) {
        return failure("cannot write", path, errno);
    }
    // The error comes in as an argument because unlink may change errno.
    const auto abandon = [&](int error) {
        calls.unlink(temporary.c_str());
        return failure("cannot write", path, error);
    };
    // Flushed before the rename, or a power cut could leave the new name on incomplete data.
    if (!writeAll(fd, content, calls) || calls.fsync(fd) != 0) {
        const int error = errno;
        calls.close(fd);
        return abandon(error);
    }
    // Some file systems report a failed write only at close. The descriptor is not closed again
    // after a failure, since its number may already be reused.
    if (calls.close(fd) != 0) {
        return abandon(errno);
    }
    if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon(errno);
    }
    // The rename itself reaches the disk only with its folder; a file system that cannot flush a
    // folder (EINVAL) has nothing more to do.
    const int folder = calls.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0) {
        return failure("cannot write", path, errno);
    }
    const bool flushed = calls.fsync(folder) == 0 || errno == EINVAL;
    // Saved before close can overwrite it; a flush error takes precedence over a close error.
    const int error = errno;
    if (calls.close(folder) != 0 && flushed) {
        return failure("cannot write", path, errno);
    }
    if (!flushed) {
        return failure("cannot write", path, error);
    }
    return {};
}

FileResult writeToDescriptor(int fd, const std::string& name, std::string_view content,
                             FileCalls& calls) {
    // The descriptor stays open and unflushed; it belongs to the caller.
    if (!writeAll(fd, content, calls)) {
        return failure("cannot write", name, errno);
    }
    return {};
}

FileResult readRegularFile(const std::string& path, std::size_t maxBytes, std::string& content,
                           FileCalls& calls) {
    content.clear();
    // O_NOCTTY keeps a terminal opened by mistake from becoming the controlling one.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        return failure("cannot read", path, errno);
    }
    // The result is built before this runs, so close cannot disturb the errno it reports.
    const auto fail = [&](FileResult result) {
        calls.close(fd);
        content.clear();
        return result;
    };
    struct stat status {};
    // Asking the descriptor, not the path, checks the very file that will be read, even if the
    // path is replaced meanwhile.
    if (calls.fstat(fd, &status) != 0) {
        return fail(failure("cannot read", path, errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail({"cannot read " + path + ": it is not a regular file"});
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        return fail(
            {"cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes"});
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = calls.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(failure("cannot read", path, errno));
        }
        // End of file; an empty file succeeds with empty content.
        if (got == 0) {
            break;
        }
        // The file may have grown since it was measured.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
            return fail({"cannot read " + path + ": it is larger than " + std::to_string(maxBytes) +
                         " bytes"});
        }
        // Reached only within the limit: with maxBytes 100 and 90 bytes held, 10 more are kept but
        // 11 are refused.
        content.append(buffer, static_cast<std::size_t>(got));
    }
    // Nothing was written, so a failed close loses no data and is ignored.
    calls.close(fd);
    return {};
}

}  // namespace tarnivel
