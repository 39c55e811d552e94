// The help: the path of the help file beside the executable, and the program's own viewer.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tarnivel {

// The application's help file name. It is recorded at start-up, but the help commands always
// use helpFilePath().
inline constexpr const char* kApplicationHelpFile = "tarnivel.hlp";

// The help file for an executable called `fileName` in `folder`: the folder, a "/" unless the
// folder already ends with one, the file name without its extension, then ".HLP".
QString helpFilePathFor(const QString& folder, const QString& fileName);

// The help file of the running executable: named as helpFilePathFor() names it, beside the
// executable or else in the installed data folder (findDataFile); the path beside the
// executable when neither holds it. @pre a QCoreApplication exists.
QString helpFilePath();

// A window of its own, not modal, that shows the help document. The document is read as a file
// and shown as HTML; it is never handed to a shell or to another program.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    // A hidden viewer owned by `owner`, above which it opens.
    explicit HelpViewer(QWidget* owner);

    // Shows the document at `path` from its beginning, and brings the viewer to the front. When
    // there is no document to show, it says so instead, and why: no file there, a file that
    // cannot be read, an empty file, or one that holds no text.
    void showContents(const QString& path);

    QTextBrowser& browser() { return *m_browser; }

private:
    QTextBrowser* m_browser;
};

}  // namespace tarnivel
