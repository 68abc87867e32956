/*
 * Edits the document's dimension list in place through one current line. Every action first gets a
 * valid index from CurrentIndex and does nothing when there is none. The name field is a copy:
 * StoreName writes it to the current dimension and ShowName reads it back, so a change of line
 * must store before it moves.
 */
#include "dialogs/DimensionsDialogCore.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <memory>

std::vector<std::string> DimensionsDialogCore::Lines() const {
    std::vector<std::string> lines;
    if (doc_ == nullptr) return lines;
    for (const auto& d : doc_->dimensions)
        lines.push_back(platform::Format("%s = %f (%f,%f,%f)", d->name.c_str(), double(d->measured.Length()),
                                         double(d->measured.x), double(d->measured.y), double(d->measured.z)));
    return lines;
}

int DimensionsDialogCore::CurrentIndex() const {
    if (doc_ == nullptr || doc_->dimensions.empty()) return -1;
    // Only the result is clamped, current_ keeps its value: with 3 dimensions and current_ at 5
    // this gives 2.
    return std::clamp(current_, 0, static_cast<int>(doc_->dimensions.size()) - 1);
}

// Without a current dimension the name field is left as it is, which is why Remove empties it
// first.
void DimensionsDialogCore::ShowName() {
    const int i = CurrentIndex();
    if (i >= 0) name = doc_->dimensions[static_cast<std::size_t>(i)]->name;
}

void DimensionsDialogCore::StoreName(const std::string& typedName) {
    name = typedName;
    const int i = CurrentIndex();
    if (i >= 0) doc_->dimensions[static_cast<std::size_t>(i)]->name = name;
}

void DimensionsDialogCore::Choose(int row, const std::string& typedName) {
    if (CurrentIndex() < 0 || row < 0 || static_cast<std::size_t>(row) >= doc_->dimensions.size()) return;
    // The typed name belongs to the old line, so it is stored before current_ moves to the new
    // one.
    StoreName(typedName);
    current_ = row;
    ShowName();
}

void DimensionsDialogCore::Apply(const std::string& typedName) {
    if (CurrentIndex() < 0) return;
    StoreName(typedName);
}

void DimensionsDialogCore::Add() {
    if (doc_ == nullptr) return;
    doc_->dimensions.push_back(std::make_unique<Dimension>());
    current_ = static_cast<int>(doc_->dimensions.size()) - 1;
    ShowName();
}

void DimensionsDialogCore::Remove() {
    const int i = CurrentIndex();
    if (i < 0) return;
    const std::string text =
        "Remove Dimension '" + doc_->dimensions[static_cast<std::size_t>(i)]->name + "'.\nAre you sure?";
    if (platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    doc_->dimensions.erase(doc_->dimensions.begin() + i);
    // The line that moves up into the gap becomes current, or the new last one: removing index 2
    // of 3 gives min(2, 1) = 1. An emptied list gives min(0, -1) = -1, raised to 0.
    current_ = std::max(0, std::min(i, static_cast<int>(doc_->dimensions.size()) - 1));
    name.clear();
    ShowName();
}

void DimensionsDialogCore::SetFrame(bool frameB) {
    const int i = CurrentIndex();
    if (i < 0) return;
    CKovDoc& doc = *doc_;
    const int k = doc.selectedObject;
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) {
        platform::GetHost().MessageBox(kNoSelectionText);
        return;
    }
    // The class name must match exactly, so an object of a class derived from the frame's is
    // refused too.
    if (doc.objects[static_cast<std::size_t>(k)]->GetRuntimeClass().name != "Frame") {
        platform::GetHost().MessageBox(kNotFrameText);
        return;
    }
    Dimension& d = *doc.dimensions[static_cast<std::size_t>(i)];
    (frameB ? d.objectB : d.objectA) = static_cast<std::uint16_t>(k);
    doc.UpdateDimensions();
}
