/*
 * Lays out a small fixed dialog in its constructor: a logo, a bold product line and one OK button
 * wired to accept, inside the frame and closing rules that FixedDialog supplies.
 */
#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <climits>

#include "ui/board/looks.h"
#include "ui/board/picture_boxes.h"

namespace tarnivel {

QString productLine(int pointerBits) {
    // Any width other than 64 gets the 32-bit text. Where a pointer takes 8 bytes of 8 bits, the
    // constructor passes 8 * 8 = 64.
    return pointerBits == 64 ? AboutBox::tr("Tarnivel 1.0  (64-bit version)")
                             : AboutBox::tr("Tarnivel 1.0  (32-bit version)");
}

AboutBox::AboutBox(QWidget* parent, const QPixmap& logo)
    : FixedDialog(parent, QStringLiteral("frmAbout"), tr("About Tarnivel"), QSize(425, 265),
                  systemWindowColour(), Closing::OnlyByOk) {
    auto* image = new PictureBox(this, false);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(40, 40, 39, 39);
    image->setPicture(&logo);

    QLabel* line = plainLabel(this, QStringLiteral("Label1"), productLine(CHAR_BIT * sizeof(void*)),
                              uiFont(kMediumPoints, true), systemWindowTextColour());
    line->move(120, 32);
    line->adjustSize();

    auto* ok = new FocusRingButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setFont(uiFont(kMediumPoints));
    ok->setGeometry(176, 208, 81, 33);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tarnivel
