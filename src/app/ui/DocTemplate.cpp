#include "app/ui/DocTemplate.h"

#include "app/ui/CChildFrame.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"
#include "motion_tools/ui/GraphView.h"
#include "view/ui/CKovView.h"

#include <QApplication>
#include <QMdiArea>

namespace {

// The view of a model window.
QWidget* MakeModelView(CKovDoc* doc, QWidget* parent) { return new CKovView(doc, parent); }

// Restores the cursor however the scope is left.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

DocTemplate::DocTemplate(Kind kind, std::string docString)
    : kind_(kind), docString_(std::move(docString)), untitled_(GetDocStringField(docString_, DocStringIndex::DocName)) {}

DocTemplate::~DocTemplate() {
    std::vector<QPointer<ShellDocument>> docs = std::move(documents_);
    for (QPointer<ShellDocument>& doc : docs) delete doc.data();
}

std::string DocTemplate::FilterText() const { return GetDocString(DocStringIndex::FilterName); }

bool DocTemplate::MatchesFile(const std::string& path) const {
    return HasExtension(path, GetDocString(DocStringIndex::FilterExt));
}

void DocTemplate::RemoveDocument(ShellDocument* doc) {
    std::erase_if(documents_, [doc](const QPointer<ShellDocument>& d) { return d.isNull() || d.data() == doc; });
}

ShellDocument* DocTemplate::CreateNewDocument() {
    ShellDocument* doc = nullptr;
    switch (kind_) {
        case Kind::Model: doc = new ModelDocument(*this); break;
        case Kind::Control: doc = new CPadDoc(*this); break;
        case Kind::JointGraph: return nullptr;  // graphs show an open model
    }
    documents_.emplace_back(doc);
    return doc;
}

QWidget* DocTemplate::CreateView(ShellDocument& doc, QWidget* parent) {
    switch (kind_) {
        case Kind::Model:
            return doc.ModelDoc() ? MakeModelView(doc.ModelDoc(), parent) : nullptr;
        case Kind::Control: {
            auto* pad = dynamic_cast<CPadDoc*>(&doc);
            return pad ? new CPadView(*pad, parent) : nullptr;
        }
        case Kind::JointGraph:
            return doc.ModelDoc() ? new GraphView(*doc.ModelDoc(), parent) : nullptr;
    }
    return nullptr;
}

bool DocTemplate::HasView(const ShellDocument& doc) const {
    switch (kind_) {
        case Kind::Model: return const_cast<ShellDocument&>(doc).ModelDoc() != nullptr;
        case Kind::Control: return dynamic_cast<const CPadDoc*>(&doc) != nullptr;
        case Kind::JointGraph: return const_cast<ShellDocument&>(doc).ModelDoc() != nullptr;
    }
    return false;
}

ShellChildFrame* DocTemplate::CreateNewFrame(ShellDocument& doc, QMdiArea& area) {
    if (!HasView(doc)) return nullptr;
    ShellChildFrame* frame = kind_ == Kind::Model ? new CChildFrame(doc) : new ShellChildFrame(doc);
    frame->SetViewKind(kind_);
    // The frame joins the area before its view is made, so the view is born
    // inside the window it lives in (an OpenGL view keeps its context then).
    area.addSubWindow(frame);
    frame->setWidget(CreateView(doc, frame));
    doc.AddFrame(frame);
    frame->OnCreated();
    return frame;
}

void DocTemplate::InitialUpdateFrame(ShellChildFrame& frame, ShellDocument& doc) {
    doc.UpdateFrameCounts();
    if (auto* view = dynamic_cast<CKovView*>(frame.GetView())) view->OnInitialUpdate();
    if (auto* graph = dynamic_cast<GraphView*>(frame.GetView())) graph->OnInitialUpdate();
    if (!frame.isVisible()) frame.ShowInitially();
    if (QWidget* view = frame.GetView()) view->setFocus();
    if (QMdiArea* area = frame.mdiArea()) area->setActiveSubWindow(&frame);
}

ShellDocument* DocTemplate::OpenDocumentFile(const std::string& path, QMdiArea& area) {
    ShellDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    ShellChildFrame* frame = CreateNewFrame(*doc, area);
    if (!frame) {
        delete doc;
        return nullptr;
    }
    bool ok = false;
    if (path.empty()) {
        doc->SetTitle(untitled_.NextTitle());
        ok = doc->OnNewDocument();
        if (ok) untitled_.Advance();
    } else {
        WaitCursor wait;
        ok = doc->OnOpenDocument(path);
        if (ok) doc->SetPathName(path);
    }
    if (!ok) {
        delete doc;  // its frame goes with it
        return nullptr;
    }
    InitialUpdateFrame(*frame, *doc);
    return doc;
}
