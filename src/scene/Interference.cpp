/*
 * Archives an interference pair, with the same calls serving both reading and writing.
 */
#include "scene/Interference.h"

ARMIVO_REGISTER_CLASS(Interference, "Interference", 0)

void Interference::Serialize(platform::Archive& ar) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.Word(groupA);
    ar.Word(groupB);
    ar.Byte(active);
    ar.Float(clearance);
}
