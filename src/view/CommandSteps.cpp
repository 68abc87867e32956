/*
 * Provides small steps for commands that act on a document, with messages going out through the
 * host. A selection is an index into doc.objects, and one outside the list counts as none. The
 * recovery folder is shared by all documents, and while it is empty RunPreActionStep does nothing.
 */
#include "view/CommandSteps.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"

#include <filesystem>
#include <system_error>

namespace {
std::string& Folder() {
    // Constructed on first use, so it is ready even if called during static initialisation.
    static std::string folder;
    return folder;
}
}  // namespace

void SetRecoveryFolder(const std::string& folder) { Folder() = folder; }
const std::string& RecoveryFolder() { return Folder(); }

std::string RecoveryCopyPath(const CKovDoc& doc) {
    std::string name = doc.GetTitle();
    // The cast keeps bytes from 0x80 up, as in UTF-8 titles, from comparing as negative; "a/b:c"
    // becomes "a_b_c".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (name.empty() || name == "." || name == "..") name = "model";
    // A title that names its file already ends in the extension.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".kov") != 0) name += ".kov";
    return (std::filesystem::path(Folder()) / name).string();
}

void RunPreActionStep(CKovDoc& doc) {
    if (Folder().empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    // An existing folder is no error, so the code is tested rather than the return value.
    if (ec) return;
    if (doc.WriteRecoveryCopy(RecoveryCopyPath(doc))) platform::GetHost().SetStatusText(kAutoSavedText);
}

bool RequireSelection(CKovDoc& doc) {
    const int k = doc.selectedObject;
    if (k >= 0 && static_cast<std::size_t>(k) < doc.objects.size()) return true;
    ShowWarning(kNoSelectionText, kObjectErrorCaption);
    return false;
}

void DeselectAndRedraw(CKovDoc& doc) {
    // Cleared before the redraw, so the views no longer find a selection when they paint.
    doc.selectedObject = -1;
    doc.Redraw(nullptr, 0, nullptr);
}

std::uint16_t SelectedGroup(const CKovDoc& doc) {
    const int k = doc.selectedObject;
    // Shows no warning, and 0 also stands for the root; a caller that must tell them apart uses
    // RequireSelection first.
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) return 0;
    return doc.objects[static_cast<std::size_t>(k)]->parentGroup;
}

void ShowWarning(const char* text, const char* caption) {
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok, platform::Icon::Warning);
}

bool AskReally(const char* text) {
    return platform::GetHost().MessageBox(text, kReallyCaption, platform::Buttons::YesNo, platform::Icon::Error) ==
           platform::Answer::Yes;
}
