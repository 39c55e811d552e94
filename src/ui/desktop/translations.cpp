#include "ui/desktop/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <algorithm>

#include "ui/desktop/data_files.h"

namespace tarnivel {

namespace {

// The catalogues' file names: the program's own and the one of Qt's that holds the words of its
// standard buttons and menus.
const QString kOwnCatalogue = QStringLiteral("tarnivel_");
const QString kQtCatalogue = QStringLiteral("qtbase_");

QString g_language;

bool holdsCatalogue(const QString& folder) {
    return !QDir(folder).entryList({kOwnCatalogue + QStringLiteral("*.qm")}, QDir::Files).isEmpty();
}

// Whether the language needs no catalogue: the program is written in English, and the C locale
// is English too.
bool speaksEnglish(const QString& language) {
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

// The names a catalogue for `language` may carry, most particular first: de_Latn_DE, de_Latn, de.
QStringList namesOf(const QString& language) {
    QStringList names;
    QString name = language;
    while (!name.isEmpty()) {
        names.append(name);
        name.truncate(std::max<qsizetype>(name.lastIndexOf(QLatin1Char('_')), 0));
    }
    return names;
}

}  // namespace

QString translationsFolderFor(const QString& programFolder) {
    QStringList folders;
    for (const QString& data : dataFolders(programFolder)) {
        folders.append(pathInFolder(data, QStringLiteral("translations")));
    }
    for (const QString& folder : folders) {
        if (holdsCatalogue(folder)) {
            return folder;
        }
    }
    return folders.front();
}

QString translationsFolder() {
    return translationsFolderFor(executableFolder());
}

Translations::Translations(const QStringList& languages, const QString& folder) {
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (speaksEnglish(language)) {
            break;
        }
        for (const QString& name : namesOf(language)) {
            const QString file =
                QDir(folder).filePath(kOwnCatalogue + name + QStringLiteral(".qm"));
            if (QFileInfo(file).isFile() && m_own.load(file) && !m_own.isEmpty()) {
                m_ownInstalled = QCoreApplication::installTranslator(&m_own);
                if (m_qt.load(kQtCatalogue + name,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                    m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
                }
                if (m_ownInstalled) {
                    g_language = name;
                }
                return;
            }
        }
    }
}

Translations::~Translations() {
    if (m_qtInstalled) {
        QCoreApplication::removeTranslator(&m_qt);
    }
    if (m_ownInstalled) {
        QCoreApplication::removeTranslator(&m_own);
        g_language.clear();
    }
}

QString currentLanguage() {
    return g_language;
}

}  // namespace tarnivel
