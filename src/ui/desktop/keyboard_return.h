// Where the keyboard goes when one of the program's windows closes while it has the keyboard.
#pragma once

class QWidget;

namespace tarnivel {

// From now on, a window of the program that closes with the keyboard hands it on: to the modal
// dialog still open, else to the window it belonged to, else to the main window `home`, when
// nothing else has taken it a moment later. A window manager does this itself; without one the
// keyboard would go to the root window, lost until a click (a message box answered over a file
// dialog, a dialog closed). A later call names another main window. @pre a QApplication exists.
void keepTheKeyboardWhenWindowsClose(QWidget& home);

}  // namespace tarnivel
