// The help: the path of the help file beside the executable, and the program's own viewer.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tarnivel {

// The application's help file name. It is recorded at start-up, but the help commands always
// use helpFilePath().
inline constexpr const char* kApplicationHelpFile = "tarnivel.hlp";

// The help file for an executable called `fileName` in `folder`: the folder, a "/" unless the
// folder already ends with one, the file name without its extension, then ".HLP". The help in
// another language carries "_" and the language before the ".HLP": tarnivel_de.HLP.
QString helpFilePathFor(const QString& folder, const QString& fileName,
                        const QString& language = QString());

// The help file of the running executable: named as helpFilePathFor() names it, beside the
// executable or else in the installed data folder (findDataFile); the path beside the
// executable when neither holds it. While the program speaks another language, that language's
// help is taken where it is found, and the English one otherwise. @pre a QCoreApplication
// exists.
QString helpFilePath();

// A window of its own, not modal, that shows the help document. The document is read as a file
// and shown as HTML; it is never handed to a shell or to another program. The program's dialogs
// do not block it, so that it can be read while one is open. Back (Alt+Left) and Home (Alt+Home)
// go back along the links followed and to the document's start; Esc and Ctrl+W close it.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    // A hidden viewer owned by `owner`.
    explicit HelpViewer(QWidget* owner);

    // Puts the hidden viewer where it leaves `game`'s menu bar in view, on `game`'s screen: to
    // the right of the game's window, else below it, narrowed or shortened to the room there
    // when that room is not too small; else against the screen's right edge, its top just below
    // the menu bar. Frames are taken to be as thick as the game's.
    void placeBeside(const QWidget& game, const QRect& menuBar);

    // Shows the document at `path` from its beginning, and brings the viewer to the front,
    // restored when it was minimised, with the keyboard; a modal dialog open meanwhile stays
    // above it. When there is no document to show, it says so instead, and why: no file there, a
    // file that cannot be read, an empty file, or one that holds no text. Closed, the viewer
    // gives the keyboard back to the open dialog, else to the window that had it.
    void showContents(const QString& path);

    QTextBrowser& browser() { return *m_browser; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The bar of Back and Home, with their keys and those that close the viewer.
    QWidget* buildNavigation();
    // Moves the viewer beside `dialog` when it would lie over it, to the side with more room,
    // narrowed to that room.
    void keepClearOf(const QWidget& dialog);
    // Raises the open modal dialog, if any, above the viewer.
    void keepDialogAbove();

    QTextBrowser* m_browser;
    // The window that had the keyboard before the viewer took it.
    QPointer<QWidget> m_returnTo;
};

}  // namespace tarnivel
