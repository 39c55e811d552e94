/*
 * Builds the paths under which data files are sought and picks the first that exists, with the
 * executable's own folder ahead of the installed one.
 */
#include "ui/desktop/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarnivel {

QString pathInFolder(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) {
        return folder + name;
    }
    return folder + QLatin1Char('/') + name;
}

QStringList dataFolders(const QString& executableFolder) {
    // cleanPath resolves ".." in the text alone: "/opt/bin/../share" becomes "/opt/share".
    return {executableFolder, QDir::cleanPath(pathInFolder(
                                  executableFolder, QStringLiteral(TARNIVEL_DATA_FROM_PROGRAM)))};
}

QString findDataFile(const QString& executableFolder, const QString& name) {
    for (const QString& folder : dataFolders(executableFolder)) {
        const QString path = pathInFolder(folder, name);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    // Nothing was found, so the caller gets a path that can still be named in a message.
    return pathInFolder(executableFolder, name);
}

QString executableFolder() {
    return QFileInfo(QCoreApplication::applicationFilePath()).path();
}

}  // namespace tarnivel
