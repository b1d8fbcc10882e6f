// The floor under the program's start-up: a program linked to the shared
// libraries the estimating program loads at its start, which does nothing
// of its own. Started by bench_startup_bench beside the program, it says when its
// main() began and, with VARNEL_FLOOR_WINDOW set, when a plain window with
// a menu bar and a line of Japanese text was up (the events of its showing
// handled), in the same words as the program.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

// Keeps the libraries the program needs in the list of needed libraries
// (the linker drops a library nothing refers to).
void startupFloorUsesTheProgramsLibraries();

int main(int argc, char** argv) {
    const long long mainAt = monotonicNs();
    if (std::getenv("VARNEL_FLOOR_WINDOW") == nullptr) {
        std::printf("main %lld shown %lld menu 1\n", mainAt, mainAt);
        return 0;
    }
    startupFloorUsesTheProgramsLibraries();
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("ﾃﾞｰﾀ処理(&A)"))->addAction(QStringLiteral("データ領域変更(&R)"));
    layout->setMenuBar(bar);
    layout->addWidget(new QLabel(QStringLiteral("データ領域：")));
    window.show();
    QTimer::singleShot(0, [mainAt] {
        std::printf("main %lld shown %lld menu 1\n", mainAt, monotonicNs());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
