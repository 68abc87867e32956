// A pair of groups (indices in the document's group list) whose objects the
// document tests for collision, with the clearance of that test in model
// length units. Only an active pair is tested.
#pragma once

#include <cstdint>

#include "platform/Archive.h"

class Interference : public platform::Serializable {
public:
    std::uint16_t groupA = 0;
    std::uint16_t groupB = 0;
    std::uint8_t active = 1;
    float clearance = 0.0f;  // model length units

    Interference() = default;
    ~Interference() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Version 0, 10 bytes: version, group A, group B, active, clearance.
    void Serialize(platform::Archive& ar) override;
};
