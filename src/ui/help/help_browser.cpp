#include "ui/help/help_browser.h"

#include <QImage>
#include <QScrollBar>

#include "ui/help/help.h"
#include "ui/help/help_document.h"

namespace tarnivel {

namespace {

// What the viewer says instead of showing the document at `path`, in the viewer's words.
QString refusal(HelpFile kind, const QString& path) {
    switch (kind) {
        case HelpFile::Missing:
            return HelpViewer::tr("No help file was found at %1").arg(path);
        case HelpFile::Folder:
            return HelpViewer::tr("The help path %1 is a folder, not a help file").arg(path);
        case HelpFile::Unreadable:
            return HelpViewer::tr("The help file at %1 cannot be read").arg(path);
        case HelpFile::Empty:
            return HelpViewer::tr("The help file at %1 is empty").arg(path);
        case HelpFile::TooLarge:
            return HelpViewer::tr("The help file at %1 is too large to be a help document")
                .arg(path);
        case HelpFile::NotADocument:
        case HelpFile::Document:
            break;
    }
    return HelpViewer::tr("The help file at %1 is not a help document").arg(path);
}

}  // namespace

void HelpBrowser::showDocument(const QString& path) {
    const HelpRead read = readHelpDocument(path);
    if (read.kind != HelpFile::Document) {
        setPlainText(refusal(read.kind, path));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // The document already shown, unchanged, is not laid out again: only its start is shown.
    const bool shown = source().adjusted(QUrl::RemoveFragment) == url && m_document == url &&
                       m_html == read.html && m_pictures == read.pictures;
    prepare(url, read);
    if (shown) {
        if (source() != url) {
            setSource(url, QTextDocument::HtmlResource);
        }
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    } else if (source() == url) {
        reload();
    } else {
        setSource(url, QTextDocument::HtmlResource);
    }
}

void HelpBrowser::prepare(const QUrl& url, const HelpRead& read) {
    m_document = url.adjusted(QUrl::RemoveFragment);
    m_html = read.html;
    m_pictures = read.pictures;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource) {
        const QString path = helpResourcePath(m_document, name);
        if (name.adjusted(QUrl::RemoveFragment) == m_document) {
            return m_html;
        }
        // Another document of the help's folder, followed by a link.
        const HelpRead read =
            path.isEmpty() ? HelpRead{HelpFile::NotADocument, {}, {}, {}} : readHelpDocument(path);
        if (read.kind != HelpFile::Document) {
            return refusal(read.kind, name.toDisplayString()).toHtmlEscaped();
        }
        prepare(QUrl::fromLocalFile(path), read);
        return m_html;
    }
    // Only the pictures the rebuilt document kept, as they were read and checked for it, those
    // embedded in it too. Else something, so that the document does not go looking for the
    // file itself nor decode a data URL of its own accord: a picture of nothing, or no style
    // (the document keeps none).
    if (type == QTextDocument::ImageResource) {
        if (const auto picture = m_pictures.constFind(m_document.resolved(name).toString());
            picture != m_pictures.cend()) {
            return *picture;
        }
        QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QString();
}

}  // namespace tarnivel
