// frmAbout: the logo and the product line.
#pragma once

#include <QString>

#include "ui/dialogs/dialog_frame.h"

class QPixmap;

namespace tarnivel {

// The product line for a build whose pointers are `pointerBits` wide (32 or 64): "Tarnivel 1.0",
// two spaces, then the build's word size in parentheses.
QString productLine(int pointerBits);

class AboutBox : public FixedDialog {
    Q_OBJECT

public:
    // `logo` is the About logo as the screen shows it; it must outlive the box.
    AboutBox(QWidget* parent, const QPixmap& logo);
};

}  // namespace tarnivel
