// A peripheral device of the document: a named value and the indices of the
// groups it drives. The document keeps the list in step with the groups'
// channels and applies a pending value at the next group-tree resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"

class PeripheralActuator : public platform::Serializable {
public:
    float value = 0.0f;                // the device's current value
    std::vector<std::uint16_t> groups;  // indices of the groups this device drives
    std::string name;
    // Set when the value or the group list changed and the value is still to be
    // applied; never archived, so a loaded device starts pending.
    std::uint8_t pending = 1;

    PeripheralActuator() = default;
    ~PeripheralActuator() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Copies value, name and group list, and marks the device pending.
    void CopyFrom(const PeripheralActuator& other);

    // Version 0: version, value, name, group list.
    void Serialize(platform::Archive& ar) override;
};
