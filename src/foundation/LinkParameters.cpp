/*
 * Routes the joint variable to theta or d by joint type, caches the cosine and sine of the twist,
 * and archives the record. Callers work in degrees, while the trigonometry and the archive use
 * radians.
 */
#include "foundation/LinkParameters.h"

#include <cmath>

#include "platform/DegToRad.h"

ARMIVO_REGISTER_CLASS(LinkParameters, "LinkParameters", 0)

bool LinkParameters::IsRevolute() const { return jointType == 1; }

float LinkParameters::GetJointValue() const { return IsRevolute() ? theta : d; }

void LinkParameters::SetJointValue(float value) {
    if (IsRevolute())
        theta = value;
    else
        d = value;
}

void LinkParameters::AddToJointValue(float amount) {
    if (IsRevolute())
        theta += amount;
    else
        d += amount;
}

void LinkParameters::UpdateTwist() const {
    const double radians = alpha * platform::DegToRad;
    cosTwist_ = std::cos(radians);
    sinTwist_ = std::sin(radians);
    // Marks which alpha the pair belongs to; a later change to alpha, loading included, then
    // triggers a new computation.
    twistFor_ = alpha;
}

void LinkParameters::Serialize(platform::Archive& ar) {
    // The angles are kept in degrees and archived in radians.
    if (ar.IsStoring()) {
        ar.WriteFloat(float(alpha * platform::DegToRad));
        ar.WriteFloat(a);
        ar.WriteFloat(d);
        ar.WriteFloat(float(theta * platform::DegToRad));
        ar.WriteByte(jointType);
    } else {
        // All fields are read into locals first, so a read that throws leaves the joint unchanged.
        const float alphaRad = ar.ReadFloat();
        const float aIn = ar.ReadFloat();
        const float dIn = ar.ReadFloat();
        const float thetaRad = ar.ReadFloat();
        const std::uint8_t type = ar.ReadByte();
        alpha = float(alphaRad / platform::DegToRad);
        a = aIn;
        d = dIn;
        theta = float(thetaRad / platform::DegToRad);
        jointType = type;
    }
}
