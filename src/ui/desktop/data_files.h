// Where the program finds the files that come with it, such as its help document.
//
// A data file is looked for first beside the executable, as in a build tree or a folder the
// program was copied into together with its files, and then in the game's data folder of the
// prefix the program is installed in (share/games/tarnivel, reached from the program's folder by
// the path the build was configured with), so that an installed tree works wherever it is put.
#pragma once

#include <QString>
#include <QStringList>

namespace tarnivel {

// `name` in `folder`: the folder, a "/" unless the folder already ends with one, then the name.
QString pathInFolder(const QString& folder, const QString& name);

// The folders searched for data files, in order, for an executable in `executableFolder`: that
// folder, then the installed data folder that belongs to it.
QStringList dataFolders(const QString& executableFolder);

// Data file `name` of an executable in `executableFolder`: the path in the first of its data
// folders that holds a file or folder of that name, or else the path beside the executable.
QString findDataFile(const QString& executableFolder, const QString& name);

// The folder of the running executable. @pre a QCoreApplication exists.
QString executableFolder();

}  // namespace tarnivel
