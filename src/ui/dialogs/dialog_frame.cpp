#include "ui/dialogs/dialog_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "ui/board/looks.h"
#include "ui/desktop/close_request.h"
#include "ui/desktop/window_manager.h"

namespace tarnivel {

namespace {

// Watches a dialog: its frame is asked for before each showing, a minimised dialog is brought
// back, a dialog whose window another client destroys ends as cancelled, so that the game goes on
// rather than waiting for good on a window that no longer exists, and while it is open, the
// keyboard given to the window it blocks (by a click there) goes back to the dialog, which is
// raised.
class DialogFrameKeeper : public QObject {
public:
    explicit DialogFrameKeeper(QDialog& dialog)
        : QObject(&dialog), m_dialog(dialog), m_loss(dialog, [this] {
              QTimer::singleShot(0, this, [this] {
                  if (m_dialog.isVisible()) {
                      m_dialog.reject();
                  }
              });
          }) {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_dialog) {
            if (event->type() == QEvent::Show) {
                // The native window exists now and is not yet mapped.
                askForFixedDialogFrame(m_dialog);
                if (QWidget* owner = ownerWindow(); owner != nullptr) {
                    owner->installEventFilter(this);
                }
            } else if (event->type() == QEvent::Hide) {
                if (QWidget* owner = ownerWindow(); owner != nullptr) {
                    owner->removeEventFilter(this);
                }
            } else if (event->type() == QEvent::WindowStateChange && m_dialog.isMinimized()) {
                // Restored once the window manager has finished minimising.
                QTimer::singleShot(0, this, [this] { restore(); });
            }
        } else if (event->type() == QEvent::WindowActivate && m_dialog.isVisible() &&
                   m_dialog.isModal()) {
            QTimer::singleShot(0, this, [this] { takeKeyboardBack(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* ownerWindow() const {
        return m_dialog.parentWidget() != nullptr ? m_dialog.parentWidget()->window() : nullptr;
    }

    void takeKeyboardBack() {
        if (m_dialog.isVisible()) {
            askToUnshade(m_dialog);
            m_dialog.raise();
            m_dialog.activateWindow();
        }
    }

    void restore() {
        if (!m_dialog.isVisible()) {
            return;
        }
        if (QWidget* owner = m_dialog.parentWidget(); owner != nullptr) {
            owner = owner->window();
            if (owner->isMinimized()) {
                owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            }
        }
        m_dialog.setWindowState(m_dialog.windowState() & ~Qt::WindowMinimized);
        // Rolled up, it would come back as a title bar alone.
        askToUnshade(m_dialog);
        m_dialog.raise();
        m_dialog.activateWindow();
    }

    QDialog& m_dialog;
    WindowLossWatch m_loss;
};

// Adds the lent action to each dialog of the owner's as it is shown.
class DialogLender final : public QObject {
public:
    DialogLender(QWidget& owner, QAction& action)
        : QObject(&owner), m_owner(owner), m_action(action) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
            auto* dialog = static_cast<QDialog*>(watched);
            if (belongsToOwner(*dialog) && !dialog->actions().contains(&m_action)) {
                dialog->addAction(&m_action);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether the owner is the dialog's parent, or its parent's, across windows.
    bool belongsToOwner(const QWidget& dialog) const {
        for (const QWidget* up = dialog.parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (up == &m_owner) {
                return true;
            }
        }
        return false;
    }

    QWidget& m_owner;
    QAction& m_action;
};

}  // namespace

void lendToDialogs(QWidget& owner, QAction& action) {
    new DialogLender(owner, action);
}

void wearDialogFrame(QDialog& dialog) {
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowIcon(QIcon());
    new DialogFrameKeeper(dialog);
}

FixedDialog::FixedDialog(QWidget* parent, const QString& objectName, const QString& caption,
                         const QSize& clientSize, const QColor& background, Closing closing)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_closing(closing) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    wearDialogFrame(*this);
    setSizeGripEnabled(false);
    fillBackground(*this, background);
}

void centreWithFrame(QDialog& dialog, const QWidget& frameLike) {
    // The window manager is asked for the frame it will draw around this window, which needs
    // the native window; until the dialog is shown, nothing else tells that frame.
    ensureNativeWindow(dialog);
    std::optional<QMargins> frame = frameExtentsBeforeShowing(dialog);
    if (!frame) {
        const QRect inner = frameLike.geometry();
        const QRect outer = frameLike.frameGeometry();
        frame = frameLike.isWindow() && frameLike.isVisible()
                    ? QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                               outer.right() - inner.right(), outer.bottom() - inner.bottom())
                    : QMargins();
    }
    centreOnScreen(dialog, *frame);
}

QuestionBox::QuestionBox(QWidget* parent, const QString& caption, const QString& text,
                         const QWidget& frameLike)
    : QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent),
      m_frameLike(frameLike) {
    setTextFormat(Qt::PlainText);
    setDefaultButton(QMessageBox::Yes);
    wearDialogFrame(*this);
}

void QuestionBox::showEvent(QShowEvent* event) {
    // The message box takes its size here; its window is mapped only after this.
    QMessageBox::showEvent(event);
    centreWithFrame(*this, m_frameLike);
}

void FocusRingButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (m_closing == Closing::OnlyByOk && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        // QDialog would reject; a dialog that only tells something closes as its OK does.
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    if (m_closing == Closing::OnlyByOk && isVisible()) {
        accept();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace tarnivel
