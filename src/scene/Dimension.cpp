/*
 * Archives a dimension's name and object pair in the record layout of linkages.
 */
#include "scene/Dimension.h"

#include "scene/Linkage.h"

ARMIVO_REGISTER_CLASS(Dimension, "Dimension", 0)

void Dimension::Serialize(platform::Archive& ar) { Linkage::SerializeNamedPair(ar, name, objectA, objectB); }
