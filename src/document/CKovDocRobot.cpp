// The robot's groups and objects: the default stick figure of plates and
// cylinders that shows a robot, the generator of a robot of revolute joints,
// inserting and removing links, and merging another model file into this
// one under the seven merge options.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "foundation/AppendNumber.h"
#include "platform/Host.h"
#include "shapes/Cylinder.h"
#include "shapes/RoundPlate.h"

namespace {

// Below this the document's typical link length counts as not yet known.
constexpr float kMinTypicalLinkLength = 0.001f;

// The robot generator's dialog: its defaults and the ranges it accepts.
constexpr int kDefaultJoints = 6;
constexpr int kMaxJoints = 50;
constexpr float kDefaultLinkLength = 10.0f;
constexpr float kMaxLinkLength = 1000000.0f;
constexpr float kGeneratedTheta = 15.0f;  // degrees

constexpr std::uint32_t kBasePlateColour = 0x00FF0000;
constexpr std::uint16_t kJointDrumMaterial = 1;  // "Red Plastic"
constexpr std::uint16_t kLinkBarMaterial = 0;    // "Blue Plastic"

// The rotation whose z axis points along u. The x axis is the fixed auxiliary
// direction crossed with u; when u lies along that direction another one is
// taken, so the columns always form a rotation.
Transform RotationAlong(const Vector& u) {
    Vector x;
    x.UnitCross(u, Vector(1.0f, 2.0f, 3.0f));
    if (x.Length() == 0.0f) x.UnitCross(u, Vector(1.0f, 0.0f, 0.0f));
    Vector y;
    y.UnitCross(u, x);
    Transform rotation;
    const Vector* const columns[3] = {&x, &y, &u};
    for (int column = 0; column < 3; ++column) {
        rotation.m[0][column] = columns[column]->x;
        rotation.m[1][column] = columns[column]->y;
        rotation.m[2][column] = columns[column]->z;
    }
    return rotation;
}

}  // namespace

// ---------------------------------------------------------------- the default robot objects

void CKovDoc::BuildDefaultRobotObjects(const Transform& toolFromLastLink, std::uint8_t recomputeLength) {
    // The tool pose may be one of this document's transforms, which the
    // building below could move; a copy keeps it.
    const Transform tool = toolFromLastLink;
    if (typicalLinkLength < kMinTypicalLinkLength || recomputeLength != 0) {
        float longest = 0.0f;
        for (const auto& link : robot.links)
            longest = std::max({longest, std::fabs(link->parameters.a), std::fabs(link->parameters.d)});
        typicalLinkLength = longest;
    }
    const float L = typicalLinkLength;
    const float r = 0.25f * L;

    auto addObject = [this](std::unique_ptr<Blob> object, std::uint16_t g) {
        object->parentGroup = g;
        object->Regenerate();
        groups[g]->members.push_back(static_cast<std::uint16_t>(objects.size()));
        objects.push_back(std::move(object));
    };

    const std::uint16_t base = NewGroupWithFrame(0, r);
    groups[base]->name = "Base";
    robot.baseGroup = base;
    {
        auto plate = std::make_unique<RoundPlate>();
        plate->size = Vector(3.0f * r, 3.0f * r, 0.5f * r);
        plate->cornerRadius = 0.15f * (3.0f * r);
        plate->position = Vector(0.0f, 0.0f, -r);
        plate->colour = kBasePlateColour;
        addObject(std::move(plate), base);
    }

    std::uint16_t previous = base;
    const std::size_t n = robot.links.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t g = NewGroupWithFrame(previous, r);
        groups[g]->name = "Link ";
        AppendNumber(groups[g]->name, static_cast<std::uint16_t>(i + 1));
        robot.links[i]->group = g;

        // From this joint's frame to the next one (the tool's, after the last).
        Vector v;
        if (i + 1 < n)
            Transform(robot.links[i + 1]->parameters).GetPosition(v);
        else
            tool.GetPosition(v);
        const float length = v.Length();

        {
            // The joint drum, centred on the joint axis.
            auto drum = std::make_unique<Cylinder>();
            drum->diameter = r;
            drum->length = r;
            drum->position = Vector(0.0f, 0.0f, -r / 2.0f);
            drum->material = kJointDrumMaterial;
            addObject(std::move(drum), g);
        }
        if (length != 0.0f) {
            Vector u = v;
            u.Normalize();
            auto bar = std::make_unique<Cylinder>();
            bar->diameter = 0.125f * L;
            bar->length = length;
            RotationAlong(u).GetFixedAngles(bar->orientation);
            bar->material = kLinkBarMaterial;
            addObject(std::move(bar), g);
        }
        previous = g;
    }

    const std::uint16_t t = NewGroupWithFrame(previous, r);
    groups[t]->name = "Tool";
    robot.toolGroup = t;
    groups[t]->relativeTransform = tool;
    groups[t]->changed = 1;
}

