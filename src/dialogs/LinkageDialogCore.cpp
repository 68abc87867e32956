/*
 * Edits the document's linkages through one current row. Actions find their linkage through
 * CurrentIndex, which returns -1 when there is nothing to edit, and finish with ShowLinkage, which
 * rebuilds the three field texts from the document. Choose and Apply write the typed name back
 * first. Detach clears the document pointer, after which CurrentIndex gives -1 and the edits do
 * nothing.
 */
#include "dialogs/LinkageDialogCore.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <memory>

std::vector<std::string> LinkageDialogCore::Lines() const {
    std::vector<std::string> lines;
    if (doc_ == nullptr) return lines;
    for (const auto& l : doc_->linkages)
        lines.push_back(platform::Format("%s  Group %d to %d", l->name.c_str(), int(l->groupA), int(l->groupB)));
    return lines;
}

int LinkageDialogCore::CurrentIndex() const {
    if (doc_ == nullptr || doc_->linkages.empty()) return -1;
    // The stored row may be stale if the list shrank: row 5 of 3 linkages gives 2. The empty list
    // is handled above because std::clamp needs its upper bound, here size - 1, not to lie below
    // 0.
    return std::clamp(current_, 0, static_cast<int>(doc_->linkages.size()) - 1);
}

void LinkageDialogCore::ShowLinkage() {
    const int i = CurrentIndex();
    if (i < 0) {
        name = beginText = endText = " ";
        return;
    }
    const Linkage& l = *doc_->linkages[static_cast<std::size_t>(i)];
    name = l.name;
    beginText = platform::Format("%d", int(l.groupA));
    endText = platform::Format("%d", int(l.groupB));
}

void LinkageDialogCore::StoreName(const std::string& typedName) {
    const int i = CurrentIndex();
    if (i < 0) return;
    name = typedName;
    doc_->linkages[static_cast<std::size_t>(i)]->name = name;
}

void LinkageDialogCore::Choose(int row, const std::string& typedName) {
    // The name must be stored before current_ moves, or it would rename the newly chosen linkage.
    // A row outside the list keeps the current one.
    StoreName(typedName);
    if (doc_ != nullptr && row >= 0 && static_cast<std::size_t>(row) < doc_->linkages.size()) current_ = row;
    ShowLinkage();
}

void LinkageDialogCore::Apply(const std::string& typedName) {
    StoreName(typedName);
    ShowLinkage();
}

void LinkageDialogCore::Add() {
    if (doc_ == nullptr) return;
    doc_->linkages.push_back(std::make_unique<Linkage>());
    // The new linkage is last in the list and becomes the current one.
    current_ = static_cast<int>(doc_->linkages.size()) - 1;
    ShowLinkage();
}

void LinkageDialogCore::Remove() {
    const int i = CurrentIndex();
    if (i < 0) return;
    const std::string text = "Remove Linkage '" + doc_->linkages[static_cast<std::size_t>(i)]->name + "'.\nAre you sure?";
    if (platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    doc_->linkages.erase(doc_->linkages.begin() + i);
    // The row after the removed one moves up into its place. Removing row 2 of 3 selects row 1;
    // removing the sole linkage leaves 0, which CurrentIndex reports as -1 for the empty list.
    current_ = std::max(0, std::min(i, static_cast<int>(doc_->linkages.size()) - 1));
    ShowLinkage();
}

// Needs a document: it reads doc_ unchecked, and SetEnd calls it after CurrentIndex has ruled out
// a null one. Group 0 means the object is not grouped, so a returned group is non-zero.
int LinkageDialogCore::SelectedGroup() const {
    platform::Host& host = platform::GetHost();
    const int k = doc_->selectedObject;
    if (k < 0 || static_cast<std::size_t>(k) >= doc_->objects.size()) {
        host.MessageBox(std::string("No Group Selected!") + "\nPlease select a group first.");
        return -1;
    }
    const int g = doc_->objects[static_cast<std::size_t>(k)]->parentGroup;
    if (g == 0) {
        host.MessageBox(std::string("The selected object is not grouped.") + "\nPlease select a grouped object.");
        return -1;
    }
    return g;
}

void LinkageDialogCore::SetEnd(bool end) {
    const int i = CurrentIndex();
    if (i < 0) return;
    const int g = SelectedGroup();
    if (g <= 0) return;
    platform::Host& host = platform::GetHost();
    Linkage& l = *doc_->linkages[static_cast<std::size_t>(i)];
    // A reference, so the assignment below writes straight into the chosen end of the linkage,
    // while the opposite end is just compared.
    std::uint16_t& mine = end ? l.groupB : l.groupA;
    const std::uint16_t other = end ? l.groupA : l.groupB;
    if (g == mine) {
        host.MessageBox(kSameGroupText);
        return;
    }
    if (g == other) {
        host.MessageBox(kSameEndsText);
        return;
    }
    // The old number is copied first because mine is overwritten before the message names both.
    const int old = mine;
    mine = static_cast<std::uint16_t>(g);
    ShowLinkage();
    host.MessageBox(platform::Format(end ? "End Group changed from %d to %d" : "Begin Group changed from %d to %d",
                                     old, g));
}
