/*
 * Copies and archives linkages. The record code is a static function on references, so a class
 * that is no Linkage, such as Dimension, can use it for its own fields.
 */
#include "scene/Linkage.h"

ARMIVO_REGISTER_CLASS(Linkage, "Linkage", 0)

void Linkage::CopyFrom(const Linkage& other) {
    name = other.name;
    groupA = other.groupA;
    groupB = other.groupB;
}

void Linkage::Serialize(platform::Archive& ar) { SerializeNamedPair(ar, name, groupA, groupB); }

void Linkage::SerializeNamedPair(platform::Archive& ar, std::string& name, std::uint16_t& a,
                                 std::uint16_t& b) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.String(name);
    ar.Word(a);
    ar.Word(b);
}
