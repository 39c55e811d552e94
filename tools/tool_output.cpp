#include "tools/tool_output.h"

#include <QFile>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarnivel {

namespace {

constexpr char kStandardOutput[] = "standard output";

}  // namespace

QString writeToolOutput(const QString& path, const QByteArray& content, FileCalls& calls) {
    const std::string_view bytes(content.constData(), static_cast<std::size_t>(content.size()));
    FileResult result;
    if (path == QLatin1String("-")) {
        // Whatever stdio holds goes first, so that the output keeps its order.
        if (std::fflush(stdout) != 0) {
            return QStringLiteral("cannot write %1: %2")
                .arg(QLatin1String(kStandardOutput), QString::fromLocal8Bit(std::strerror(errno)));
        }
        result = writeToDescriptor(STDOUT_FILENO, kStandardOutput, bytes, calls);
    } else {
        result = writeWholeFile(QFile::encodeName(path).toStdString(), bytes, calls);
    }
    return QString::fromLocal8Bit(result.error);
}

QString closeStandardOutput() {
    // The flush meets a full disk or a closed pipe again if stdio still holds what it could not
    // write; an error it met earlier and no longer holds bytes of has left no reason behind.
    errno = 0;
    int error = std::fflush(stdout) != 0 ? errno : 0;
    if (error == 0 && std::ferror(stdout) != 0) {
        error = EIO;
    }
    if (std::fclose(stdout) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        return QStringLiteral("cannot write %1: %2")
            .arg(QLatin1String(kStandardOutput), QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

}  // namespace tarnivel
