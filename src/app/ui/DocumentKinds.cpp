#include "app/ui/DocumentKinds.h"

#include "app/ui/CKovApp.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/ShellDocument.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"
#include "motion_tools/ui/GraphView.h"
#include "view/ui/CKovView.h"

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
