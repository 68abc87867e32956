#include "app/ui/DocTemplate.h"

#include "app/ui/CChildFrame.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"

#include <QApplication>
#include <QMdiArea>

namespace {

// Below this the area is not laid out yet (the main window not shown).
constexpr int kMinRoom = 100;
const QSize kFallbackRoom(800, 600);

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
    if (!factory_.makeDocument) return nullptr;  // this kind shows the documents of another
    ShellDocument* doc = factory_.makeDocument(*this);
    if (doc) documents_.emplace_back(doc);
    return doc;
}

bool DocTemplate::HasView(ShellDocument& doc) const {
    return factory_.makeView && (!factory_.canShow || factory_.canShow(doc));
}

ShellChildFrame* DocTemplate::CreateNewFrame(ShellDocument& doc, QMdiArea& area) {
    if (!HasView(doc)) return nullptr;
    ShellChildFrame* frame = kind_ == Kind::Model ? new CChildFrame(doc) : new ShellChildFrame(doc);
    frame->SetViewKind(kind_);
    // The frame joins the area before its view is made, so the view is born
    // inside the window it lives in (an OpenGL view keeps its context then).
    area.addSubWindow(frame);
    frame->setWidget(factory_.makeView(doc, frame));
    // The area sized the frame when it joined, for a title bar alone; a new
    // window gets three quarters of the area, as document windows do (the
    // size it keeps when it is shown maximised and later restored).
    QSize room = area.viewport()->size();
    if (room.width() < kMinRoom || room.height() < kMinRoom) room = kFallbackRoom;
    frame->resize(QSize(room.width() * 3 / 4, room.height() * 3 / 4).expandedTo(frame->minimumSizeHint()));
    doc.AddFrame(frame);
    frame->OnCreated();
    return frame;
}

void DocTemplate::InitialUpdateFrame(ShellChildFrame& frame, ShellDocument& doc) {
    doc.UpdateFrameCounts();
    if (factory_.initialUpdate && frame.GetView()) factory_.initialUpdate(frame.GetView());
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
