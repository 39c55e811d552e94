// The program's words in the player's language: its own catalogue and Qt's, for the first
// language of the system's list that the program has been translated into.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tarnivel {

// The folder of the program's catalogues among its resources: tarnivel_<language>.qm.
inline const QString kCataloguesFolder = QStringLiteral(":/translations");

// The catalogues of one language, installed into the application for as long as the object
// lives. @pre a QCoreApplication exists and outlives the object.
class Translations {
public:
    // Takes the first of `languages` (most wanted first, as QLocale::uiLanguages lists them, such
    // as "de-DE" or "de") that the program has a catalogue for, trying a language without its
    // region or script too, and installs that catalogue and Qt's own for the same language.
    // English, or the C locale, ahead of any such language keeps the program's own English texts;
    // so does a list with no language translated. The program's catalogues are the ones built
    // into it (kCataloguesFolder), never a file on disk, which could be damaged; Qt's come from
    // where Qt installs them, and nothing is said when one is missing.
    explicit Translations(const QStringList& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownInstalled = false;
    bool m_qtInstalled = false;
};

// The language of the program's catalogue in use, as its file name carries it ("de"), or empty
// while the program speaks English.
QString currentLanguage();

}  // namespace tarnivel
