// What the "Interference Checking" page keeps without a window: the pair
// shown (its index in the document's interference list), its fields, the
// list and group texts, and the page's actions on the list, which it edits
// in place. The four global options are plain fields the launcher copies.
#pragma once

#include <string>
#include <vector>

#include "dialogs/PreferenceFields.h"

class CKovDoc;

class InterferencePageCore {
public:
    CKovDoc* document = nullptr;  // set by the launcher (not owned)
    int checkIndex = 0;

    // ---- fields of the pair shown
    int active = 0;
    float clearance = 0.0f;
    std::string groupAText, groupBText;

    // "Clearance".
    NumberFields Fields();

    // One line per pair: "%s and %s %s", the groups written "(%d) %s" when
    // the index is not 0 and names a group, else "---", then "(inactive)".
    std::vector<std::string> ListTexts() const;
    // A group as the lines under the list write it: "(%d) %s" whenever the
    // index names a group (group 0 included), else "---".
    std::string GroupLineText(int group) const;
    bool NamesPair(int index) const;

    void LoadCheck();
    // Reads the texts into the pair shown (the active flag is taken as it
    // is); whether the read succeeded.
    bool StoreCheck(const std::vector<std::string>& texts);

    // A line chosen: store, then show the chosen pair.
    void OnSelect(int line, const std::vector<std::string>& texts);
    void OnApply(const std::vector<std::string>& texts) { StoreCheck(texts); }
    // "Add Check": store, then a new pair (groups 0 and 0, active) is shown.
    void OnAdd(const std::vector<std::string>& texts);
    // "Remove Check": the pair shown goes without a question.
    void OnRemove();
    // "Pick A" / "Pick B": store, then the group picker; the picked group, or
    // 0 when none was chosen, becomes the pair's group A (or B).
    void OnPick(bool groupB, const std::vector<std::string>& texts);

private:
    std::string GroupListText(int group) const;
};
