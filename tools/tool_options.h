// The command line that every tool of the project shares: --help and --version.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

namespace tarnivel {

// Names the running tool `name` at the project's version, adds --help and --version to `parser`
// and parses the command line of `app`. --help writes the parser's help and --version the name
// and version to standard output, and the tool ends with status 0. An unknown option or a
// missing value is told in one line on standard error, and the tool ends with status 2.
// Returns to the caller only for a command line to act on.
void parseToolCommandLine(QCommandLineParser& parser, QCoreApplication& app, const QString& name);

// Ends the tool with status 2 after writing "usage: " and `usage` to standard error.
[[noreturn]] void exitWithUsage(const QString& usage);

}  // namespace tarnivel
