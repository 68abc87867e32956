// Armivo's entry point: checks for a display, creates the application with
// locale-free number text, installs the desktop host, and hands over to the
// application object's start-up and the event loop.
#include "app/ui/CKovApp.h"
#include "app/ui/DocumentKinds.h"
#include "control/Language.h"
#include "links/ui/PeerSockets.h"
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
    // Every model's robot listens for the controller-link peer, and has its
    // own control-program interpreter, from here on.
    PeerSockets::Install();
    Language::Install();

    // The arguments Qt left after taking its own.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

    int rc = 0;
    {
        CKovApp theApp;
        RegisterDocumentKinds(theApp);
        if (theApp.InitInstance(arguments)) rc = app.exec();
        theApp.ExitInstance();
    }
    platform::SetHost(nullptr);
    return rc;
}
