/*
 * Converts between a joint's variable and its user value, tests limits and stores the joint in an
 * archive. The setters change the variable inside parameters and then set dirty. The checked forms
 * test the limit first and go on to SetUserValue only when it allows the value.
 */
#include "robot/Link.h"

#include <cmath>

ARMIVO_REGISTER_CLASS(Link, "Link", 0)

namespace {

constexpr std::uint8_t kLinkVersion = 3;

}  // namespace

Link::Link() { SetDefaults(); }

bool Link::IsRevolute() const { return parameters.IsRevolute(); }

void Link::SetDefaults() {
    lowerLimit = IsRevolute() ? -180.0f : 0.0f;
    upperLimit = IsRevolute() ? 180.0f : 1000.0f;
    offset = 0.0f;
    scale = 1.0f;
    velocityLimit = 10.0f;
    accelerationLimit = 3.0f;
    for (float& r : reserved) r = 0.0f;
    enforceLimits = 0;
    authority = 1.0f;
}

float Link::GetUserValue() const {
    if (std::fabs(scale) < kMinScale) return 0.0f;
    // With offset 90 and scale 2, a user value of 10 sets the joint to 110, and this gives back
    // (110 - 90) / 2 = 10.
    return (parameters.GetJointValue() - offset) / scale;
}

bool Link::SetUserValue(float u) {
    // A joint variable that is not finite would spread through every pose.
    const float joint = offset + scale * u;
    if (!std::isfinite(joint)) return false;
    parameters.SetJointValue(joint);
    dirty = 1;
    return true;
}

bool Link::AddUserValue(float du) {
    const float amount = scale * du;
    if (!std::isfinite(parameters.GetJointValue() + amount)) return false;
    parameters.AddToJointValue(amount);
    dirty = 1;
    return true;
}

int Link::CheckLimit(float u) const {
    if (enforceLimits == 0) return 0;
    if (u > upperLimit) return 1;
    // A NaN fails both this comparison and the one above, so it ends as -1 and is refused.
    if (u >= lowerLimit) return 0;
    return -1;
}

int Link::SetUserValueChecked(float u) {
    const int result = CheckLimit(u);
    if (result == 0) SetUserValue(u);
    return result;
}

// The new total is tested, not the step: at 170 with an enforced upper limit of 180, du 15 gives
// 185, so the result is 1 and the joint stays.
int Link::AddUserValueChecked(float du) { return SetUserValueChecked(GetUserValue() + du); }

void Link::Serialize(platform::Archive& ar) {
    std::uint8_t version = kLinkVersion;
    ar.Byte(version);
    ar.Word(group);
    float* const floats[11] = {&lowerLimit,  &upperLimit,  &offset,      &scale,
                               &velocityLimit, &accelerationLimit, &reserved[0], &reserved[1],
                               &reserved[2], &reservedLast[0], &reservedLast[1]};
    for (float* f : floats) ar.Float(*f);
    // Older records lack this field and the next one; loading them leaves those members as they
    // were.
    if (ar.IsStoring() || version >= 2) ar.Byte(enforceLimits);
    if (ar.IsStoring() || version >= 3) ar.Float(authority);
    // Read before SetDefaults below, which picks the limits by the joint type in parameters.
    ar.Embedded(parameters);
    if (ar.IsLoading()) {
        // A first-generation record's conversion and limits meant nothing:
        // only its group and parameters are kept.
        if (version == 0) SetDefaults();
        // Numbers that are not finite would spread into every pose.
        for (float* f : {&parameters.alpha, &parameters.a, &parameters.d, &parameters.theta, &offset})
            if (!std::isfinite(*f)) *f = 0.0f;
        // The fallback is 1 because with a scale of 0 no user value could move the joint.
        if (!std::isfinite(scale)) scale = 1.0f;
        dirty = 1;
    }
}
