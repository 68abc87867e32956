/*
 * Translates between list positions and the serial numbers that outlive list edits. One pair of
 * templates serves objects and groups alike; 0 stands for no element in both directions.
 */
#include "dialogs/ModelHandles.h"

#include "document/CKovDoc.h"

namespace {

template <class List>
std::uint64_t SerialAt(const List& list, int i) {
    // The negative test must come before the cast, which would turn -1 into a huge unsigned
    // number.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return 0;
    return list[static_cast<std::size_t>(i)]->serial;
}

template <class List>
int IndexOf(const List& list, std::uint64_t serial) {
    // SerialAt gives 0 for a missing element, so 0 must find nothing, whatever the list holds.
    if (serial == 0) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->serial == serial) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::uint64_t ObjectSerial(const CKovDoc& doc, int k) { return SerialAt(doc.objects, k); }
std::uint64_t GroupSerial(const CKovDoc& doc, int g) { return SerialAt(doc.groups, g); }
int ObjectIndexOf(const CKovDoc& doc, std::uint64_t serial) { return IndexOf(doc.objects, serial); }
int GroupIndexOf(const CKovDoc& doc, std::uint64_t serial) { return IndexOf(doc.groups, serial); }
