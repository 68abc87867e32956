// How a peripheral device's value drives one component of a group's relative
// transform: channel (1-based device position, 0 = not driven), scale, offset
// and the pose component set. Embedded in every Group; holds no pointers.
#pragma once

#include <cstdint>

#include "foundation/Transform.h"
#include "platform/Archive.h"

class PeripheralControl : public platform::Serializable {
public:
    // Pose components a binding can set.
    enum Component : std::uint8_t { kX = 0, kY = 1, kZ = 2, kAngleX = 3, kAngleY = 4, kAngleZ = 5 };

    std::uint16_t channel = 0;   // 1-based device position; 0 = the group is not driven
    float offset = 0.0f;         // added after scaling
    float scale = 1.0f;          // multiplies the device value
    std::uint8_t component = 0;  // 0..2 translation (model length), 3..5 fixed angles (degrees)

    PeripheralControl() = default;
    PeripheralControl(const PeripheralControl&) = default;
    PeripheralControl& operator=(const PeripheralControl&) = default;
    ~PeripheralControl() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Sets the bound component of target to value × scale + offset. The binding
    // owns the whole rotation: the fixed angles not bound become 0, the other
    // translation components stay. A channel of 0 or a component outside 0..5
    // leaves target unchanged.
    void Apply(float value, Transform& target) const;
    void CopyFrom(const PeripheralControl& other);

    // 12 bytes: version 0, channel, offset, scale, component.
    void Serialize(platform::Archive& ar) override;
};
