// One node of the model's transform tree: the indices of its objects and
// child groups in the document's lists, its pose relative to its parent and
// the world pose derived from the chain of parents, and its peripheral
// binding. A plain record: all tree and list logic lives in the document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "platform/Archive.h"
#include "scene/ModelSerial.h"
#include "scene/PeripheralControl.h"

class Group : public platform::Serializable {
public:
    // Indices of the group's objects in the document's object list (a group made
    // by the document has its frame object as member 0).
    std::vector<std::uint16_t> members;
    // Indices of the groups whose parent this group is.
    std::vector<std::uint16_t> children;
    // Pose of the group's frame in world coordinates: parent's world × relative.
    Transform worldTransform;
    // Pose of the group's frame in its parent's frame: the group's own state.
    Transform relativeTransform;
    std::string name = "User Defined";
    std::uint16_t parent = 0;  // index of the parent group (0 = the root)
    PeripheralControl peripheral;
    // Scratch mark of tree walks; never archived.
    std::uint8_t visited = 0;
    // Set whenever the world transform must be recomputed; never archived.
    std::uint8_t changed = 1;
    // Archived and read back; nothing else uses them.
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    // Tells this group apart from every other of the program (never saved).
    std::uint64_t serial = NextModelSerial();

    Group() = default;
    ~Group() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Applies the binding to the relative transform, then marks the group changed
    // (also when the binding did nothing).
    void ApplyPeripheral(float value);

    // Version 1: version, parent, name, the two reserved words, the binding
    // (read from version 1 on), member list, child list, world and relative
    // transforms. The scratch bytes are not part of it.
    void Serialize(platform::Archive& ar) override;
};