void CKovDoc::RegenerateRobotObjects(std::uint8_t recomputeLength) {
    const Transform tool =
        robot.toolGroup < groups.size() ? groups[robot.toolGroup]->relativeTransform : Transform();

    // Every robot group once, never the root and never one that is not there.
    std::vector<std::uint16_t> doomed;
    auto add = [&](std::uint16_t g) {
        if (g != 0 && g < groups.size() && std::find(doomed.begin(), doomed.end(), g) == doomed.end())
            doomed.push_back(g);
    };
    for (const auto& link : robot.links) add(link->group);
    add(robot.toolGroup);
    add(robot.baseGroup);

    for (std::size_t i = 0; i < doomed.size(); ++i) {
        const std::uint16_t g = doomed[i];
        DeleteGroupWithObjects(g);
        // The deletion lowered every later group index; so are the ones still to go.
        for (std::size_t j = i + 1; j < doomed.size(); ++j)
            if (doomed[j] > g) --doomed[j];
    }
    robot.baseGroup = 0;
    robot.toolGroup = 0;
    BuildDefaultRobotObjects(tool, recomputeLength);
}

void CKovDoc::RobotGenerator() {
    if (!robot.links.empty()) {
        platform::GetHost().MessageBox("A Robot already exists!", platform::kAppTitle, platform::Buttons::Ok);
        return;
    }
    int joints = kDefaultJoints;
    float L = kDefaultLinkLength;
    if (!GetDocumentServices().AskRobotGenerator(joints, L)) return;
    // The dialog keeps its fields within these ranges; anything else builds nothing.
    if (joints < 1 || joints > kMaxJoints || !(L >= 0.0f && L <= kMaxLinkLength)) return;
    // A group per link, base and tool, with their frames, drums and bars.
    if (!HasRoomFor(4 * std::size_t(joints) + 8, std::size_t(joints) + 2)) return;

    for (int i = 0; i < joints; ++i) {
        auto link = std::make_unique<Link>();
        link->parameters.alpha = 0.0f;
        link->parameters.a = i == 0 ? 0.0f : L;
        link->parameters.d = 0.0f;
        link->parameters.theta = kGeneratedTheta;
        link->parameters.jointType = 1;
        robot.links.push_back(std::move(link));
    }
    // The length the user asked for sizes the objects: with one joint the
    // links alone have no length to size them from.
    typicalLinkLength = L;
    Transform tool;
    tool.SetPosition(Vector(L, 0.0f, 0.0f));
    BuildDefaultRobotObjects(tool, 0);

    UpdateRobot();
    SetModifiedFlag();
    Redraw(nullptr, kRobotGeneratedHint, nullptr);
}

// ---------------------------------------------------------------- links

void CKovDoc::InsertLink(int i) {
    const std::size_t n = robot.links.size();
    if (i < 0 || static_cast<std::size_t>(i) > n) return;
    if (!HasRoomFor(1, 1)) return;  // the link's group and its frame
    const std::size_t at = static_cast<std::size_t>(i);

    std::uint16_t parent;
    if (at > 0)
        parent = robot.links[at - 1]->group;
    else if (n > 0)
        parent = robot.links[0]->group < groups.size() ? groups[robot.links[0]->group]->parent : 0;
    else
        parent = robot.baseGroup;
    if (parent >= groups.size()) parent = 0;

    const std::uint16_t g = AddUserGroup(parent);
    Group& added = *groups[g];
    added.name = "Inserted Link";
    // The new link starts with no length and no turn, so its frame is where
    // its parent's is; it is placed there now so that the group hung below it
    // keeps its world pose.
    added.worldTransform.Product(groups[parent]->worldTransform, added.relativeTransform);

    auto link = std::make_unique<Link>();
    link->group = g;
    robot.links.insert(robot.links.begin() + i, std::move(link));

    const int below = at + 1 < robot.links.size() ? robot.links[at + 1]->group : robot.toolGroup;
    AttachGroup(below, g);
    for (auto& each : robot.links) each->dirty = 1;
    UpdateRobot();
}

void CKovDoc::RemoveLink(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= robot.links.size()) return;
    const std::uint16_t g = robot.links[static_cast<std::size_t>(i)]->group;
    if (g < groups.size()) groups[g]->name = "Abandoned by a link!";
    robot.links.erase(robot.links.begin() + i);
    for (auto& link : robot.links) link->dirty = 1;
    UpdateRobot();
}

void CKovDoc::RunExtrinsicCalibration() {
    // The window is modal and does all the work on this document's robot.
    GetDocumentServices().RunCalibration(*this);
}

// ---------------------------------------------------------------- merge

