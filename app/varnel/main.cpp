// The estimating program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("積算"));
    window.setWindowTitle(QStringLiteral("積算"));
    window.resize(480, 240);
    window.show();
    return app.exec();
}
