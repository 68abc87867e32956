/*
 * Loads, orients, copies, scales, prints and archives 2-D outlines, which are lists of
 * individually owned points. Loading from a text file replaces the caller's outline only once
 * every point has been read. Orientation leaves the points untouched and returns an index order,
 * taking the direction from the signed area and the starting point from the corner turns.
 */
#include "shapes/OutlineFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/Host.h"
#include "platform/NumberText.h"
#include "shapes/NumberReader.h"
#include "shapes/ShapeFamily.h"

namespace {

void Warn(const std::string& text, const char* caption) {
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

bool LoadOutlineFile(const std::string& path, Outline& outline) {
    NumberReader in;
    if (!in.Open(path)) {
        Warn("Could not open!", "Shape Load Error");
        return false;
    }
    long long count = 0;
    // The count is compared only after a successful read, so a missing number and a count below 3
    // end in the same message.
    if (!in.Integer(count) || count < 3) {
        Warn("Must have at least 3 points!", "Shape Construction Error");
        return false;
    }
    if (count > static_cast<long long>(kMaxShapeVertices)) {
        Warn(kOutlineTooLargeText, "Shape Construction Error");
        return false;
    }
    // Drops anything after the count, which would otherwise be read as the first x.
    in.SkipLine();
    // Read whole before the old outline goes; the list grows only with the
    // points the file really holds, whatever its count claims.
    Outline loaded;
    for (long long k = 0; k < count; ++k) {
        float x = 0, y = 0;
        if (!(in.Float(x) && in.Float(y))) {
            // The number shown is zero-based: a failure on the first point reports point 0.
            Warn(platform::Format("Error loading point %lld", k), "Shape Load Error");
            return false;
        }
        in.SkipLine();
        loaded.push_back(std::make_unique<Vector2D>(x, y));
    }
    outline = std::move(loaded);
    return true;
}

std::string OutlineLoadedText(std::size_t count) {
    return platform::Format("Loaded %zu 2D shape points.", count);
}

// Returns twice the signed area, positive for a counter-clockwise outline: the square (0,0),
// (2,0), (2,2), (0,2) gives 8. The modulus joins the last point to the first, and an empty outline
// gives 0 without reaching it.
double OutlineArea2(const Outline& outline) {
    const std::size_t n = outline.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2D& a = *outline[i];
        const Vector2D& b = *outline[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

std::vector<std::size_t> OrientedOutline(const Outline& outline, bool ccw) {
    const std::size_t n = outline.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const double area = OutlineArea2(outline);
    // With no area there is no direction to correct, so the stored order stands.
    if (n < 3 || area == 0.0) return order;
    // For that square, asking for clockwise turns 0, 1, 2, 3 into 3, 2, 1, 0.
    if ((area > 0.0) != ccw) std::reverse(order.begin(), order.end());
    // The turn at each corner, with the sign the whole outline has when convex.
    const double sense = ccw ? 1.0 : -1.0;
    const auto turn = [&](std::size_t middle) {
        // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping at corner
        // 0.
        const Vector2D& a = *outline[order[(middle + n - 1) % n]];
        const Vector2D& b = *outline[order[middle]];
        const Vector2D& c = *outline[order[(middle + 1) % n]];
        return ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x)) *
               sense;
    };
    // Rotates the order so that its second point is a convex corner, which makes the first three
    // points turn the requested way. If corner 1 is reflex and corner 2 convex, 0, 1, 2, 3, 4
    // becomes 1, 2, 3, 4, 0. Corner 0 is tried last, as middle == n, and then the last point moves
    // to the front.
    for (std::size_t middle = 1; middle <= n; ++middle) {
        if (turn(middle % n) > 0.0) {
            std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(middle - 1), order.end());
            break;
        }
    }
    return order;
}

Outline CopyOutline(const Outline& outline) {
    Outline copy;
    copy.reserve(outline.size());
    // Each point is allocated anew, so changing or scaling the copy leaves the source alone.
    for (const std::unique_ptr<Vector2D>& p : outline) copy.push_back(std::make_unique<Vector2D>(*p));
    return copy;
}

void ScaleOutline(Outline& outline, float factor) {
    for (std::unique_ptr<Vector2D>& p : outline) p->Scale(factor);
}

void WriteOutline(std::FILE* stream, const Outline& outline) {
    std::fputs("    2D Shape points.\n", stream);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        std::fputs(platform::Format("    %zu ", i).c_str(), stream);
        outline[i]->Dump(stream);
    }
}

void SerializeOutline(platform::Archive& ar, Outline& outline, const std::string& owner) {
    ar.ObjectList(outline);
    // Only loaded points go through the finite check below; storing ends here.
    if (ar.IsStoring()) return;
    for (const std::unique_ptr<Vector2D>& p : outline)
        if (!std::isfinite(p->x) || !std::isfinite(p->y))
            throw platform::ArchiveError("a " + owner + " record holds an outline point that is not finite");
}
