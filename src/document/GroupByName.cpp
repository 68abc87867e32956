// The model as control programs and the controller-link peer see it: groups
// found by the names the user gave them, their transforms, attachment and
// visibility, the peripheral values as one array, the fade of the colour
// intensity and marker frames left at a pose.

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "document/CKovDoc.h"
#include "platform/StopFlag.h"
#include "foundation/SameName.h"
#include "shapes/Frame.h"

namespace {

void SetShown(Blob& object, std::uint8_t show) {
    if (show != 0)
        object.flags |= Blob::kVisible;
    else
        object.flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    object.flags |= Blob::kWorldStale;
}

}  // namespace

std::int32_t CKovDoc::FindGroup(const std::string& name) const {
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (SameName(groups[g]->name, name)) return static_cast<std::int32_t>(g);
    return -1;
}

bool CKovDoc::GetGroupRelativeTransform(const std::string& name, Transform& out) const {
    const std::int32_t g = FindGroup(name);
    if (g < 0) return false;
    out.CopyFrom(groups[static_cast<std::size_t>(g)]->relativeTransform);
    return true;
}

bool CKovDoc::GetGroupWorldTransform(const std::string& name, Transform& out) const {
    const std::int32_t g = FindGroup(name);
    if (g < 0) return false;
    out.CopyFrom(groups[static_cast<std::size_t>(g)]->worldTransform);
    return true;
}

bool CKovDoc::SetGroupRelativeTransform(const std::string& name, const Transform& relative) {
    const std::int32_t g = FindGroup(name);
    if (g < 0 || !relative.IsFinite()) return false;
    Group& group = *groups[static_cast<std::size_t>(g)];
    group.relativeTransform = relative;
    group.changed = 1;
    ResolveGroupTable();
    Redraw(nullptr, 0, nullptr);
    return true;
}

bool CKovDoc::AttachGroupByName(const std::string& groupName, const std::string& parentName) {
    const std::int32_t g = FindGroup(groupName);
    const std::int32_t p = FindGroup(parentName);
    // The root stays where it is: it is no group's child.
    if (g <= 0 || p < 0 || g == p) return false;
    AttachGroup(g, p);
    return true;
}

bool CKovDoc::ShowGroupByName(const std::string& name, std::uint8_t show) {
    const std::int32_t g = FindGroup(name);
    if (g < 0) return false;
    ShowBranch(static_cast<std::uint16_t>(g), 0, show);
    Redraw(nullptr, 0, nullptr);
    return true;
}

void CKovDoc::ShowBranch(std::uint16_t g, std::uint8_t firstMemberOnly, std::uint8_t show) {
    const std::size_t n = groups.size();
    for (std::size_t i = 1; i < n; ++i) groups[i]->visited = 0;
    // The root's lists are not kept, so its branch is taken to be group 1's.
    const std::size_t start = g == 0 ? 1 : g;
    if (start >= n) return;

    // Post-order over the child lists. A group is marked when the walk enters
    // it, so a child list that leads back up the tree (or names a group twice)
    // is followed once only and the walk always ends.
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // group, next child entry to look at
    groups[start]->visited = 1;
    stack.emplace_back(start, 0);
    while (!stack.empty()) {
        auto& [c, next] = stack.back();
        const std::vector<std::uint16_t>& children = groups[c]->children;
        while (next < children.size()) {
            const std::uint16_t child = children[next];
            if (child != 0 && child < n && groups[child]->visited == 0) break;
            ++next;
        }
        if (next < children.size()) {
            const std::uint16_t child = children[next++];
            groups[child]->visited = 1;
            stack.emplace_back(child, 0);
            continue;
        }
        const std::vector<std::uint16_t>& members = groups[c]->members;
        const std::size_t handled = firstMemberOnly != 0 ? std::min<std::size_t>(members.size(), 1) : members.size();
        for (std::size_t m = 0; m < handled; ++m)
            if (members[m] < objects.size()) SetShown(*objects[members[m]], show);
        stack.pop_back();
    }
}

void CKovDoc::ShowFrames(std::uint8_t show) {
    for (auto& object : objects)
        if (dynamic_cast<const Frame*>(object.get()) != nullptr) SetShown(*object, show);
}

int CKovDoc::SetPeripheralValues(const FloatArray& values) {
    const int count = std::min(static_cast<int>(peripherals.size()), values.GetSize());
    for (int i = 0; i < count; ++i) {
        PeripheralActuator& device = *peripherals[static_cast<std::size_t>(i)];
        device.value = values[i];
        device.pending = 1;
    }
    return count;
}

void CKovDoc::GetPeripheralValues(FloatArray& values) const {
    for (std::size_t i = 0; i < peripherals.size(); ++i)
        values.SetAtGrow(static_cast<int>(i), peripherals[i]->value);
}

void CKovDoc::Fade(std::int32_t steps, float target) {
    // A target that is not a number would leave every colour undefined.
    if (!std::isfinite(target)) return;
    const float step = (target - colourIntensity) / static_cast<float>(steps);
    const bool rising = step > 0.0f;
    float a = colourIntensity;
    // At most `steps` frames on the way, and none once the step no longer
    // moves the value (a step too small for it, or not a number at all).
    for (std::int32_t drawn = 0; drawn < steps && (rising ? a < target : a > target); ++drawn) {
        colourIntensity = a;
        Redraw(nullptr, 0, nullptr);
        // The redraw lets the user interface run: Stop! ends a long fade at its target.
        if (platform::StopFlag::IsSet()) break;
        const float next = a + step;
        if (next == a) break;
        a = next;
    }
    colourIntensity = target;
    Redraw(nullptr, 0, nullptr);
}

int CKovDoc::AddFrameObject(const Transform& pose, std::uint32_t colour, const Vector& axisLengths) {
    if (!HasRoomFor(1, 0)) return -1;
    auto frame = std::make_unique<Frame>();
    pose.GetPosition(frame->position);
    pose.GetFixedAngles(frame->orientation);
    frame->colour = colour;
    frame->axisLengths = axisLengths;
    frame->parentGroup = 0;
    frame->Regenerate();
    objects.push_back(std::move(frame));
    return static_cast<int>(objects.size() - 1);
}
