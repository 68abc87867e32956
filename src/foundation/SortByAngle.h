// Orders a point list into one polygon: by each point's angle about the
// points' centroid, measured in the plane the centroid, the first point
// and a second, well-separated point span. Only the order changes; the
// points themselves are neither copied nor touched.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Vector.h"

// Lists of 3 points or fewer are left as they are. The result runs from the
// most negative azimuth (just past -180 degrees) to the largest; the first
// point has azimuth 0.
void SortByAngle(std::vector<Vector*>& points);
void SortByAngle(std::vector<std::unique_ptr<Vector>>& points);
