// Editing the model: new groups with their frames, copies of groups and
// objects, moving objects between groups, the group lists of the peripheral
// devices, scaling and refaceting everything, and opening more windows on
// the model. Nothing here redraws; the callers update and redraw.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "document/DocumentViews.h"
#include "foundation/AppendNumber.h"
#include "platform/Host.h"
#include "shapes/Frame.h"

namespace {

// The colour of the frame a new group gets: green 240.
constexpr std::uint32_t kGroupFrameColour = 0x0000F000;

// The shape's copy appended to list: its index there, or -1 when the shape
// made none (the mesh base only reports that it cannot copy itself).
int Reproduce(Blob& shape, std::vector<std::unique_ptr<Blob>>& list) {
    const std::size_t before = list.size();
    const int k = shape.Reproduce(list);
    if (list.size() == before || k < 0 || static_cast<std::size_t>(k) >= list.size()) return -1;
    return k;
}

void EraseFirst(std::vector<std::uint16_t>& list, int value) {
    auto it = std::find(list.begin(), list.end(), static_cast<std::uint16_t>(value));
    if (it != list.end()) list.erase(it);
}

}  // namespace

bool CKovDoc::HasRoomFor(std::size_t moreObjects, std::size_t moreGroups) const {
    const char* refusal = nullptr;
    if (moreObjects > kMaxObjects || objects.size() > kMaxObjects - moreObjects)
        refusal = kTooManyObjectsText;
    else if (moreGroups > kMaxGroups || groups.size() > kMaxGroups - moreGroups)
        refusal = kTooManyGroupsText;
    if (refusal == nullptr) return true;
    platform::GetHost().MessageBox(refusal, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
    return false;
}

// ---------------------------------------------------------------- groups

std::uint16_t CKovDoc::AddUserGroup(std::uint16_t parent) {
    const std::size_t g = groups.size();
    // A parent that names no group hangs the new group under the root.
    if (parent >= groups.size()) parent = 0;

    auto group = std::make_unique<Group>();
    group->parent = parent;
    group->name = "User Group ";
    AppendNumber(group->name, static_cast<std::uint16_t>(g));
    groups.push_back(std::move(group));
    // In a document without any group the new one becomes group 0, which is
    // nobody's child.
    if (g > 0) groups[parent]->children.push_back(static_cast<std::uint16_t>(g));

    auto frame = std::make_unique<Frame>();
    frame->parentGroup = static_cast<std::uint16_t>(g);
    frame->colour = kGroupFrameColour;
    frame->Regenerate();
    groups[g]->members.push_back(static_cast<std::uint16_t>(objects.size()));
    objects.push_back(std::move(frame));
    return static_cast<std::uint16_t>(g);
}

std::uint16_t CKovDoc::NewGroupWithFrame(std::uint16_t parent, float size) {
    const std::uint16_t g = AddUserGroup(parent);
    Frame& frame = static_cast<Frame&>(*objects[groups[g]->members[0]]);
    frame.axisLengths = Vector(size, size, size);
    frame.Regenerate();
    return g;
}

int CKovDoc::CopyGroupTo(int g, CKovDoc& target) {
    if (g <= 0 || static_cast<std::size_t>(g) >= groups.size()) return -1;
    // The source stays where it is while the target's lists grow, even when
    // the target is this document.
    const Group& source = *groups[static_cast<std::size_t>(g)];
    const std::vector<std::uint16_t> members = source.members;
    if (!target.HasRoomFor(members.size(), 1)) return -1;

    auto copy = std::make_unique<Group>();
    copy->parent = source.parent;
    copy->name = source.name;
    copy->worldTransform = source.worldTransform;
    copy->relativeTransform = source.relativeTransform;
    copy->children = source.children;
    copy->peripheral.CopyFrom(source.peripheral);
    const std::size_t index = target.groups.size();
    Group& added = *copy;
    target.groups.push_back(std::move(copy));

    for (std::uint16_t m : members) {
        if (m >= objects.size()) continue;
        const int k = Reproduce(*objects[m], target.objects);
        if (k < 0) continue;
        target.objects[static_cast<std::size_t>(k)]->parentGroup = static_cast<std::uint16_t>(index);
        added.members.push_back(static_cast<std::uint16_t>(k));
    }

    const std::uint16_t channel = added.peripheral.channel;
    if (&target == this && channel != 0 && channel <= peripherals.size())
        peripherals[channel - 1u]->groups.push_back(static_cast<std::uint16_t>(index));
    return static_cast<int>(index);
}

int CKovDoc::PickGroup() { return GetDocumentServices().PickGroup(*this); }

// ---------------------------------------------------------------- objects

void CKovDoc::AttachGroupObjects(int g, int t) {
    // The root keeps no member list to move objects out of, and a group moved
    // into itself is already there.
    if (g <= 0 || static_cast<std::size_t>(g) >= groups.size() || t < 0 ||
        static_cast<std::size_t>(t) >= groups.size() || t == g)
        return;
    std::vector<std::uint16_t>& members = groups[static_cast<std::size_t>(g)]->members;
    while (members.size() > 1) {
        const std::uint16_t k = members[1];
        // Each pass takes one entry off the list, so the loop ends; an entry
        // that names no object of this group is only dropped.
        if (k < objects.size() && objects[k]->parentGroup == g)
            AttachObject(k, t);
        else
            members.erase(members.begin() + 1);
    }
}

int CKovDoc::CopyObject(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= objects.size()) return -1;
    if (!HasRoomFor(1, 0)) return -1;
    const int copy = Reproduce(*objects[static_cast<std::size_t>(k)], objects);
    if (copy < 0) return copy;
    const std::uint16_t g = objects[static_cast<std::size_t>(copy)]->parentGroup;
    if (g != 0 && g < groups.size()) groups[g]->members.push_back(static_cast<std::uint16_t>(copy));
    return copy;
}

