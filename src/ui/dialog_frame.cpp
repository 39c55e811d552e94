/*
 * Sets up a modal dialog of fixed size, centres it with an allowance for its frame, and runs it.
 * The closing mode chosen at construction decides later whether Esc and close events reach
 * QDialog's own handling, which cancels.
 */
#include "ui/dialog_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/looks.h"

namespace tarnivel {

FixedDialog::FixedDialog(QWidget* parent, const QString& objectName, const QString& caption,
                         const QSize& clientSize, const QColor& background, Closing closing)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_closing(closing) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    setSizeGripEnabled(false);
    fillBackground(*this, background);
}

int FixedDialog::runCentred(const QWidget& frameLike) {
    // The dialog's own frame is known only once the window manager has framed it; the main
    // window's frame is known already and is as thick.
    const QSize frameMargins = frameLike.isWindow() && frameLike.isVisible()
                                   ? frameLike.frameGeometry().size() - frameLike.size()
                                   : QSize(0, 0);
    centreOnScreen(*this, size() + frameMargins);
    return exec();
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (m_closing == Closing::OnlyByOk && event->key() == Qt::Key_Escape &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    // accept() makes exec() return Accepted, where the base class would reject. A dialog already
    // hidden has no answer left to give and takes the base path.
    if (m_closing == Closing::OnlyByOk && isVisible()) {
        accept();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace tarnivel
