// Files that land whole or not at all, and files read without blocking or following surprises.
// Every failure reaches the caller as a message naming the file and the system's reason.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnivel {

// The system calls a whole-file write and a checked read make, as a seam, so that tests can fail
// any one of them and see what is left on disk. Each has the POSIX call's meaning and return
// value, and sets errno as it does.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual ssize_t read(int fd, void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int lstat(const char* path, struct stat* status);
    virtual int fstat(int fd, struct stat* status);
};

// The real system calls.
FileCalls& systemFileCalls();

// What a write or read came to: `error` is empty on success, else a sentence naming the file and
// the system's reason ("cannot write out/a.png: No space left on device").
struct FileResult {
    std::string error;
    // The system's errno behind a failure; 0 for a refusal of what was found (a file too large,
    // a symbolic link).
    int systemError = 0;

    bool ok() const { return error.empty(); }
};

// Writes `content` to `path` so that, whatever happens (a full disk, a crash, SIGKILL, a power
// cut), `path` holds either what it held before or all of `content`: the bytes go to a new
// temporary file in the same folder, which is flushed to disk, closed and then renamed over
// `path`; the folder is flushed after the rename. Every call is checked. A `path` that exists and
// is not a regular file (a symbolic link, a folder, a device, a FIFO) is refused and left as it
// is. On failure nothing is left behind but what was there before.
FileResult writeWholeFile(const std::string& path, std::string_view content,
                          FileCalls& calls = systemFileCalls());

// Writes all of `content` to the open descriptor `fd` (standard output, say), going on after a
// partial write; `name` is what a failure names ("cannot write standard output: Broken pipe").
FileResult writeToDescriptor(int fd, const std::string& name, std::string_view content,
                             FileCalls& calls = systemFileCalls());

// Reads the whole of `path` into `content`, refusing what is not a regular file (without
// blocking on a FIFO or a device: it is opened non-blocking and checked before any read) and a
// file larger than `maxBytes`. `content` is cleared on failure.
FileResult readRegularFile(const std::string& path, std::size_t maxBytes, std::string& content,
                           FileCalls& calls = systemFileCalls());

}  // namespace tarnivel
