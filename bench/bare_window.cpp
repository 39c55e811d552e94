// The baseline for the start-up measurement: the least a Qt Widgets program of this kind does
// before its first dialog. A main window with a menu bar, about the size of the game's, shows
// and at once opens a modal dialog titled "Bare Dialog" with two line edits and two plain push
// buttons. The buttons are plain on purpose: a QDialogButtonBox's standard buttons look their
// icons up in the desktop's icon theme, which costs about a third of the start-up and depends on
// which themes the machine has, and the game's dialog has none.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&New Game"));
    game->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.resize(800, 580);
    window.move(0, 0);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        QDialog dialog(&window);
        dialog.setWindowTitle(QStringLiteral("Bare Dialog"));
        auto* form = new QFormLayout(&dialog);
        form->addRow(QStringLiteral("&First:"), new QLineEdit(&dialog));
        form->addRow(QStringLiteral("&Second:"), new QLineEdit(&dialog));
        auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        form->addRow(ok, cancel);
        dialog.exec();
    });
    return QApplication::exec();
}
