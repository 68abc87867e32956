/*
 * Turns the raw result of a pick into an object index, then into a selection and a status text.
 * ResolveHitRecords only reads the buffer; TogglePickedObject is the one that changes the
 * document.
 */
#include "view/HitRecords.h"

#include "document/CKovDoc.h"

std::size_t SelectionBufferEntries(std::size_t visibleObjects) { return 4 * visibleObjects + 16; }

int ResolveHitRecords(const std::uint32_t* buffer, std::size_t entries, int hitCount, std::size_t objectCount) {
    if (hitCount < 1 || buffer == nullptr) return -1;
    bool found = false;
    std::uint32_t bestDepth = 0;
    std::uint32_t bestName = 0;
    std::size_t pos = 0;
    for (int h = 0; h < hitCount; ++h) {
        // The subtraction cannot wrap: the two length checks keep pos at or below entries.
        if (entries - pos < 3) break;
        const std::uint32_t names = buffer[pos];
        const std::uint32_t minDepth = buffer[pos + 1];
        if (names > entries - pos - 3) break;
        if (names >= 1 && (!found || minDepth < bestDepth)) {
            found = true;
            bestDepth = minDepth;
            // The names start three entries into the record. For the record 1, 50, 60, 7 at pos 0
            // this reads buffer[3], giving 7, and pos moves on to 4.
            bestName = buffer[pos + 3 + names - 1];
        }
        pos += 3 + names;
    }
    if (!found || bestName >= objectCount) return -1;
    return static_cast<int>(bestName);
}

void TogglePickedObject(CKovDoc& doc, int k) {
    doc.selectedObject = k == doc.selectedObject ? -1 : k;
    if (doc.selectedObject < 0 || static_cast<std::size_t>(doc.selectedObject) >= doc.objects.size()) return;
    const Blob& object = *doc.objects[static_cast<std::size_t>(doc.selectedObject)];
    if (!object.vertices.empty()) doc.rotationPivot = object.vertices[0].worldPosition;
}

std::string PickStatusText(const CKovDoc& doc, int k) {
    std::string text = "Object " + std::to_string(k);
    // k must name an existing object, as it is used as an index unchecked.
    const std::uint16_t g = doc.objects[static_cast<std::size_t>(k)]->parentGroup;
    if (g != 0 && g < doc.groups.size())
        text += ", Attached to Group '" + doc.groups[g]->name + "'";
    else
        text += ", Expressed in the WORLD frame.";
    return text;
}
