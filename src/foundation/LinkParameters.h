// The modified Denavit–Hartenberg record of one robot joint: twist and
// length along the previous link's x axis, offset and rotation about this
// joint's z axis. Angles are kept in degrees; the joint type selects which
// of theta (revolute, type 1) or d (any other type) is the joint variable.
#pragma once

#include <bit>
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

    // cos and sin of the twist (computed in double from alpha in radians).
    // Alpha is constant for a robot's link while theta moves at every
    // forward kinematics, so the pair is kept and recomputed only when alpha
    // differs from the value it was last computed for.
    void GetTwistCosSin(double& cosAlpha, double& sinAlpha) const {
        if (!TwistIsCurrent()) UpdateTwist();
        cosAlpha = cosTwist_;
        sinAlpha = sinTwist_;
    }

    // alpha (radians), a, d, theta (radians) as floats, then the joint type byte.
    void Serialize(platform::Archive& ar) override;

private:
    // Compared bit for bit, so a −0 or a NaN twist is never served a stale pair.
    bool TwistIsCurrent() const { return std::bit_cast<std::uint32_t>(alpha) == std::bit_cast<std::uint32_t>(twistFor_); }
    void UpdateTwist() const;

    mutable float twistFor_ = 0.0f;  // the alpha the pair below belongs to
    mutable double cosTwist_ = 1.0;
    mutable double sinTwist_ = 0.0;
};
