/*
 * Keeps a document's frames, path, title and saving in step, leaving storage of the contents to
 * the derived kind through virtual calls. Frames enter through AddFrame and are held by guarded
 * pointers, so one destroyed elsewhere drops out by itself. A save runs from SaveModified to
 * DoFileSave to DoSave, which may ask for a name, and a successful one feeds the new path back
 * through SetPathName into the title and frame numbers. ModelDocument forwards storage to its
 * CKovDoc and must destroy its frames before that object goes.
 */
#include "app/ui/ShellDocument.h"

#include "app/DocumentTitles.h"
#include "app/RecentFileList.h"
#include "app/ui/CKovApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/ShellChildFrame.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// The Save As dialog of a document kind; "" when cancelled.
std::string PromptSaveFileName(const std::string& initial, const DocTemplate& docTemplate) {
    CKovApp* app = CKovApp::Instance();
    QFileDialog dialog(app ? app->MainFrame() : nullptr, "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    std::string filter = docTemplate.FilterText();
    if (!filter.empty()) filters << QString::fromStdString(filter);
    filters << "All Files (*)";
    dialog.setNameFilters(filters);
    std::string ext = docTemplate.GetDocString(DocStringIndex::FilterExt);
    // Qt wants the suffix without its dot, so ".abc" becomes "abc"; the size test skips an empty
    // extension and a lone dot.
    if (ext.size() > 1) dialog.setDefaultSuffix(QString::fromStdString(ext.substr(1)));
    if (!initial.empty()) dialog.selectFile(QString::fromStdString(initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

// ---------------------------------------------------------------- ShellDocument

ShellDocument::ShellDocument(DocTemplate& docTemplate) : template_(docTemplate) {}

// Frames go before the document leaves its template. For a ModelDocument the list is already empty
// here, because its own destructor runs first.
ShellDocument::~ShellDocument() {
    CloseFramesNow();
    template_.RemoveDocument(this);
}

void ShellDocument::CloseFramesNow() {
    // Taken out first: a frame that goes leaves the list itself.
    std::vector<QPointer<ShellChildFrame>> frames = std::move(frames_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. The destroyed
    // handler from AddFrame then works on this empty list and not on the one being looped over.
    frames_.clear();
    for (QPointer<ShellChildFrame>& frame : frames) delete frame.data();
}

void ShellDocument::OnCloseDocument() { CloseFrames(); }

void ShellDocument::SetPathName(const std::string& path, bool addToRecent) {
    const std::string full = RecentFileList::Normalise(path);
    // The path is stored before the title is set, since SetTitle in a model document also
    // renumbers the frames and refreshes the main window's title.
    StorePath(full);
    SetTitle(TitleFromPath(full));
    if (addToRecent) {
        if (CKovApp* app = CKovApp::Instance()) app->AddToRecentFileList(full);
    }
}

void ShellDocument::AddFrame(ShellChildFrame* frame) {
    frames_.emplace_back(frame);
    // Qt clears guarded pointers before it emits destroyed, so the dead frame is found as a null
    // entry. Passing this as context drops the connection when the document goes first.
    connect(frame, &QObject::destroyed, this, [this] {
        std::erase_if(frames_, [](const QPointer<ShellChildFrame>& f) { return f.isNull(); });
    });
}

std::vector<ShellChildFrame*> ShellDocument::Frames() const {
    std::vector<ShellChildFrame*> live;
    for (const QPointer<ShellChildFrame>& frame : frames_) {
        if (frame && !frame->IsClosing()) live.push_back(frame.data());
    }
    return live;
}

// Marking a frame takes it out of Frames() at once, so a second call finds nothing to do. Deletion
// waits for the event loop because the close may have been started from within the frame itself.
void ShellDocument::CloseFrames() {
    for (ShellChildFrame* frame : Frames()) {
        frame->MarkClosing();
        frame->hide();
        frame->deleteLater();
    }
}

// Numbers are matched to frames by position, so closing a frame can change the numbers of those
// after it.
void ShellDocument::UpdateFrameCounts() {
    std::vector<ShellChildFrame*> frames = Frames();
    std::vector<int> numbers = FrameNumbers(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->SetWindowNumber(numbers[i]);
    if (CKovApp* app = CKovApp::Instance()) {
        if (CMainFrame* main = app->MainFrame()) main->OnUpdateFrameTitle();
    }
}

bool ShellDocument::SaveModified() {
    if (!IsModified()) return true;
    std::string name = GetTitle();
    if (name.empty()) name = GetPathName();
    platform::Answer answer = platform::GetHost().MessageBox("Save changes to " + name + "?", platform::kAppTitle,
                                                             platform::Buttons::YesNoCancel, platform::Icon::Question);
    switch (answer) {
        case platform::Answer::Yes: return DoFileSave();
        case platform::Answer::No: return true;
        // Cancel and any other answer stop the caller from going on.
        default: return false;
    }
}

bool ShellDocument::DoFileSave() {
    const std::string path = GetPathName();
    QFileInfo info(QString::fromStdString(path));
    // An existing file that can't be written also leads to Save As. A path whose file has
    // disappeared is saved to directly, which creates it again.
    if (path.empty() || (info.exists() && !info.isWritable())) return DoSave({}, true);
    return DoSave(path, true);
}

bool ShellDocument::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        std::string initial = GetPathName();
        if (initial.empty()) {
            initial = GetTitle();
            std::string ext = template_.GetDocString(DocStringIndex::FilterExt);
            // An untitled document is offered its title plus the kind's extension: "Velmor1" with
            // ".abc" gives "Velmor1.abc", while a title that already has it stays as it is.
            if (!initial.empty() && !ext.empty() && !HasExtension(initial, ext)) initial += ext;
        }
        target = PromptSaveFileName(initial, template_);
        if (target.empty()) return false;
    }
    // The path changes only after a successful write, so a failed save leaves the document tied to
    // its old file. With replace false the document keeps its path and a copy is written.
    if (!OnSaveDocument(target)) return false;
    if (replace) SetPathName(target);
    return true;
}

// ---------------------------------------------------------------- ModelDocument

ModelDocument::ModelDocument(DocTemplate& docTemplate)
    : ShellDocument(docTemplate), doc_(std::make_unique<CKovDoc>()) {}

ModelDocument::~ModelDocument() {
    // The views know the model: they go first.
    CloseFramesNow();
}

std::string ModelDocument::GetTitle() const { return doc_->GetTitle(); }

void ModelDocument::SetTitle(const std::string& title) {
    doc_->SetTitle(title);
    UpdateFrameCounts();
}

std::string ModelDocument::GetPathName() const { return doc_->GetPathName(); }

bool ModelDocument::IsModified() const { return doc_->IsModified(); }

void ModelDocument::SetModifiedFlag(bool modified) { doc_->SetModifiedFlag(modified); }

bool ModelDocument::OnNewDocument() { return doc_->OnNewDocument(); }

bool ModelDocument::OnOpenDocument(const std::string& path) { return doc_->OnOpenDocument(path); }

bool ModelDocument::OnSaveDocument(const std::string& path) { return doc_->OnSaveDocument(path); }

void ModelDocument::OnCloseDocument() {
    // The model closes its frames (through the application's services) and
    // lets go of its contents.
    doc_->OnCloseDocument();
    // Frames the model has already marked as closing are skipped, so this takes only those still
    // open.
    CloseFrames();
}

void ModelDocument::StorePath(const std::string& path) { doc_->SetPathName(path); }
