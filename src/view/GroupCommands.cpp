/*
 * Runs the group commands on a document, starting from the group of its selected object. Commands
 * that need a group other than the root get it from GroupOfSelection, which has already told the
 * user why when it returns 0. Index 0 is the root, so it can double as that refusal, while the
 * commands' own int results use -1.
 */
#include "view/GroupCommands.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "shapes/Custom.h"

#include <memory>

namespace {

// The selected object's group when it is not the root; otherwise the
// refusal (no selection, or the text given) and 0.
std::uint16_t GroupOfSelection(CKovDoc& doc, const char* rootText) {
    if (!RequireSelection(doc)) return 0;
    const std::uint16_t g = SelectedGroup(doc);
    // The range test lets callers index doc.groups with the result without checking it again.
    if (g == 0 || g >= doc.groups.size()) {
        ShowWarning(rootText, kGroupErrorCaption);
        return 0;
    }
    return g;
}

}  // namespace

bool IsRobotGroup(const CKovDoc& doc, int g) {
    if (g == doc.robot.baseGroup || g == doc.robot.toolGroup) return true;
    for (const auto& link : doc.robot.links)
        if (link->group == g) return true;
    return false;
}

int GroupAdd(CKovDoc& doc) {
    RunPreActionStep(doc);
    // The parent is read before the selection is dropped below. With parent 1 and new id 3 the
    // status reads "New Group ID = 3   Attached to Group 1"; with parent 0 the second part is left
    // out.
    const std::uint16_t parent = SelectedGroup(doc);
    const std::uint16_t id = doc.AddUserGroup(parent);
    doc.ResolveGroupTable();
    doc.selectedObject = -1;
    doc.SetModifiedFlag();
    doc.Redraw(nullptr, 0, nullptr);
    std::string text = platform::Format("New Group ID = %d", int(id));
    if (parent != 0) text += platform::Format("   Attached to Group %d", int(parent));
    platform::GetHost().SetStatusText(text);
    return id;
}

int GroupToModify(CKovDoc& doc) {
    const std::uint16_t g = GroupOfSelection(doc, kNoParentGroupText);
    if (g == 0) return -1;
    RunPreActionStep(doc);
    doc.selectedObject = -1;
    doc.SetModifiedFlag();
    doc.Redraw(nullptr, 0, nullptr);
    return g;
}

int GroupCopy(CKovDoc& doc) {
    const std::uint16_t g = GroupOfSelection(doc, kNoParentGroupText);
    if (g == 0) return -1;
    RunPreActionStep(doc);
    doc.selectedObject = -1;
    doc.SetModifiedFlag();
    const int copy = doc.CopyGroupTo(g, doc);
    // A negative result must not reach the cast and index below.
    if (copy < 0) return -1;
    // The child groups stay with the original.
    doc.groups[static_cast<std::size_t>(copy)]->children.clear();
    doc.ResolveGroupTable();
    doc.Redraw(nullptr, 0, nullptr);
    return copy;
}

void GroupDelete(CKovDoc& doc) {
    const std::uint16_t g = GroupOfSelection(doc, kNoParentGroupText);
    if (g == 0) return;
    // Checked before the question, so the user is never asked about a group that will be refused.
    if (IsRobotGroup(doc, g)) {
        platform::GetHost().MessageBox(kRobotGroupText);
        return;
    }
    RunPreActionStep(doc);
    if (!AskReally(kReallyDeleteGroupText)) return;
    doc.selectedObject = -1;
    doc.SetModifiedFlag();
    doc.DeleteGroup(g);
    // The links must be marked before UpdateRobot runs, and the redraw comes last so that it shows
    // the updated robot.
    for (auto& link : doc.robot.links) link->dirty = 1;
    doc.UpdateRobot();
    doc.Redraw(nullptr, 0, nullptr);
}

int GroupToAttachObjects(CKovDoc& doc) {
    const std::uint16_t g = GroupOfSelection(doc, kNotInGroupText);
    if (g == 0) return -1;
    DeselectAndRedraw(doc);
    return g;
}

void GroupShowBranch(CKovDoc& doc, bool show) {
    if (!RequireSelection(doc)) return;
    // The root is accepted here, unlike in the commands that go through GroupOfSelection.
    doc.ShowBranch(SelectedGroup(doc), 0, show ? 1 : 0);
    doc.Redraw(nullptr, 0, nullptr);
}

TrackStart StartGroupTrack(CKovDoc& doc) {
    TrackStart start;
    const std::uint16_t g = GroupOfSelection(doc, kTrackNeedsGroupText);
    if (g == 0) return start;
    auto path = std::make_unique<Custom>();
    path->flags &= static_cast<std::uint8_t>(~Blob::kSolid);
    path->colour = kTrackColour;
    Vector origin;
    doc.groups[g]->worldTransform.GetPosition(origin);
    path->AddVertex(origin);
    // Ownership moves to the document and path is null afterwards, so the caller is given an index
    // instead of a pointer.
    doc.objects.push_back(std::move(path));
    start.group = g;
    // The path was appended last: with 12 objects before the push, its index is 12.
    start.path = static_cast<int>(doc.objects.size()) - 1;
    DeselectAndRedraw(doc);
    return start;
}
