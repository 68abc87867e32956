// What the "Joint Parameters" page keeps without a window: the fields of
// one link of the robot and its 1-based number. The page writes the robot's
// links itself, as it leaves a joint, on OK and on Cancel; fields that do
// not read are neither stored nor left behind, so the user corrects them in
// place. The joint number wraps at both ends of the link list.
#pragma once

#include <string>
#include <vector>

#include "dialogs/PreferenceFields.h"

class CKovDoc;

class JointPageCore {
public:
    static constexpr int kRevolute = 0;
    static constexpr int kPrismatic = 1;

    CKovDoc* document = nullptr;  // set by the launcher (not owned)
    int jointNumber = 0;          // 1-based; 0 when none is shown

    // ---- fields
    int jointType = -1;  // 0 "Revolute", 1 "Prismatic"
    float upperLimit = 0.0f, accelerationLimit = 0.0f, velocityLimit = 0.0f, lowerLimit = 0.0f;
    float offset = 0.0f, scale = 0.0f;
    int enforce = 0;
    float authority = 0.0f;

    // "Max" ... "Kinematic Authority (0 to 1)" in exchange order; no ranges.
    NumberFields Fields();

    // Wraps the joint number into the robot's links and shows that link.
    void LoadJoint();
    // Reads the texts and writes the fields into the link shown; false, with
    // nothing written, when a field does not read.
    bool StoreJoint(const std::vector<std::string>& texts);
    // The spin beside the joint number (delta −1 up, +1 down): the joint
    // shown is stored, then the next one shown. False (the joint stays) when
    // the store failed.
    bool OnSpin(int delta, const std::vector<std::string>& texts);

private:
    int LinkCount() const;
};