bool CKovDoc::Merge(const std::string& path, const std::array<std::uint8_t, 7>& options) {
    enum Option { kWorldObjects, kGroups, kBaseGroup, kRobotGroups, kToolGroup, kDevices, kLinkages };
    auto on = [&options](Option o) { return options[o] != 0; };

    auto incoming = std::make_unique<CKovDoc>();
    CKovDoc& I = *incoming;
    if (!I.OnOpenDocument(path)) {
        platform::GetHost().MessageBox("Could not open the incoming document for merging!", platform::kAppTitle,
                                       platform::Buttons::Ok);
        return false;
    }

    // At most every incoming object and group is added.
    if (!HasRoomFor(I.objects.size(), I.groups.size())) return false;

    const std::size_t d0 = peripherals.size();
    const std::size_t o0 = objects.size();

    if (on(kDevices)) {
        for (const auto& device : I.peripherals) {
            auto copy = std::make_unique<PeripheralActuator>();
            copy->CopyFrom(*device);
            peripherals.push_back(std::move(copy));
        }
    }

    if (on(kWorldObjects)) {
        for (const auto& object : I.objects)
            if (object->parentGroup == 0) object->Reproduce(objects);
    }

    // The incoming groups to take, each with its new index here.
    std::map<std::uint16_t, std::uint16_t> newIndex;
    auto isLinkGroup = [&I](std::size_t g) {
        return std::any_of(I.robot.links.begin(), I.robot.links.end(),
                           [g](const auto& link) { return link->group == g; });
    };
    const std::size_t g0 = groups.size();
    for (std::size_t i = 1; i < I.groups.size(); ++i) {
        const bool isBase = i == I.robot.baseGroup;
        const bool isTool = i == I.robot.toolGroup;
        const bool isLink = isLinkGroup(i);
        const bool take = (isBase && on(kBaseGroup)) || (isTool && on(kToolGroup)) || (isLink && on(kRobotGroups)) ||
                          (!isBase && !isTool && !isLink && on(kGroups));
        if (!take) continue;
        const int copy = I.CopyGroupTo(static_cast<int>(i), *this);
        if (copy >= 0) newIndex[static_cast<std::uint16_t>(i)] = static_cast<std::uint16_t>(copy);
    }
    auto mapped = [&newIndex](std::uint16_t old, std::uint16_t& out) {
        const auto it = newIndex.find(old);
        if (it == newIndex.end()) return false;
        out = it->second;
        return true;
    };
    // Keeps the entries whose group came along, each under its new index.
    auto remap = [&mapped](std::vector<std::uint16_t>& list) {
        std::vector<std::uint16_t> kept;
        for (std::uint16_t old : list) {
            std::uint16_t now;
            if (mapped(old, now)) kept.push_back(now);
        }
        list = std::move(kept);
    };

    for (std::size_t g = g0; g < groups.size(); ++g) {
        Group& group = *groups[g];
        std::uint16_t parent;
        group.parent = mapped(group.parent, parent) ? parent : 0;
        remap(group.children);
        // A channel follows its device when the devices came along; one that
        // named no incoming device drives nothing here either.
        std::uint16_t& channel = group.peripheral.channel;
        const bool driven = on(kDevices) && channel != 0 && channel <= I.peripherals.size();
        channel = driven ? static_cast<std::uint16_t>(channel + d0) : 0;
    }

    if (on(kDevices))
        for (std::size_t d = d0; d < peripherals.size(); ++d) remap(peripherals[d]->groups);

    if (on(kLinkages)) {
        for (const auto& linkage : I.linkages) {
            std::uint16_t a, b;
            if (!mapped(linkage->groupA, a) || !mapped(linkage->groupB, b)) continue;
            auto copy = std::make_unique<Linkage>();
            copy->CopyFrom(*linkage);
            copy->groupA = a;
            copy->groupB = b;
            linkages.push_back(std::move(copy));
        }
    }

    // The new objects still name the incoming model's materials: each takes
    // the first equal material here, or a copy of its own.
    for (std::size_t k = o0; k < objects.size(); ++k) {
        Blob& object = *objects[k];
        if (object.material >= I.materials.size()) {
            object.material = 0;
            continue;
        }
        const Material& wanted = *I.materials[object.material];
        auto same = std::find_if(materials.begin(), materials.end(),
                                 [&wanted](const auto& m) { return m->IsEqual(wanted); });
        if (same != materials.end()) {
            object.material = static_cast<std::uint16_t>(same - materials.begin());
        } else {
            auto copy = std::make_unique<Material>();
            copy->CopyFrom(wanted);
            object.material = static_cast<std::uint16_t>(materials.size());
            materials.push_back(std::move(copy));
        }
    }

    I.DeleteContents();
    incoming.reset();
    return true;
}
