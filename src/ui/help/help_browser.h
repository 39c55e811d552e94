// The help viewer's page: it shows a help document only as one may be read, and what the
// document names only from the document's own folder.
#pragma once

#include <QHash>
#include <QTextBrowser>
#include <QUrl>

namespace tarnivel {

struct HelpRead;

// Everything the page shows comes through loadResource: the document that was read and rebuilt
// from the help's allow-list already, the pictures read and checked with it, and the documents
// that it links to, read and rebuilt only from its own folder, so that neither a link nor a
// picture can read a pipe, a device or a file of any size, nor lay out without bound.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Shows the help document at `path` from its beginning, read afresh (but not laid out again
    // when it is the document shown, unchanged); when there is none to show, the page says so,
    // and why.
    void showDocument(const QString& path);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The document at `url`, read and rebuilt, is the one shown next.
    void prepare(const QUrl& url, const HelpRead& read);

    QUrl m_document;
    QString m_html;
    QHash<QString, QByteArray> m_pictures;
};

}  // namespace tarnivel