// ---------------------------------------------------------------- peripheral devices

void CKovDoc::MovePeripheralGroup(int group, int oldDevice, int newDevice) {
    if (oldDevice == newDevice) return;
    const int count = static_cast<int>(peripherals.size());
    if (oldDevice > 0 && oldDevice <= count) {
        PeripheralActuator& device = *peripherals[static_cast<std::size_t>(oldDevice - 1)];
        EraseFirst(device.groups, group);
        device.pending = 1;
    }
    if (newDevice > 0 && newDevice <= count) {
        PeripheralActuator& device = *peripherals[static_cast<std::size_t>(newDevice - 1)];
        device.groups.push_back(static_cast<std::uint16_t>(group));
        device.pending = 1;
    }
}

void CKovDoc::DeletePeripheral(int d) {
    if (d < 0 || static_cast<std::size_t>(d) >= peripherals.size()) return;
    for (std::uint16_t g : peripherals[static_cast<std::size_t>(d)]->groups)
        if (g < groups.size()) groups[g]->peripheral.channel = 0;
    peripherals.erase(peripherals.begin() + d);
    // Channels are 1-based: the deleted device was channel d + 1.
    const std::uint16_t deleted = static_cast<std::uint16_t>(d + 1);
    for (auto& group : groups) {
        std::uint16_t& channel = group->peripheral.channel;
        if (channel == deleted)
            channel = 0;
        else if (channel > deleted)
            --channel;
    }
}

// ---------------------------------------------------------------- whole model

void CKovDoc::ScaleFacets(float factor) {
    for (auto& object : objects) object->ScaleFacets(factor);
}

void CKovDoc::ScaleModel(float factor) {
    for (auto& object : objects) object->Scale(factor);
    for (auto& group : groups) {
        Vector offset;
        group->relativeTransform.GetPosition(offset);
        offset.Scale(factor);
        group->relativeTransform.SetPosition(offset);
        group->changed = 1;
    }
    robot.Scale(factor);
    UpdateRobot();
}

void CKovDoc::OpenFourViews() {
    constexpr std::size_t kTiled = 4;
    auto modelViews = [this] {
        std::vector<DocumentView*> found;
        for (DocumentView* view : GetViews())
            if (view->IsModelView()) found.push_back(view);
        return found;
    };
    // Joint-graph windows on the model do not count towards the four.
    std::vector<DocumentView*> views = modelViews();
    // At most one new window per missing view: when none can be made, what
    // there is gets tiled.
    for (std::size_t missing = kTiled - std::min(views.size(), kTiled); missing > 0; --missing) {
        DocumentView* added = GetDocumentServices().OpenModelView(*this);
        if (added == nullptr) break;
        AddView(added);
        views = modelViews();
    }
    const Vector* const angles[kTiled] = {&preferences.presetSide, &preferences.presetOblique,
                                          &preferences.presetFront, &preferences.presetTop};
    for (std::size_t i = 0; i < views.size() && i < kTiled; ++i) views[i]->SetViewAngles(*angles[i]);
    GetDocumentServices().TileWindows();
}

void CKovDoc::OpenJointGraph() { GetDocumentServices().OpenJointGraph(*this); }
