#include "shapes/CustomImport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "foundation/Vector.h"
#include "iges/IgesFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"
#include "shapes/Custom.h"
#include "shapes/NumberReader.h"
#include "shapes/ShapeFamily.h"

namespace {

void Show(const std::string& text, const std::string& caption = platform::kAppTitle,
          platform::Icon icon = platform::Icon::None) {
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok, icon);
}

void SetSolid(Custom& shape, bool solid) {
    if (solid)
        shape.flags |= Blob::kSolid;
    else
        shape.flags = static_cast<std::uint8_t>(shape.flags & ~Blob::kSolid);
}

// What the mesh held before an adding import; the importers only append,
// so cutting every list back to its old length restores the mesh exactly.
class MeshMark {
public:
    explicit MeshMark(const Custom& shape)
        : points_(shape.points.size()),
          vertices_(shape.vertices.size()),
          edges_(shape.edges.size()),
          facets_(shape.facets.size()) {}

    void Restore(Custom& shape) const {
        shape.points.erase(shape.points.begin() + static_cast<std::ptrdiff_t>(points_), shape.points.end());
        shape.vertices.erase(shape.vertices.begin() + static_cast<std::ptrdiff_t>(vertices_), shape.vertices.end());
        shape.edges.resize(edges_);
        shape.facets.resize(facets_);
    }

private:
    std::size_t points_, vertices_, edges_, facets_;
};

// ---------------------------------------------------------------- .usr

// Point identifiers are 16-bit: a point keeps the low 16 bits of its own,
// and a reference outside 0 to 65535 matches no point. The first point of
// an identifier is the one meant.
class PointIds {
public:
    void Remember(long long id, int index) { first_.emplace(static_cast<std::uint16_t>(id), index); }
    // The index of the point, or -1.
    int Find(long long id) const {
        if (id < 0 || id > 0xFFFF) return -1;
        const auto found = first_.find(static_cast<std::uint16_t>(id));
        return found == first_.end() ? -1 : found->second;
    }

private:
    std::unordered_map<std::uint16_t, int> first_;
};

std::string UnknownPoint(long long id, const char* list, long long number) {
    return platform::Format("Unknown Point ID, %lld\nin %s number %lld", id, list, number);
}

// Reads the whole file into the emptied mesh; false after showing the
// message of the first failure.
bool ReadUsr(Custom& shape, NumberReader& in) {
    const char* const connectivity = "Connectivity Error";
    long long pointCount = 0;
    if (!in.Integer(pointCount)) {
        Show("Error reading point count!\n");
        return false;
    }
    in.SkipLine();
    PointIds ids;
    for (long long k = 0; k < pointCount; ++k) {
        long long id = 0;
        float x = 0, y = 0, z = 0;
        if (!(in.Integer(id) && in.Float(x) && in.Float(y) && in.Float(z))) {
            Show(platform::Format("Error loading point %lld", k));
            return false;
        }
        in.SkipLine();
        const int index = shape.AddPoint(Vector(x, y, z));
        if (index < 0) {
            Show(kImportTooLargeText);
            return false;
        }
        ids.Remember(id, index);
    }

    long long lineCount = 0;
    if (!in.Integer(lineCount)) {
        Show("Error reading the number of lines!");
        return false;
    }
    in.SkipLine();
    for (long long j = 0; j < lineCount; ++j) {
        long long first = 0, second = 0;
        if (!(in.Integer(first) && in.Integer(second))) {
            Show(platform::Format("Error loading line %lld", j));
            return false;
        }
        in.SkipLine();
        const int a = ids.Find(first);
        const int b = ids.Find(second);
        if (a < 0 || b < 0) {
            Show(UnknownPoint(b < 0 ? second : first, "Line list", j), connectivity, platform::Icon::Warning);
            return false;
        }
        shape.AddEdge(a, b);
    }

    long long facetCount = 0;
    if (!in.Integer(facetCount)) {
        Show("Error reading number of facets!");
        return false;
    }
    in.SkipLine();
    for (long long f = 0; f < facetCount; ++f) {
        long long m = 0;
        if (!in.Integer(m)) {
            Show(platform::Format("Error loading facet %lld", f));
            return false;
        }
        // The identifiers may run over several lines; the facet can hold no
        // more of them than the file does, whatever m claims.
        std::vector<std::uint16_t> facet;
        for (long long i = 0; i < m; ++i) {
            long long id = 0;
            if (!in.Integer(id)) {
                Show(platform::Format("Error loading facet %lld, point %lld", f, i));
                return false;
            }
            const int index = ids.Find(id);
            if (index < 0) {
                Show(UnknownPoint(id, "Facet list", f), connectivity, platform::Icon::Warning);
                return false;
            }
            facet.push_back(static_cast<std::uint16_t>(index));
        }
        in.SkipLine();
        shape.AddFacet(facet);
    }
    return true;
}

