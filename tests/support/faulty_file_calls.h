// File calls that fail on purpose, for the tests of writes that must land whole or not at all.
#pragma once

#include <algorithm>
#include <cerrno>
#include <set>

#include "seams/whole_file.h"

namespace tarnivel::testing {

// The real calls, but the `failAt`-th call (counting from 0, every kind of call together) fails
// with `error`; a write may instead be cut short to one byte, as a nearly full disk does. The
// descriptors opened and not yet closed are kept, so that a test can see none is left open.
class FaultyFileCalls final : public FileCalls {
public:
    FaultyFileCalls(int failAt, int error) : m_failAt(failAt), m_error(error) {}

    int calls() const { return m_count; }
    const std::set<int>& openDescriptors() const { return m_open; }

    int open(const char* path, int flags, mode_t mode) override {
        if (fails()) {
            return -1;
        }
        const int fd = FileCalls::open(path, flags, mode);
        if (fd >= 0) {
            m_open.insert(fd);
        }
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // Every write but a failing one is short, so that the caller must go on writing.
        return fails() ? -1 : FileCalls::write(fd, data, std::min<std::size_t>(size, 1));
    }
    ssize_t read(int fd, void* data, std::size_t size) override {
        // Short as the writes are, so that the caller must go on reading.
        return fails() ? -1 : FileCalls::read(fd, data, std::min<std::size_t>(size, 7));
    }
    int fsync(int fd) override { return fails() ? -1 : FileCalls::fsync(fd); }
    int close(int fd) override {
        // A failing close still closes, as close(2) does.
        const bool fail = fails();
        const int result = FileCalls::close(fd);
        if (result == 0) {
            m_open.erase(fd);
        }
        return fail ? (errno = m_error, -1) : result;
    }
    int fstat(int fd, struct stat* status) override {
        return fails() ? -1 : FileCalls::fstat(fd, status);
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
    std::set<int> m_open;
};

}  // namespace tarnivel::testing
