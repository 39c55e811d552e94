// The tools' standard output: a write that failed while the tool ran is reported when standard
// output is closed, even when the bytes it lost are gone and nothing is left to flush.
#include "tools/tool_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>

#include "support/scratch_folder.h"

namespace tarnivel {
namespace {

// In a child process: standard output first a pipe whose reader is gone (when `lost`), which
// fails the writes of `bytes` bytes, then a file of the scratch folder, which takes what comes
// after; exits 0 when closing standard output reports nothing, else 3 with the report.
[[noreturn]] void writeThenClose(const std::string& file, bool lost, std::size_t bytes) {
    std::signal(SIGPIPE, SIG_IGN);
    int pipe[2];
    if (::pipe(pipe) != 0 || ::close(pipe[0]) != 0 || ::dup2(pipe[1], STDOUT_FILENO) < 0) {
        std::_Exit(9);
    }
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || (!lost && ::dup2(out, STDOUT_FILENO) < 0)) {
        std::_Exit(9);
    }
    const std::string text(bytes, 'x');
    std::fputs(text.c_str(), stdout);
    // Whatever stdio still holds goes to the file; the bytes the pipe refused are gone.
    if (::dup2(out, STDOUT_FILENO) < 0) {
        std::_Exit(9);
    }
    const QString error = closeStandardOutput();
    std::fputs(error.toLocal8Bit().constData(), stderr);
    std::_Exit(error.isEmpty() ? 0 : 3);
}

TEST(ToolStandardOutput, AWriteThatFailedEarlierIsReportedAtTheClose) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::ScratchFolder folder;
    // Far more than stdio's buffer, so that it is written (and fails) before the close.
    EXPECT_EXIT(writeThenClose(folder / "out", true, 1 << 20), ::testing::ExitedWithCode(3),
                "cannot write standard output");
    // A few bytes, held until the close, which writes them to the file.
    EXPECT_EXIT(writeThenClose(folder / "out", false, 100), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarnivel
