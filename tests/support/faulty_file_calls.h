// File calls that fail on purpose, for the tests of writes that must land whole or not at all.
#pragma once

#include <algorithm>
#include <cerrno>

#include "seams/whole_file.h"

namespace tarnivel::testing {

// The real calls, but the `failAt`-th call (counting from 0, every kind of call together) fails
// with `error`; a write may instead be cut short to one byte, as a nearly full disk does.
class FaultyFileCalls final : public FileCalls {
public:
    FaultyFileCalls(int failAt, int error) : m_failAt(failAt), m_error(error) {}

    int calls() const { return m_count; }

    int open(const char* path, int flags, mode_t mode) override {
        return fails() ? -1 : FileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // Every write but a failing one is short, so that the caller must go on writing.
        return fails() ? -1 : FileCalls::write(fd, data, std::min<std::size_t>(size, 1));
    }
    int fsync(int fd) override { return fails() ? -1 : FileCalls::fsync(fd); }
    int close(int fd) override {
        // A failing close still closes, as close(2) does.
        const bool fail = fails();
        const int result = FileCalls::close(fd);
        return fail ? (errno = m_error, -1) : result;
    }
    int rename(const char* from, const char* to) override {
        return fails() ? -1 : FileCalls::rename(from, to);
    }
    int lstat(const char* path, struct stat* status) override {
        return fails() ? -1 : FileCalls::lstat(path, status);
    }

private:
    bool fails() {
        if (m_count++ == m_failAt) {
            errno = m_error;
            return true;
        }
        return false;
    }

    int m_failAt;
    int m_error;
    int m_count = 0;
};

}  // namespace tarnivel::testing
