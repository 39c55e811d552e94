/*
 * Describes the help window to assistive technology through a factory that Qt asks for accessible
 * interfaces. The factory answers for the viewer itself and for its text browser's viewport, which
 * becomes a page with one child element per picture or link. The page scans the document when it
 * is first queried and keeps the elements until the document changes. Elements hold only their
 * text range and address, and go back through the page to the browser for their place on screen or
 * to follow a link.
 */
#include "ui/help/help_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <vector>

#include "ui/help/help.h"

namespace tarnivel {

namespace {

// A picture or a link of the document, where it stands in the text.
struct PageItem {
    bool link = false;
    QString name;
    QString href;
    // Counted in characters from the start of the whole document, not of the block, so rect() can
    // hand it straight to a text cursor.
    int position = 0;
    int length = 0;
};

// The pictures and links of `document`, in reading order; neighbouring fragments of one link
// make one link.
std::vector<PageItem> pageItems(const QTextDocument& document) {
    std::vector<PageItem> items;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Tested before the anchor, so a picture inside a link is listed as a picture.
            if (format.isImageFormat()) {
                items.push_back({false,
                                 format.stringProperty(QTextFormat::ImageAltText),
                                 {},
                                 fragment.position(),
                                 fragment.length()});
            } else if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                // A fragment has a single format, so a link with a bold word arrives in pieces.
                // Pieces at 10 (length 4) and 14 (length 5) with the same address touch, as 10 + 4
                // = 14, and become one item of length 9. Two links to one address with text
                // between them do not touch and stay separate. Anchors without an address, which
                // are mere jump targets, never get here.
                if (!items.empty() && items.back().link &&
                    items.back().href == format.anchorHref() &&
                    items.back().position + items.back().length == fragment.position()) {
                    items.back().name += fragment.text();
                    items.back().length += fragment.length();
                } else {
                    items.push_back({true, fragment.text(), format.anchorHref(),
                                     fragment.position(), fragment.length()});
                }
            }
        }
    }
    return items;
}

class HelpPage;

// One picture or link of the page; it has no widget of its own, and the page owns it.
class PageElement final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageElement(HelpPage* page, PageItem item) : m_page(page), m_item(std::move(item)) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return m_item.name.trimmed();
        }
        if (t == QAccessible::Value && m_item.link) {
            return m_item.href;
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        return m_item.link ? QAccessible::Link : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.linked = m_item.link;
        return state;
    }
    // Only links offer the action interface, so a picture is never presented as something to
    // press.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && m_item.link) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const PageItem& item() const { return m_item; }

private:
    // Not owned. The page deletes its elements in clear(), which its destructor also calls, so
    // this pointer outlives their use of it.
    HelpPage* m_page;
    PageItem m_item;
};

// The browser's page (its viewport): its children are the document's pictures and links, built
// afresh whenever the document changes.
class HelpPage final : public QAccessibleWidget {
public:
    explicit HelpPage(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}
    ~HelpPage() override { clear(); }

    // Like the other child queries, this goes through elements() and may rebuild the list, so a
    // child pointer obtained earlier must not be kept across a change of document.
    int childCount() const override { return static_cast<int>(elements().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto& list = elements();
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto& list = elements();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Takes screen coordinates, as rect() returns them. Where two rectangles overlap, the first in
    // reading order wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (PageElement* element : elements()) {
            if (element->rect().contains(x, y)) {
                return element;
            }
        }
        return nullptr;
    }

    // The cast holds because helpRoles() creates a HelpPage only for a viewport whose parent is a
    // QTextBrowser.
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()->parentWidget()); }

private:
    // Returns the cached elements, rebuilding them first if the document object, its revision or
    // the browser's source differs from the last scan. The null m_document makes the first call
    // always build. The cache is mutable because the accessibility queries that fill it are const.
    const std::vector<PageElement*>& elements() const {
        const QTextDocument* document = browser()->document();
        if (document != m_document || document->revision() != m_revision ||
            browser()->source() != m_source) {
            clear();
            for (PageItem& item : pageItems(*document)) {
                auto* element = new PageElement(const_cast<HelpPage*>(this), std::move(item));
                // An element has no QObject for Qt to find it by, so it is registered explicitly.
                // From then on Qt's accessibility cache owns it, and the id is what clear() needs
                // to remove it.
                m_ids.push_back(QAccessible::registerAccessibleInterface(element));
                m_elements.push_back(element);
            }
            m_document = document;
            m_revision = document->revision();
            m_source = browser()->source();
        }
        return m_elements;
    }
    void clear() const {
        // Deleting by id destroys the element as well as its registration, so the pointers in
        // m_elements are just dropped; deleting them too would free them twice.
        for (const QAccessible::Id id : m_ids) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_ids.clear();
        m_elements.clear();
    }

    mutable std::vector<PageElement*> m_elements;
    mutable std::vector<QAccessible::Id> m_ids;
    mutable const QTextDocument* m_document = nullptr;
    mutable int m_revision = -1;
    mutable QUrl m_source;
};

bool PageElement::isValid() const {
    return m_page->isValid();
}

QWindow* PageElement::window() const {
    return m_page->window();
}

QAccessibleInterface* PageElement::parent() const {
    return m_page;
}

// Unites the cursor rectangles at the item's two ends, then moves the result from viewport to
// screen coordinates. With 1 by 16 cursors at x = 10 and x = 90 on one line, the result is 81 wide
// and 16 high.
QRect PageElement::rect() const {
    QTextBrowser* browser = m_page->browser();
    QTextCursor from(browser->document());
    from.setPosition(m_item.position);
    QTextCursor to(browser->document());
    to.setPosition(m_item.position + m_item.length);
    const QRect start = browser->cursorRect(from);
    const QRect end = browser->cursorRect(to);
    const QRect local = start.united(end);
    return QRect(browser->viewport()->mapToGlobal(local.topLeft()), local.size());
}

void PageElement::doAction(const QString& action) {
    if (action != pressAction() || !m_item.link) {
        return;
    }
    // As a click on the link: the browser follows it with its own checks.
    QTextBrowser* browser = m_page->browser();
    browser->setSource(browser->source().resolved(QUrl(m_item.href)));
}

// Qt tries an object's own class name first and then those of its base classes. Returning null
// leaves the object to other factories or to Qt's default.
QAccessibleInterface* helpRoles(const QString& className, QObject* object) {
    if (className == QLatin1String(HelpViewer::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // The viewport is a plain QWidget, a name far too common to decide by, so its parent, its role
    // in that parent and the enclosing window are checked as well.
    if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        auto* browser = qobject_cast<QTextBrowser*>(widget->parentWidget());
        if (browser != nullptr && browser->viewport() == widget &&
            qobject_cast<HelpViewer*>(browser->window()) != nullptr) {
            return new HelpPage(widget);
        }
    }
    return nullptr;
}

}  // namespace

void installHelpRoles() {
    // The initialiser of a local static runs on the first call only, so further viewers add no
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(helpRoles);
        return true;
    }();
    (void)installed;
}

}  // namespace tarnivel
