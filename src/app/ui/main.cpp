// Armivo's entry point: checks for a display, creates the application with
// locale-free number text, installs the desktop host and shows the main window.
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

bool HasDisplay() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName) return true;  // offscreen, vnc, ... chosen explicitly
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "armivo: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Start Armivo from a desktop session, or under xvfb-run for a virtual one.\n");
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Armivo");

    platform::QtHost host;
    platform::SetHost(&host);

    QMainWindow window;
    window.setWindowTitle("Armivo");
    window.resize(1024, 720);
    host.SetStatusBar(window.statusBar());
    window.statusBar()->showMessage("Ready");
    window.show();
    int rc = app.exec();
    platform::SetHost(nullptr);
    return rc;
}
