// Where the keyboard goes when one of the program's windows closes while it has the keyboard.
#pragma once

class QWidget;

namespace tarnivel {

// From now on, where no window manager hands the keyboard on, a window of the program that
// closes hands it, a moment later, to the window the toolkit takes for active, else to the modal
// dialog still open, else to the window it belonged to, else to the main window `home`. Without
// this the keyboard would go to the root window, lost until a click (a message box answered
// over a file dialog, a dialog closed). A later call names another main window. @pre a QApplication
// exists.
void keepTheKeyboardWhenWindowsClose(QWidget& home);

}  // namespace tarnivel
