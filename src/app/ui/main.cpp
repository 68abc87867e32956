// Armivo's entry point: checks for a display, creates the application with
// locale-free number text, installs the desktop host, and hands over to the
// application object's start-up and the event loop.
#include "app/ui/CKovApp.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/ShellDocument.h"
#include "control/Language.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"
#include "links/ui/PeerSockets.h"
#include "motion_tools/ui/GraphView.h"
#include "platform/qt/QtHost.h"
#include "view/ui/CKovView.h"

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

// The document kinds and the windows that show them: a model in a model
// view, a program text in the editor, and a model's joint graph.
void RegisterDocumentKinds(CKovApp& app) {
    const auto isModel = [](ShellDocument& doc) { return doc.ModelDoc() != nullptr; };
    app.ModelTemplate().Register({
        [](DocTemplate& t) -> ShellDocument* { return new ModelDocument(t); },
        isModel,
        [](ShellDocument& doc, QWidget* parent) -> QWidget* { return new CKovView(doc.ModelDoc(), parent); },
        [](QWidget* view) { static_cast<CKovView*>(view)->OnInitialUpdate(); },
    });
    app.ControlTemplate().Register({
        [](DocTemplate& t) -> ShellDocument* { return new CPadDoc(t); },
        [](ShellDocument& doc) { return dynamic_cast<CPadDoc*>(&doc) != nullptr; },
        [](ShellDocument& doc, QWidget* parent) -> QWidget* { return new CPadView(static_cast<CPadDoc&>(doc), parent); },
        nullptr,
    });
    app.JointGraphTemplate().Register({
        nullptr,  // a graph shows an open model
        isModel,
        [](ShellDocument& doc, QWidget* parent) -> QWidget* { return new GraphView(*doc.ModelDoc(), parent); },
        [](QWidget* view) { static_cast<GraphView*>(view)->OnInitialUpdate(); },
    });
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
