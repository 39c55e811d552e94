// The program's words in the player's language: its own catalogue and Qt's, for the first
// language of the system's list that the program has been translated into.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tarnivel {

// Where the program's catalogues are for an executable in `programFolder`: "translations" in the
// first of its data folders (dataFolders: beside it, as in the build tree, then the installed
// data folder, share/games/tarnivel) that holds a catalogue; the one beside it when none does.
QString translationsFolderFor(const QString& programFolder);

// The folder of the running executable's catalogues. @pre a QCoreApplication exists.
QString translationsFolder();

// The catalogues of one language, installed into the application for as long as the object
// lives. @pre a QCoreApplication exists and outlives the object.
class Translations {
public:
    // Takes the first of `languages` (most wanted first, as QLocale::uiLanguages lists them, such
    // as "de-DE" or "de") for which `folder` holds a catalogue of the program's that can be read,
    // trying a language without its region or script too, and installs that catalogue and Qt's own
    // for the same language. English, or the C locale, ahead of any such language keeps the
    // program's own English texts; so does a list with no language translated. Nothing is said
    // about a catalogue that is missing or cannot be read.
    Translations(const QStringList& languages, const QString& folder);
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
