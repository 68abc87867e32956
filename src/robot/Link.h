// One joint of the robot: its modified Denavit–Hartenberg parameters (which
// hold the joint variable), the conversion between the joint variable and the
// user value (variable = offset + scale × user value), the limits in user
// units and the world frame last computed by the robot's forward kinematics.
// Every change of the joint variable marks the link dirty, so the next model
// update writes its transform into its group.
#pragma once

#include <cstdint>

#include "foundation/LinkParameters.h"
#include "foundation/Transform.h"
#include "platform/Archive.h"

class Link : public platform::Serializable {
public:
    // Below this magnitude a scale converts nothing: the user value reads 0.
    static constexpr float kMinScale = 0.00001f;

    std::uint16_t group = 0;  // index of the group this link moves
    LinkParameters parameters;
    float lowerLimit = -180.0f;  // user units
    float upperLimit = 180.0f;   // user units
    float offset = 0.0f;
    float scale = 1.0f;
    float velocityLimit = 10.0f;      // user units per second
    float accelerationLimit = 3.0f;   // user units per second²
    float reserved[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t enforceLimits = 0;   // limits are tested only when non-zero
    float authority = 1.0f;           // weight of the joint in the inverse solution, 0 to 1
    float reservedLast[2] = {0.0f, 0.0f};
    std::int32_t dirty = 1;           // the joint variable changed since the last update
    Transform frame;                  // world pose of the link's frame

    Link();
    ~Link() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    bool IsRevolute() const;
    // Limits (following the joint type), offset, scale, velocity and
    // acceleration, the first three reserved floats, enforce and authority.
    void SetDefaults();

    // (joint variable − offset) / scale; 0 when the scale is below kMinScale.
    float GetUserValue() const;
    // Both refuse, changing nothing and returning false, a value whose joint
    // variable would not be finite.
    bool SetUserValue(float u);
    // Adds scale × du to the joint variable, without a limit test.
    bool AddUserValue(float du);
    // 0 when limits are not enforced or u is within them; +1 above the upper
    // limit, −1 below the lower one.
    int CheckLimit(float u) const;
    // Sets the value only when CheckLimit allows it; returns CheckLimit's result.
    int SetUserValueChecked(float u);
    int AddUserValueChecked(float du);

    // Version 3: version, group, the eleven floats, enforce, authority, parameters.
    void Serialize(platform::Archive& ar) override;
};
