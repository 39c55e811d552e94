// The help viewer's page: it shows a help document only as one may be read, and what the
// document names only from the document's own folder.
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace tarnivel {

// Everything the page shows comes through loadResource: the document that was read and judged
// already, and the files that the document names, read only from its own folder and only as a
// help file is read, so that neither a link nor a picture can read a pipe, a device or a file of
// any size.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Shows the help document at `path` from its beginning, read afresh; when there is none to
    // show, the page says so, and why.
    void showDocument(const QString& path);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The document at `url` (its bytes read and judged) is the one shown next.
    void prepare(const QUrl& url, const QByteArray& bytes);

    QUrl m_document;
    QString m_html;
};

}  // namespace tarnivel
