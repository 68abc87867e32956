/*
 * Computes a bound pose component from a device value and writes it into a group's transform.
 */
#include "scene/PeripheralControl.h"

ARMIVO_REGISTER_CLASS(PeripheralControl, "PeripheralControl", 0)

void PeripheralControl::Apply(float value, Transform& target) const {
    if (channel == 0) return;
    // With scale 2 and offset 5, a value of 30 gives 65; for component 4 the angles become (0, 65,
    // 0) and the position is written back as read.
    const float v = value * scale + offset;
    Vector p;
    target.GetPosition(p);
    Vector a(0.0f, 0.0f, 0.0f);
    switch (component) {
        case kX: p.x = v; break;
        case kY: p.y = v; break;
        case kZ: p.z = v; break;
        case kAngleX: a.x = v; break;
        case kAngleY: a.y = v; break;
        case kAngleZ: a.z = v; break;
        // Returning before either setter runs keeps the rotation from being zeroed.
        default: return;
    }
    target.SetFixedAngles(a);
    target.SetPosition(p);
}

void PeripheralControl::CopyFrom(const PeripheralControl& other) {
    channel = other.channel;
    offset = other.offset;
    scale = other.scale;
    component = other.component;
}

void PeripheralControl::Serialize(platform::Archive& ar) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.Word(channel);
    ar.Float(offset);
    ar.Float(scale);
    ar.Byte(component);
}
