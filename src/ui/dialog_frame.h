// What the program's dialogs have in common: a fixed client area, a title bar without a close
// box, centring on the screen, and running modally over the main window.
#pragma once

#include <QDialog>

namespace tarnivel {

class FixedDialog : public QDialog {
public:
    // How the dialog closes other than by its buttons.
    enum class Closing {
        // Esc and a close from the window manager cancel.
        EscapeCancels,
        // Only OK closes: Esc does nothing, and a close from the window manager acts as OK.
        OnlyByOk,
    };

    // A dialog titled `caption` whose client area is `clientSize` pixels, filled with
    // `background`. The frame has a title but no close box, system menu, minimise or maximise
    // button, and cannot be resized.
    FixedDialog(QWidget* parent, const QString& objectName, const QString& caption,
                const QSize& clientSize, const QColor& background, Closing closing);

    // Centres the dialog on the screen, frame included, shows it modally and returns its result
    // once it has closed. The frame of a dialog is taken to be as thick as `frameLike`'s.
    int runCentred(const QWidget& frameLike);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Closing m_closing;
};

}  // namespace tarnivel
