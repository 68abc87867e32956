/*
 * Shows one interference pair at a time and edits the document's list directly. LoadCheck copies
 * the pair at checkIndex into the page's fields and StoreCheck writes them back. Actions that
 * switch to another pair store first, then move checkIndex, then load. NamesPair guards the
 * access, since the index can outlive the pair it named.
 */
#include "dialogs/InterferencePageCore.h"

#include <algorithm>
#include <memory>

#include "document/CKovDoc.h"
#include "platform/NumberText.h"

NumberFields InterferencePageCore::Fields() { return {NumberField::Float("Clearance", clearance)}; }

bool InterferencePageCore::NamesPair(int index) const {
    // A null entry within range does not count as a pair either.
    return document != nullptr && index >= 0 && index < int(document->interferences.size()) &&
           document->interferences[std::size_t(index)] != nullptr;
}

std::string InterferencePageCore::GroupLineText(int group) const {
    if (document == nullptr || group < 0 || group >= document->GroupCount()) return "---";
    return platform::Format("(%d) %s", group, document->groups[std::size_t(group)]->name.c_str());
}

std::string InterferencePageCore::GroupListText(int group) const {
    // The list writes the root as "---", while GroupLineText alone would give its number and name.
    return group == 0 ? std::string("---") : GroupLineText(group);
}

std::vector<std::string> InterferencePageCore::ListTexts() const {
    std::vector<std::string> lines;
    if (document == nullptr) return lines;
    for (const auto& pair : document->interferences) {
        if (!pair) continue;
        // An inactive pair of the root and group 2 reads "--- and (2) Arm (inactive)".
        lines.push_back(platform::Format("%s and %s %s", GroupListText(pair->groupA).c_str(),
                                         GroupListText(pair->groupB).c_str(), pair->active ? "" : "(inactive)"));
    }
    return lines;
}

void InterferencePageCore::LoadCheck() {
    if (!NamesPair(checkIndex)) return;
    const Interference& pair = *document->interferences[std::size_t(checkIndex)];
    groupAText = GroupLineText(pair.groupA);
    groupBText = GroupLineText(pair.groupB);
    clearance = pair.clearance;
    active = pair.active;
}

bool InterferencePageCore::StoreCheck(const std::vector<std::string>& texts) {
    // With no pair there is nothing to store, which is not a failed read.
    if (!NamesPair(checkIndex)) return true;
    const bool read = ReadFields(Fields(), texts);
    Interference& pair = *document->interferences[std::size_t(checkIndex)];
    pair.clearance = clearance;
    // Any nonzero flag is stored as 1, and this happens even when a text could not be read.
    pair.active = std::uint8_t(active != 0);
    return read;
}

void InterferencePageCore::OnSelect(int line, const std::vector<std::string>& texts) {
    // Must come before checkIndex changes, or the typed values would land in the newly chosen
    // pair.
    StoreCheck(texts);
    // A line that names no pair leaves the present one shown.
    if (NamesPair(line)) checkIndex = line;
    LoadCheck();
}

void InterferencePageCore::OnAdd(const std::vector<std::string>& texts) {
    if (document == nullptr) return;
    StoreCheck(texts);
    document->interferences.push_back(std::make_unique<Interference>());
    checkIndex = int(document->interferences.size()) - 1;
    LoadCheck();
}

void InterferencePageCore::OnRemove() {
    if (!NamesPair(checkIndex)) return;
    document->interferences.erase(document->interferences.begin() + checkIndex);
    // Removing index 2 shows 1; removing index 0 stays at 0, now the pair that followed.
    checkIndex = std::max(0, checkIndex - 1);
    LoadCheck();
}

void InterferencePageCore::OnPick(bool groupB, const std::vector<std::string>& texts) {
    if (!NamesPair(checkIndex)) return;
    // The closing LoadCheck refills the fields from the pair, so a typed clearance not stored here
    // would be lost.
    StoreCheck(texts);
    int picked = document->PickGroup();
    if (picked < 0 || picked >= document->GroupCount()) picked = 0;
    // The picker may have run events; the pair is looked up again.
    if (!NamesPair(checkIndex)) return;
    Interference& pair = *document->interferences[std::size_t(checkIndex)];
    (groupB ? pair.groupB : pair.groupA) = std::uint16_t(picked);
    LoadCheck();
}
