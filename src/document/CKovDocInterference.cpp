#include <algorithm>
#include <cstdint>

#include "document/CKovDoc.h"

namespace {

// A facet that has a plane: it exists, its vertices exist and its world
// normal is not zero.
bool HasPlane(const Blob& o, int f) {
    if (f < 0 || static_cast<std::size_t>(f) >= o.facets.size() || static_cast<std::size_t>(f) >= o.facetNormals.size())
        return false;
    const std::vector<std::uint16_t>& facet = o.facets[static_cast<std::size_t>(f)];
    if (facet.empty()) return false;
    for (std::uint16_t v : facet)
        if (v >= o.vertices.size()) return false;
    const Vector& n = o.facetNormals[static_cast<std::size_t>(f)];
    return n.x != 0.0f || n.y != 0.0f || n.z != 0.0f;
}

// The plane of a facet: n·v − offset is the signed distance of v from it.
struct Plane {
    Vector normal;
    float offset;

    Plane(const Blob& o, int f)
        : normal(o.facetNormals[static_cast<std::size_t>(f)]),
          offset(normal.Dot(o.vertices[o.facets[static_cast<std::size_t>(f)][0]].worldPosition)) {}

    float Distance(const Vector& v) const { return normal.Dot(v) - offset; }
};

int Sign(float d) { return d > 0.0f ? 1 : (d < 0.0f ? -1 : 0); }

// Whether facet i of x reaches more than c beyond the plane on both sides.
bool ReachesBothSides(const Blob& x, int i, const Plane& plane, float c) {
    bool above = false, below = false;
    for (std::uint16_t v : x.facets[static_cast<std::size_t>(i)]) {
        const float d = plane.Distance(x.vertices[v].worldPosition);
        if (d > c) above = true;
        if (d < -c) below = true;
        if (above && below) return true;
    }
    return false;
}

// Whether facet i of x meets the plane along an edge (two vertices or more
// on it) and otherwise lies behind it, where the plane's outward normal
// points away from: then its object's surface runs into the other object
// from that edge on, though no vertex reaches beyond the plane.
bool TouchesFromBehind(const Blob& x, int i, const Plane& plane) {
    int onPlane = 0;
    for (std::uint16_t v : x.facets[static_cast<std::size_t>(i)]) {
        const float d = plane.Distance(x.vertices[v].worldPosition);
        if (d > 0.0f) return false;
        if (d == 0.0f) ++onPlane;
    }
    return onPlane >= 2;
}

}  // namespace

std::uint8_t CKovDoc::CheckInterference() {
    lastInterference = 0;
    interferenceLines.clear();
    if (interferenceChecking == 0) return 0;

    const std::size_t n = groups.size();
    bool stop = false;
    bool rootRebuilt = false;
    std::uint8_t result = 0;
    int firstInterfering = -1;
    for (std::size_t p = 0; p < interferences.size() && !stop; ++p) {
        const Interference& pair = *interferences[p];
        if (pair.active == 0 || pair.groupA >= n || pair.groupB >= n) continue;
        if ((pair.groupA == 0 || pair.groupB == 0) && !rootRebuilt) {
            // The root's member list is not kept; the check builds it when it needs it.
            std::vector<std::uint16_t>& root = groups[0]->members;
            root.clear();
            for (std::size_t k = 0; k < objects.size(); ++k)
                if (objects[k]->parentGroup == 0) root.push_back(static_cast<std::uint16_t>(k));
            rootRebuilt = true;
        }
        const std::vector<std::uint16_t>& membersA = groups[pair.groupA]->members;
        const std::vector<std::uint16_t>& membersB = groups[pair.groupB]->members;
        for (std::size_t ia = 0; ia < membersA.size() && !stop; ++ia) {
            const std::uint16_t a = membersA[ia];
            if (a >= objects.size()) continue;
            for (std::size_t ib = 0; ib < membersB.size() && !stop; ++ib) {
                const std::uint16_t b = membersB[ib];
                if (b >= objects.size()) continue;
                if (TestObjectPair(*objects[a], *objects[b], pair.clearance) == 1) {
                    result = 1;
                    if (firstInterfering < 0) firstInterfering = a;
                    // Without lines to draw, the first interference answers the question.
                    if (drawInterferenceLines == 0) stop = true;
                }
            }
        }
    }
    if (result == 1 && highlightFirstInterference != 0) selectedObject = firstInterfering;
    if (drawInterferenceLines == 0) interferenceLines.clear();
    lastInterference = result;
    return result;
}

