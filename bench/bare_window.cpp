// The baseline for the start-up measurement: the least a Qt Widgets program of this kind does
// before its first dialog. A main window with a menu bar, about the size of the game's, shows
// and at once opens a modal dialog titled "Bare Dialog" with two line edits and two buttons.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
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
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        dialog.exec();
    });
    return QApplication::exec();
}
