/*
 * Carries joint and device values through the group tree into world poses, and from there to
 * linkages, facet normals, dimensions, interference and the tool windows. UpdateRobot feeds
 * changed link parameters into their groups and then has Resolve do the tree; the changed flag on
 * a group tells Resolve what to recompute. Views are told separately by Redraw, which places the
 * objects from the world poses as they stand, so a change to the robot needs UpdateRobot first.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentViews.h"
#include "document/ToolWindowHooks.h"
#include "foundation/PumpMessages.h"
#include "platform/Host.h"
#include "robot/PeerLink.h"

// An index outside the table yields a shared identity. The result is a reference, so it must not
// be kept beyond the life of the group.
const Transform& CKovDoc::GroupWorld(std::size_t g) const {
    static const Transform identity;
    return g < groups.size() ? groups[g]->worldTransform : identity;
}

// ---------------------------------------------------------------- the pipeline

void CKovDoc::UpdateRobot(RobotUpdate kind) {
    // Only links marked dirty are converted; whoever edits link parameters must set the mark, or
    // the group keeps its old pose.
    for (auto& link : robot.links) {
        if (link->dirty == 0) continue;
        if (link->group < groups.size()) {
            Group& group = *groups[link->group];
            group.relativeTransform.SetDH(link->parameters);
            group.changed = 1;
        }
        link->dirty = 0;
    }
    // A trial still moves groups and checks interference, but leaves the tool windows and the peer
    // untouched.
    const bool trial = kind == RobotUpdate::Trial;
    Resolve(trial);
    if (trial) return;

    // Each refresh may close windows, so every slot is read when its turn comes.
    if (robotToolWindow != nullptr) robotToolWindow->SetTransform(GroupWorld(robot.toolGroup));
    if (jointControlWindow != nullptr) jointControlWindow->Refresh();
    if (trackGroupWindow != nullptr) trackGroupWindow->AddTrackPoint();
    if (dhTableWindow != nullptr) dhTableWindow->Refresh();
    if (jacobianWindow != nullptr) jacobianWindow->Refresh();

    // Joint values that came from the peer are not echoed back to it.
    if (robot.peerConnected != 0) {
        if (robot.jointEcho != 0 && robot.peer != nullptr) {
            FloatArray joints;
            robot.GetJoints(joints);
            robot.peer->SendJointValues(joints);
        }
        // The hold lasts for one update: a pass that finds 0 sends nothing and sets 1, so the next
        // one sends again. Without a connection the flag stays as it is.
        robot.jointEcho = 1;
    }
}

// Link parameters are not looked at here, so dirty links stay dirty until UpdateRobot.
void CKovDoc::ResolveGroupTable() { Resolve(false); }

void CKovDoc::Resolve(bool trial) {
    // While the loop box is open its event loop may deliver further updates;
    // they resolve nothing and show no second box.
    if (loopMessageOpen_) return;

    // Device values go in before the walk, so that their effect on the groups belongs to this
    // pass.
    ApplyPeripherals();
    const std::size_t n = groups.size();
    for (std::size_t g = 1; g < n; ++g) groups[g]->visited = 0;

    // Parents first, in one pass: from each group not yet resolved, walk up to
    // the first resolved ancestor (or the root), then resolve that chain from
    // the top down. A group met twice on one walk closes a parent cycle.
    constexpr std::uint8_t kResolved = 1;
    constexpr std::uint8_t kOnWalk = 2;
    std::vector<std::size_t> chain;
    // If group 1 hangs below 3 and 3 below the root, the walk from 1 collects 1, 3 and resolves 3
    // first, then 1; the later start at 3 is skipped.
    for (std::size_t start = 1; start < n; ++start) {
        if (groups[start]->visited != 0) continue;
        chain.clear();
        for (std::size_t g = start;;) {
            Group& group = *groups[g];
            if (group.visited == kOnWalk) {
                // Raises the flag for as long as the box is shown and lowers it on every way out,
                // exceptions included.
                struct OpenBox {
                    bool& open;
                    explicit OpenBox(bool& o) : open(o) { open = true; }
                    ~OpenBox() { open = false; }
                    OpenBox(const OpenBox&) = delete;
                    OpenBox& operator=(const OpenBox&) = delete;
                } box(loopMessageOpen_);
                platform::GetHost().MessageBox(kGroupLoopText, platform::kAppTitle, platform::Buttons::Ok,
                                               platform::Icon::Warning);
                // Leaves before the changed flags are cleared, so the pending moves are taken up
                // again by the next resolution.
                return;
            }
            group.visited = kOnWalk;
            chain.push_back(g);
            // A parent index outside the table counts as the root. A group that is its own parent
            // is met again on the next step and reported as a loop.
            const std::size_t p = group.parent < n ? group.parent : 0;
            if (p == 0 || groups[p]->visited == kResolved) break;
            g = p;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Group& group = *groups[*it];
            const std::size_t p = group.parent < n ? group.parent : 0;
            // A group is recomputed when it or its parent changed. Marking it changed in turn
            // passes the move on to its children, which are resolved later; the changed flag of
            // group 0 is not consulted.
            if ((p != 0 && groups[p]->changed != 0) || group.changed != 0) {
                group.worldTransform.Product(groups[p]->worldTransform, group.relativeTransform);
                for (std::uint16_t m : group.members)
                    if (m < objects.size()) objects[m]->flags |= Blob::kWorldStale;
                group.changed = 1;
            }
            group.visited = kResolved;
        }
    }
    // Cleared only after every chain, since a later chain may hang below a group resolved earlier,
    // and before the linkages, whose own marks must last until the next resolution.
    for (std::size_t g = 1; g < n; ++g) groups[g]->changed = 0;

    SolveLinkages();
    for (auto& object : objects) object->ComputeFacetNormals(GroupWorld(object->parentGroup));
    MeasureDimensions();
    if (!trial) {
        if (dimensionsWindow != nullptr) dimensionsWindow->RefreshList();
        if (robustnessWindow != nullptr) robustnessWindow->AddSample(GetRobustness());
    }
    CheckInterference();
}

void CKovDoc::ApplyPeripherals() {
    for (auto& device : peripherals) {
        if (device->pending == 0) continue;
        for (std::uint16_t g : device->groups)
            if (g < groups.size()) groups[g]->ApplyPeripheral(device->value);
        // Each value is applied once; further resolutions skip the device until it is pending
        // again.
        device->pending = 0;
    }
}

// Turns the two groups of a linkage to face each other along the line between their origins,
// without moving those origins. Linkages are solved in list order, so when two share a group the
// later one decides its rotation.
void CKovDoc::SolveLinkages() {
    const std::size_t n = groups.size();
    for (auto& linkage : linkages) {
        const std::size_t ia = linkage->groupA, ib = linkage->groupB;
        if (ia == 0 || ib == 0 || ia >= n || ib >= n) continue;
        Group& A = *groups[ia];
        Group& B = *groups[ib];

        Vector a, b;
        A.worldTransform.GetPosition(a);
        B.worldTransform.GetPosition(b);
        Vector q = b;
        q.Subtract(a);
        // Groups at one point give no direction: their rotations stay.
        if (q.Length() == 0.0f) continue;
        q.Normalize();
        // The fixed auxiliary direction chooses the roll about the line; a
        // line along it takes another one, so the axes always form a rotation.
        Vector s, r;
        s.UnitCross(q, Vector(1.0f, 2.0f, 3.0f));
        if (s.Length() == 0.0f) s.UnitCross(q, Vector(1.0f, 0.0f, 0.0f));
        r.UnitCross(q, s);

        // Column z of A points at B and column z of B points back: with A at the origin and B at
        // (0, 0, 10) they are (0, 0, 1) and (0, 0, -1). B's y is reversed as well, because
        // flipping a single axis would make a mirror image instead of a rotation.
        const Vector axesA[3] = {s, r, q};
        const Vector axesB[3] = {s, Vector(-r.x, -r.y, -r.z), Vector(-q.x, -q.y, -q.z)};
        for (int column = 0; column < 3; ++column) {
            const float va[3] = {axesA[column].x, axesA[column].y, axesA[column].z};
            const float vb[3] = {axesB[column].x, axesB[column].y, axesB[column].z};
            for (int row = 0; row < 3; ++row) {
                A.worldTransform.m[row][column] = va[row];
                B.worldTransform.m[row][column] = vb[row];
            }
        }
        A.worldTransform.SetPosition(a);

        for (Group* group : {&A, &B}) {
            for (std::uint16_t m : group->members)
                if (m < objects.size()) objects[m]->flags |= Blob::kWorldStale;
            const std::size_t parent = group->parent < n ? group->parent : 0;
            if (parent != 0) {
                // The transpose of a rotation is its inverse, so this gives the rotation relative
                // to the parent that leads back to the new world rotation.
                Transform worldToParent = groups[parent]->worldTransform;
                worldToParent.TransposeRotation();
                group->relativeTransform.RotationProduct(worldToParent, group->worldTransform);
            } else {
                group->relativeTransform = group->worldTransform;
            }
            // The groups below follow at the next resolution.
            group->changed = 1;
        }
    }
}

void CKovDoc::PlaceObjects() {
    for (auto& object : objects) object->ComputeFacetNormals(GroupWorld(object->parentGroup));
    UpdateDimensions();
}

// Measures from the first vertex of A to the first vertex of B: (1, 0, 0) and (4, 0, 2) give (3,
// 0, 2). A dimension whose object is absent or has no vertices keeps its last value.
void CKovDoc::MeasureDimensions() {
    for (auto& d : dimensions) {
        if (d->objectA >= objects.size() || d->objectB >= objects.size()) continue;
        const Blob& a = *objects[d->objectA];
        const Blob& b = *objects[d->objectB];
        if (a.vertices.empty() || b.vertices.empty()) continue;
        d->measured = b.vertices[0].worldPosition;
        d->measured.Subtract(a.vertices[0].worldPosition);
    }
}

void CKovDoc::UpdateDimensions() {
    MeasureDimensions();
    if (dimensionsWindow != nullptr) dimensionsWindow->RefreshList();
}

float CKovDoc::GetRobustness() { return robot.GetRobustness(); }

// ---------------------------------------------------------------- redraw

void CKovDoc::Redraw(DocumentView* sender, int hint, void* hintObject) {
    // Cleared before the views are told, so an update requested while they render stays pending.
    updatePending = 0;
    PlaceObjects();
    // A view may close while another renders; only views still attached are told.
    const std::vector<DocumentView*> views = views_;
    for (DocumentView* view : views) {
        if (view == sender || std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
        view->OnUpdate(sender, hint, hintObject);
    }
    // The marks go only after the views had their turn to see which objects changed.
    for (auto& object : objects) object->flags &= static_cast<std::uint8_t>(~Blob::kChanged);
    PumpMessages();
}

// The robot is resolved first so that the views get the new poses; Redraw then clears the pending
// mark.
void CKovDoc::FlushPendingUpdate() {
    if (updatePending == 0) return;
    UpdateRobot();
    Redraw(nullptr, 0, nullptr);
}
