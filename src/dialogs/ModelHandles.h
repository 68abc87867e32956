// Finding an object or a group of a model again after edits: windows keep
// the serial number of what they act on, not its list index, which moves
// whenever an earlier element is deleted.
#pragma once

#include <cstdint>

class CKovDoc;

// The serial of object k (group g), 0 when k (g) names none.
std::uint64_t ObjectSerial(const CKovDoc& doc, int k);
std::uint64_t GroupSerial(const CKovDoc& doc, int g);
// The present index of the object (group) with that serial, -1 when it is gone.
int ObjectIndexOf(const CKovDoc& doc, std::uint64_t serial);
int GroupIndexOf(const CKovDoc& doc, std::uint64_t serial);
