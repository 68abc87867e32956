/*
 * Grows a path mesh by one vertex per call, taken from a group's world position, with an edge back
 * to the previous vertex. Group and path are kept as serials and looked up again on each use, so
 * an index is not held between calls. After Detach the lookups give -1 and the actions do nothing.
 */
#include "dialogs/TrackGroupDialogCore.h"

#include "dialogs/ModelHandles.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

// A group serial of 0 means there is no such group; the name then stays empty and the list is not
// indexed.
TrackGroupDialogCore::TrackGroupDialogCore(CKovDoc& doc, int group, int path)
    : doc_(&doc), group_(GroupSerial(doc, group)), path_(ObjectSerial(doc, path)) {
    if (group_ != 0) name_ = doc.groups[static_cast<std::size_t>(group)]->name;
}

int TrackGroupDialogCore::GroupIndex() const { return doc_ ? GroupIndexOf(*doc_, group_) : -1; }
int TrackGroupDialogCore::PathIndex() const { return doc_ ? ObjectIndexOf(*doc_, path_) : -1; }

void TrackGroupDialogCore::AddTrackPoint() {
    if (doc_ == nullptr || doc_->robot.playing != 0) return;
    const int g = GroupIndex();
    const int k = PathIndex();
    if (g < 0 || k < 0) return;
    Blob& path = *doc_->objects[static_cast<std::size_t>(k)];
    // A full mesh would be emptied at its next placement: the path stops.
    if (path.vertices.size() > static_cast<std::size_t>(Blob::kMaxVertexIndex)) {
        if (!fullReported_) platform::GetHost().SetStatusText(kFullText);
        fullReported_ = true;
        return;
    }
    Vector origin;
    doc_->groups[static_cast<std::size_t>(g)]->worldTransform.GetPosition(origin);
    // Taken before the new vertex is added. The first point finds -1 here and so gets no edge.
    const int last = static_cast<int>(path.vertices.size()) - 1;
    const int added = path.AddVertex(origin);
    if (added < 0) return;
    if (last >= 0) path.AddEdge(last, added);
    path.flags |= Blob::kWorldStale;
}

void TrackGroupDialogCore::Clear() {
    if (doc_ == nullptr) return;
    const int k = PathIndex();
    if (k >= 0) doc_->DeleteObject(k);
    doc_->Redraw(nullptr, 0, nullptr);
}
