#include "ui/desktop/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <algorithm>

namespace tarnivel {

namespace {

// The catalogues' file names: the program's own and the one of Qt's that holds the words of its
// standard buttons and menus.
const QString kOwnCatalogue = QStringLiteral("tarnivel_");
const QString kQtCatalogue = QStringLiteral("qtbase_");

QString g_language;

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

Translations::Translations(const QStringList& languages) {
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (speaksEnglish(language)) {
            break;
        }
        for (const QString& name : namesOf(language)) {
            const QString file =
                QDir(kCataloguesFolder).filePath(kOwnCatalogue + name + QStringLiteral(".qm"));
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