std::uint8_t CKovDoc::TestObjectPair(const Blob& a, const Blob& b, float clearance) {
    std::uint8_t result = 0;
    const int facetsA = static_cast<int>(a.facets.size());
    const int facetsB = static_cast<int>(b.facets.size());
    for (int i = 0; i < facetsA; ++i) {
        for (int j = 0; j < facetsB; ++j) {
            Vector segment[2];
            if (TestFacetPair(a, i, b, j, segment, clearance) == 1) {
                interferenceLines.push_back(segment[0]);
                interferenceLines.push_back(segment[1]);
                result = 1;
            }
        }
    }
    return result;
}

std::uint8_t CKovDoc::TestFacetPair(const Blob& a, int i, const Blob& b, int j, Vector segment[2],
                                    float clearance) const {
    // A facet without a plane has nothing to cut through.
    if (!HasPlane(a, i) || !HasPlane(b, j)) return 0;
    const bool aCrosses = ReachesBothSides(a, i, Plane(b, j), clearance);
    const bool bCrosses = ReachesBothSides(b, j, Plane(a, i), clearance);
    if (!aCrosses || !bCrosses) {
        // Faces in common planes (two boxes overlapping along one axis only)
        // leave no pair that cuts through both planes: there one facet cuts
        // through the other's plane while the other meets it along an edge.
        if (aCrosses && TouchesFromBehind(b, j, Plane(a, i))) return TouchingOverlap(a, i, b, j, segment);
        if (bCrosses && TouchesFromBehind(a, i, Plane(b, j))) return TouchingOverlap(b, j, a, i, segment);
        return 0;
    }

    Vector P[2], Q[2];
    if (CrossPlane(a, i, b, j, P) == 0 || CrossPlane(b, j, a, i, Q) == 0) return 0;

    // Positions along the line through a's crossing segment.
    const float a0 = 0.0f;
    const float a1 = P[1].ProjectOnLine(P[0], P[1]);
    const float b0 = Q[0].ProjectOnLine(P[0], P[1]);
    const float b1 = Q[1].ProjectOnLine(P[0], P[1]);
    if (!((b0 <= a1 || b1 <= a1) && (a0 <= b0 || a0 <= b1))) return 0;

    // The overlap's end points; touching end points do not count.
    int collected = 0;
    auto collect = [&](const Vector& v) {
        if (collected < 2) segment[collected++] = v;
    };
    if (a0 < b0 && b0 < a1) collect(Q[0]);
    if (a0 < b1 && b1 < a1) collect(Q[1]);
    const float lo = std::min(b0, b1), hi = std::max(b0, b1);
    if (lo < a0 && a0 < hi) collect(P[0]);
    if (lo < a1 && a1 < hi) collect(P[1]);
    return collected == 2 ? 1 : 0;
}

std::uint8_t CKovDoc::TouchingOverlap(const Blob& x, int i, const Blob& y, int j, Vector segment[2]) const {
    // P: where x's facet cuts y's plane; Q: y's edge lying in x's plane.
    Vector P[2], Q[2];
    if (CrossPlane(x, i, y, j, P) == 0 || CrossPlane(y, j, x, i, Q) == 0) return 0;
    const float a1 = P[1].ProjectOnLine(P[0], P[1]);
    const float b0 = Q[0].ProjectOnLine(P[0], P[1]);
    const float b1 = Q[1].ProjectOnLine(P[0], P[1]);
    const float lo = std::min(b0, b1), hi = std::max(b0, b1);
    // The common part of the two segments, when it has a length.
    if (!(std::min(a1, hi) > std::max(0.0f, lo))) return 0;
    segment[0] = lo > 0.0f ? (b0 < b1 ? Q[0] : Q[1]) : P[0];
    segment[1] = hi < a1 ? (b0 < b1 ? Q[1] : Q[0]) : P[1];
    return 1;
}

std::uint8_t CKovDoc::CrossPlane(const Blob& x, int i, const Blob& y, int j, Vector out[2]) const {
    if (!HasPlane(x, i) || !HasPlane(y, j)) return 0;
    const Plane plane(y, j);
    const std::vector<std::uint16_t>& facet = x.facets[static_cast<std::size_t>(i)];
    const std::size_t m = facet.size();
    int crossings = 0;
    for (std::size_t k = 0; k < m; ++k) {
        const Vector& previous = x.vertices[facet[k == 0 ? m - 1 : k - 1]].worldPosition;
        const Vector& current = x.vertices[facet[k]].worldPosition;
        const float da = plane.Distance(previous);
        const float db = plane.Distance(current);
        if (db == 0.0f) {
            // A vertex on the plane is one crossing, counted at the edge that ends there.
            out[crossings++] = current;
        } else if (Sign(da) * Sign(db) < 0) {
            Vector point = current;
            point.Subtract(previous);
            point.Scale(da / (da - db));
            point.Add(previous);
            out[crossings++] = point;
        }
        if (crossings == 2) return 1;
    }
    return 0;
}
