// The modified Denavit–Hartenberg record of one robot joint: twist and
// length along the previous link's x axis, offset and rotation about this
// joint's z axis. Angles are kept in degrees; the joint type selects which
// of theta (revolute, type 1) or d (any other type) is the joint variable.
#pragma once

#include <cstdint>

#include "platform/Archive.h"

class LinkParameters : public platform::Serializable {
public:
    float alpha = 0.0f;  // degrees
    float a = 0.0f;
    float d = 0.0f;
    float theta = 0.0f;  // degrees
    std::uint8_t jointType = 1;  // 1 = revolute, anything else = prismatic

    LinkParameters() = default;
    LinkParameters(const LinkParameters&) = default;
    LinkParameters& operator=(const LinkParameters&) = default;
    ~LinkParameters() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    bool IsRevolute() const;
    // theta (degrees) for a revolute joint, else d.
    float GetJointValue() const;
    void SetJointValue(float value);
    void AddToJointValue(float amount);

    // alpha (radians), a, d, theta (radians) as floats, then the joint type byte.
    void Serialize(platform::Archive& ar) override;
};
