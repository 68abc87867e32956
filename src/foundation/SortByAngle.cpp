#include "foundation/SortByAngle.h"

#include "foundation/Transform.h"

#include <cstddef>
#include <utility>

namespace {

struct Offset {
    double x, y, z;
};

Offset Minus(const Vector& a, const Vector& b) {
    return {double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z};
}

double CrossSquared(const Offset& a, const Offset& b) {
    const double cx = a.y * b.z - a.z * b.y;
    const double cy = a.z * b.x - a.x * b.z;
    const double cz = a.x * b.y - a.y * b.x;
    return cx * cx + cy * cy + cz * cz;
}

double LengthSquared(const Offset& a) { return a.x * a.x + a.y * a.y + a.z * a.z; }

// True when p lies on the line through c and p0 (the sine of the angle
// between p - c and p0 - c below 1e-6), where it cannot fix a frame.
bool OnLine(const Vector& c, const Vector& p0, const Vector& p) {
    const Offset u = Minus(p0, c);
    const Offset w = Minus(p, c);
    return CrossSquared(w, u) <= 1e-12 * LengthSquared(w) * LengthSquared(u);
}

template <typename Ptr>
void Sort(std::vector<Ptr>& points) {
    const std::size_t n = points.size();
    if (n <= 3) return;

    Vector centroid;
    for (const Ptr& p : points) centroid.Add(*p);
    centroid.Scale(1.0f / static_cast<float>(n));

    const Vector& first = *points[0];
    const Vector* planePoint = &*points[1];
    for (std::size_t k = 1; k < n; ++k) {
        const Vector& p = *points[k];
        if (p.x != first.x && p.y != first.y && p.z != first.z) {
            planePoint = &p;
            break;
        }
    }
    // A plane point on the line through the centroid and the first point
    // leaves the frame without a y axis and every azimuth at 0 or 180; the
    // point farthest from that line spans the plane instead.
    if (OnLine(centroid, first, *planePoint)) {
        const Offset axis = Minus(first, centroid);
        double farthest = 0.0;
        for (std::size_t k = 1; k < n; ++k) {
            const double d = CrossSquared(Minus(*points[k], centroid), axis);
            if (d > farthest) {
                farthest = d;
                planePoint = &*points[k];
            }
        }
    }

    const Vector framePoints[3] = {centroid, first, *planePoint};
    Transform worldFromFrame;
    worldFromFrame.SetFromPoints(framePoints);
    Transform frameFromWorld;
    worldFromFrame.Inverse(frameFromWorld);

    std::vector<float> azimuth(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector local;
        frameFromWorld.TransformPoint(*points[i], local);
        Vector spherical;
        local.ToSpherical(spherical);
        azimuth[i] = spherical.y;
    }

    // A plain exchange sort, so points of equal azimuth come out in the
    // order this system has always produced.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = i + 1; k < n; ++k) {
            if (azimuth[k] < azimuth[i]) {
                std::swap(points[i], points[k]);
                std::swap(azimuth[i], azimuth[k]);
            }
        }
    }
}

}  // namespace

void SortByAngle(std::vector<Vector*>& points) { Sort(points); }

void SortByAngle(std::vector<std::unique_ptr<Vector>>& points) { Sort(points); }
