/*
 * Passes a device value through the binding into a group's relative pose, and archives the group's
 * record.
 */
#include "scene/Group.h"

ARMIVO_REGISTER_CLASS(Group, "Group", 0)

void Group::ApplyPeripheral(float value) {
    peripheral.Apply(value, relativeTransform);
    changed = 1;
}

void Group::Serialize(platform::Archive& ar) {
    std::uint8_t version = 1;
    ar.Byte(version);
    ar.Word(parent);
    ar.String(name);
    ar.Word(reserved1);
    ar.Word(reserved2);
    // A record of version 0 goes straight from the reserved words to the member list.
    if (ar.IsStoring() || version >= 1) ar.Embedded(peripheral);
    if (ar.IsStoring()) {
        ar.WriteWordArray(members);
        ar.WriteWordArray(children);
    } else {
        members = ar.ReadWordArray();
        children = ar.ReadWordArray();
    }
    ar.Embedded(worldTransform);
    ar.Embedded(relativeTransform);
}
