// What the program's dialogs have in common: a fixed client area, a title bar without a close
// box, centring on the screen, and running modally over the main window.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tarnivel {

// Gives `dialog` the program's dialog frame and modality: modal to its parent window only, so
// that a window of the program beside it (the help) stays usable; a frame of border and title
// alone, with no window menu, minimise, maximise or icon, asked of the window manager as it is
// shown; should a window manager minimise it all the same, the dialog and its parent window
// restored at once, for a minimised dialog would leave the program out of reach; and, should
// another X client destroy its window, the dialog ended as cancelled (rejected).
void wearDialogFrame(QDialog& dialog);

// Lends `action` to every dialog of `owner`'s, the toolkit's own (file dialogs, message boxes)
// and the dialogs' own dialogs among them, as each is shown: its shortcut then works there too,
// as the blocked `owner` cannot take it (the help's F1). Both must outlive the lending.
void lendToDialogs(QWidget& owner, QAction& action);

// Centres `dialog` on the screen, frame included. The frame is the one the window manager says it
// will draw; when it says nothing, it is taken to be as thick as `frameLike`'s. @pre `dialog` is
// not yet shown (it may be inside its show event).
void centreWithFrame(QDialog& dialog, const QWidget& frameLike);

// A modal Yes/No question in the dialogs' frame, centred as they are once it has taken its size,
// as it is shown.
class QuestionBox final : public QMessageBox {
public:
    // Asks `text` under the title `caption`, Yes the default; frames as thick as `frameLike`'s
    // are assumed when the window manager says nothing. `frameLike` must outlive the box.
    QuestionBox(QWidget* parent, const QString& caption, const QString& text,
                const QWidget& frameLike);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const QWidget& m_frameLike;
};

// A dialog button that shows the keyboard's focus: once the focus has moved by the keyboard in
// its window, a dotted ring inside the focused button (the style alone draws a default button
// the same focused or not). Without the keyboard's focus it looks as any push button.
class FocusRingButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FixedDialog : public QDialog {
public:
    // How the dialog closes other than by its buttons.
    enum class Closing {
        // Esc and a close from the window manager cancel.
        EscapeCancels,
        // The dialog only tells something: Esc and a close from the window manager act as OK.
        OnlyByOk,
    };

    // A dialog titled `caption` whose client area is `clientSize` pixels, filled with
    // `background`. The frame has a title but no close box, system menu, minimise or maximise
    // button, and cannot be resized.
    FixedDialog(QWidget* parent, const QString& objectName, const QString& caption,
                const QSize& clientSize, const QColor& background, Closing closing);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Closing m_closing;
};

}  // namespace tarnivel
