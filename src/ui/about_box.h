// frmAbout: the logo and the product line.
#pragma once

#include "ui/dialog_frame.h"

class QPixmap;

namespace tarnivel {

class AboutBox : public FixedDialog {
    Q_OBJECT

public:
    // `logo` is the About logo as the screen shows it; it must outlive the box.
    AboutBox(QWidget* parent, const QPixmap& logo);
};

}  // namespace tarnivel
