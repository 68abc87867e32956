// The outcome of a pick: how large OpenGL's selection buffer must be, which
// object its hit records name, and what selecting that object changes in
// the document. Every object is drawn under one name, its index, so a hit
// record takes four entries and the buffer never overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CKovDoc;

// Entries for a pick over that many shown objects: four per object and some room.
std::size_t SelectionBufferEntries(std::size_t visibleObjects);

// The object the hit records name, or -1. Records are (name count n, minimum
// depth, maximum depth, n names); one with names proposes its last name; the
// winner has a minimum depth (unsigned) strictly below every earlier one, so
// of equal depths the first wins. Fewer than one hit, no named record, a
// winner not below objectCount or records running past the buffer give -1
// (a record that runs past the end ends the walk).
int ResolveHitRecords(const std::uint32_t* buffer, std::size_t entries, int hitCount, std::size_t objectCount);

// The picked object k becomes the selection, or stops being it when it was.
// A newly selected object with vertices puts the rotation pivot on its first
// vertex; deselecting leaves the pivot.
void TogglePickedObject(CKovDoc& doc, int k);

// The status text of the selected object k: "Object k" and its group.
std::string PickStatusText(const CKovDoc& doc, int k);
