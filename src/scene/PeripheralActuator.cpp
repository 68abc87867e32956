/*
 * Copies and archives a device, marking it pending whenever its contents are replaced.
 */
#include "scene/PeripheralActuator.h"

ARMIVO_REGISTER_CLASS(PeripheralActuator, "PeripheralActuator", 0)

void PeripheralActuator::CopyFrom(const PeripheralActuator& other) {
    value = other.value;
    name = other.name;
    groups = other.groups;
    pending = 1;
}

void PeripheralActuator::Serialize(platform::Archive& ar) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.Float(value);
    ar.String(name);
    if (ar.IsStoring()) {
        ar.WriteWordArray(groups);
    } else {
        groups = ar.ReadWordArray();
        // The flag is not in the record, so an object loaded over an already applied state must be
        // marked here.
        pending = 1;
    }
}