// ---------------------------------------------------------------- STL

// The three numbers of the text, after one word when afterWord is set; a
// value that does not parse, or is not finite, is 0.
Vector ThreeNumbers(const char* text, bool afterWord) {
    float v[3] = {0, 0, 0};
    if (afterWord)
        platform::Scan(text, "%*s%f%f%f", &v[0], &v[1], &v[2]);
    else
        platform::Scan(text, "%f%f%f", &v[0], &v[1], &v[2]);
    for (float& c : v)
        if (!std::isfinite(c)) c = 0;
    return Vector(v[0], v[1], v[2]);
}

std::size_t FindEither(const std::string& line, const char* lower, const char* upper) {
    const std::size_t at = line.find(lower);
    return at != std::string::npos ? at : line.find(upper);
}

}  // namespace

bool ImportUsrFile(Custom& shape, const std::string& path) {
    NumberReader in;
    if (!in.Open(path)) {
        Show("Could not open!", "Custom Load Error", platform::Icon::Warning);
        return false;
    }
    shape.ClearPoints();
    if (!ReadUsr(shape, in)) {
        shape.ClearPoints();
        return false;
    }
    SetSolid(shape, !shape.facets.empty());
    return true;
}

std::string UsrLoadedText(const Custom& shape) {
    return platform::Format("Loaded a Custom Object with %zu Points, %zu Lines, and %zu Facets.", shape.points.size(),
                            shape.edges.size(), shape.facets.size());
}

bool ImportStlFile(Custom& shape, const std::string& path) {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Read)) {
        Show("Could not open STL File!");
        return false;
    }
    const MeshMark mark(shape);
    const auto fail = [&](const char* text) {
        mark.Restore(shape);
        Show(text);
        return false;
    };
    const std::size_t keyLength = std::string("facet normal").size();
    Vector fileNormal;
    std::string line;
    while (file.ReadString(line)) {
        const std::size_t normalAt = FindEither(line, "facet normal", "FACET NORMAL");
        if (normalAt != std::string::npos) fileNormal = ThreeNumbers(line.c_str() + normalAt + keyLength, false);
        if (FindEither(line, "outer loop", "OUTER LOOP") == std::string::npos) continue;

        Vector corner[3];
        for (Vector& c : corner) {
            if (!file.ReadString(line)) return fail(kStlEndsInFacetText);
            c = ThreeNumbers(line.c_str(), true);
        }
        if (shape.vertices.size() + 3 > kMaxShapeVertices) return fail(kImportTooLargeText);
        const int a = shape.AddPoint(corner[0]);
        const int b = shape.AddPoint(corner[1]);
        const int c = shape.AddPoint(corner[2]);
        shape.AddEdge(a, b);
        shape.AddEdge(b, c);
        shape.AddEdge(c, a);
        shape.AddTriangle(a, b, c);
        const int facet = static_cast<int>(shape.facets.size()) - 1;
        Vector n;
        shape.FacetNormal(facet, n);
        if (n.Dot(fileNormal) < 0.0f) shape.ReverseFacet(facet);
    }
    file.Close();
    SetSolid(shape, true);
    return true;
}

bool ImportIgesFile(Custom& shape, const std::string& path,
                    const std::function<bool(const std::vector<std::string>& infoLines)>& accept) {
    IgesFile iges;
    iges.path = path;
    if (!iges.Read()) return false;
    if (!accept(iges.InfoLines())) return false;

    const MeshMark mark(shape);
    iges.Rewind();
    for (int type = iges.NextEntity(); type != -1; type = iges.NextEntity()) {
        bool fits = true;
        if (type == 110) {
            float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
            iges.GetLine(x1, y1, z1, x2, y2, z2);
            const int a = shape.AddPoint(Vector(x1, y1, z1));
            const int b = a < 0 ? -1 : shape.AddPoint(Vector(x2, y2, z2));
            fits = b >= 0;
            if (fits) shape.AddEdge(a, b);
        } else if (type == 128) {
            std::vector<std::unique_ptr<Vector>> corners;
            iges.GetSurfacePoints(corners);
            fits = shape.AddPolygon(corners);
        }
        if (!fits) {
            mark.Restore(shape);
            Show(kImportTooLargeText);
            return false;
        }
    }
    SetSolid(shape, !shape.facets.empty());
    return true;
}
