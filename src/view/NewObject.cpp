/*
 * Adds, edits and copies objects in a document, opening the editor of the object concerned. A new
 * shape takes two calls: AppendNewShape puts it at the end of the list and returns its index,
 * which PlaceNewObject then attaches, redraws and edits. Because a redraw can run other events,
 * objects are looked up again by index before their editor opens.
 */
#include "view/NewObject.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "scene/Group.h"
#include "shapes/ShapeCatalogue.h"
#include "view/CommandSteps.h"

namespace {

bool NamesObject(const CKovDoc& doc, int k) { return k >= 0 && static_cast<std::size_t>(k) < doc.objects.size(); }

}  // namespace

std::string PlaceNewObject(CKovDoc& doc, int k) {
    if (!NamesObject(doc, k)) return std::string();
    RunPreActionStep(doc);
    Blob& object = *doc.objects[static_cast<std::size_t>(k)];
    object.Regenerate();
    std::uint16_t g = 0;
    // The selection still names the previously selected object, not k; its group is the one the
    // new object joins.
    if (!NamesObject(doc, doc.selectedObject)) {
        platform::GetHost().MessageBox(kNoGroupSelectedText, kObjectAttachmentCaption, platform::Buttons::Ok,
                                       platform::Icon::Information);
    } else {
        g = SelectedGroup(doc);
        if (g != 0 && g < doc.groups.size()) {
            // Membership is recorded on both sides, in the group's list and in the object's
            // parentGroup, and the two must agree before the table is resolved.
            doc.groups[g]->members.push_back(static_cast<std::uint16_t>(k));
            object.parentGroup = g;
            doc.ResolveGroupTable();
        } else {
            // An index outside the table is treated as the root, so the name lookup and the status
            // text below can rely on g.
            g = 0;
        }
    }
    // The group's name is taken now: the redraw below lets other events run.
    const std::string groupName = g != 0 ? doc.groups[g]->name : std::string();
    doc.selectedObject = -1;
    doc.SetModifiedFlag(true);
    doc.Redraw();
    // The reference taken above is not reused, since the list may have changed during the redraw.
    if (NamesObject(doc, k)) doc.objects[static_cast<std::size_t>(k)]->OpenEditDialog();
    std::string text = platform::Format("New Object, %d", k);
    if (g != 0) text += ", Attached to Group '" + groupName + "'";
    return text;
}

int AppendNewShape(CKovDoc& doc, std::string_view className) {
    const ShapeCatalogueEntry* entry = FindShapeEntry(className);
    // An unknown class leaves the list untouched.
    if (!entry) return -1;
    doc.objects.push_back(entry->create());
    return static_cast<int>(doc.objects.size()) - 1;
}

void ObjectModify(CKovDoc& doc) {
    if (!RequireSelection(doc)) return;
    RunPreActionStep(doc);
    // The index is kept because the selection may change during the redraw.
    const int k = doc.selectedObject;
    doc.Redraw(nullptr, 1, nullptr);
    // The redraw let other events run: the object may have gone.
    if (NamesObject(doc, k)) doc.objects[static_cast<std::size_t>(k)]->OpenEditDialog();
    DeselectAndRedraw(doc);
}

void ObjectCopy(CKovDoc& doc) {
    RunPreActionStep(doc);
    if (!NamesObject(doc, doc.selectedObject)) {
        platform::GetHost().MessageBox(kCopyNoSelectionText, kCopyErrorCaption, platform::Buttons::Ok,
                                       platform::Icon::Information);
        return;
    }
    // The copy has its own index, which stays usable after the selection is cleared.
    const int copy = doc.CopyObject(doc.selectedObject);
    if (copy < 0) return;
    DeselectAndRedraw(doc);
    if (NamesObject(doc, copy)) doc.objects[static_cast<std::size_t>(copy)]->OpenEditDialog();
}
