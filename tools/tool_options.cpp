/*
 * Settles the shared options and the usage errors by ending the process here, so callers need no
 * error path.
 */
#include "tools/tool_options.h"

#include <cstdio>
#include <cstdlib>

namespace tarnivel {

void parseToolCommandLine(QCommandLineParser& parser, QCoreApplication& app, const QString& name) {
    // showVersion() prints this name and version, so both are set first.
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNIVEL_VERSION));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // parse() only reports failure, where process() would exit with status 1. Errors come first:
    // `--help --bogus` ends with 2.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(parser.errorText()));
        std::exit(2);
    }
    if (parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }
}

void exitWithUsage(const QString& usage) {
    std::fprintf(stderr, "usage: %s\n", qPrintable(usage));
    // Same status as a failed parse.
    std::exit(2);
}

}  // namespace tarnivel
