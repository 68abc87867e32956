// The closed 2-D outline that the extrusion and the solid of revolution are
// built from, and its text file (.sha): a line holding the point count, at
// least 3, then that many points, x and y each, the rest of every line
// skipped. A file that cannot give a whole outline leaves the old one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Vector2D.h"
#include "platform/Archive.h"

// Owned points, in order; the outline closes from the last back to the first.
using Outline = std::vector<std::unique_ptr<Vector2D>>;

// Replaces the outline with the file's points. False, after a warning box,
// when the file cannot be opened, holds no count of at least 3, or ends (or
// holds something other than two numbers) where a point should be; the
// outline is then unchanged.
bool LoadOutlineFile(const std::string& path, Outline& outline);
// Shown (caption "Shape Construction Error") for a count past the points a
// mesh can hold; the outline is then unchanged.
inline constexpr const char* kOutlineTooLargeText = "An outline may have at most 65535 points!";
// The status-bar text after an outline of count points was loaded.
std::string OutlineLoadedText(std::size_t count);

// Twice the outline's signed area: positive when it runs counter-clockwise
// seen from +Z, negative clockwise, zero when it encloses nothing.
double OutlineArea2(const Outline& outline);
// The order the outline's points are built in: counter-clockwise seen from
// +Z when ccw is set, else clockwise, and started one point before a corner
// that turns as the whole outline does, so that the normal of the first
// three points is the outline's own even when the outline has reflex
// corners. An outline without area keeps its order.
std::vector<std::size_t> OrientedOutline(const Outline& outline, bool ccw);

// A copy of every point, in order.
Outline CopyOutline(const Outline& outline);
void ScaleOutline(Outline& outline, float factor);
// "    2D Shape points." and one numbered line per point.
void WriteOutline(std::FILE* stream, const Outline& outline);
// The outline as an object list of "Vector2D" records. Loading fails when a
// point is not a finite number (`owner` names the shape in the message).
void SerializeOutline(platform::Archive& ar, Outline& outline, const std::string& owner);
