#include "shapes/CustomImport.h"

#include <cmath>
#include <cstddef>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <memory>
#include <unordered_map>

#include "foundation/Vector.h"
#include "iges/IgesFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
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
    if (!in.Integer(pointCount) || pointCount < 0) {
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
    if (!in.Integer(lineCount) || lineCount < 0) {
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
    if (!in.Integer(facetCount) || facetCount < 0) {
        Show("Error reading number of facets!");
        return false;
    }
    in.SkipLine();
    for (long long f = 0; f < facetCount; ++f) {
        long long m = 0;
        if (!in.Integer(m) || m < 0) {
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

// Blanks within a line: space, tab, CR, VT and FF (the line feed ends the line).
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r' && c != '\n'); }

// One number of a line at p, after blanks, as the C library's scanning
// would take it: a leading '+' is allowed, and a value too small or too
// large for a float (or not finite) is 0. Returns the end of the number, or
// null when none stands there.
const char* NumberAt(const char* p, const char* end, float& value) {
    while (p < end && IsBlank(*p)) ++p;
    if (p + 1 < end && *p == '+' && *(p + 1) != '-' && *(p + 1) != '+') ++p;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = 0;
        return result.ptr;
    }
    if (result.ec != std::errc()) return nullptr;
    if (!std::isfinite(value)) value = 0;
    return result.ptr;
}

// The three numbers of the line, after one word when afterWord is set; a
// value that does not parse (and every value after it) is 0.
Vector ThreeNumbers(const char* p, const char* end, bool afterWord) {
    float v[3] = {0, 0, 0};
    if (afterWord) {
        while (p < end && IsBlank(*p)) ++p;
        if (p == end) return Vector();
        while (p < end && !IsBlank(*p)) ++p;
    }
    for (float& c : v) {
        float parsed = 0;
        const char* next = NumberAt(p, end, parsed);
        if (!next) break;
        c = parsed;
        p = next;
    }
    return Vector(v[0], v[1], v[2]);
}

// Where either spelling of the key word stands in the line, or null.
const char* FindEither(std::string_view line, std::string_view lower, std::string_view upper) {
    std::size_t at = line.find(lower);
    if (at == std::string_view::npos) at = line.find(upper);
    return at == std::string_view::npos ? nullptr : line.data() + at;
}

// The lines of a file read in large blocks, each handed on without its line
// end (LF or CR LF); a last line without a line end is still a line.
class BlockLines {
public:
    bool Open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "rb");
        return file_ != nullptr;
    }
    ~BlockLines() {
        if (file_) std::fclose(file_);
    }
    BlockLines() = default;
    BlockLines(const BlockLines&) = delete;
    BlockLines& operator=(const BlockLines&) = delete;

    bool Next(std::string_view& line) {
        for (;;) {
            const char* begin = buffer_.data() + pos_;
            const char* stop = buffer_.data() + used_;
            const char* eol = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(stop - begin)));
            if (eol || (eof_ && begin < stop)) {
                const char* lineEnd = eol ? eol : stop;
                pos_ = static_cast<std::size_t>(lineEnd - buffer_.data()) + (eol ? 1 : 0);
                if (lineEnd > begin && lineEnd[-1] == '\r') --lineEnd;
                line = std::string_view(begin, static_cast<std::size_t>(lineEnd - begin));
                return true;
            }
            if (eof_) return false;
            Fill();
        }
    }

private:
    void Fill() {
        // Keeps the unfinished line and reads the next block behind it.
        const std::size_t rest = used_ - pos_;
        std::memmove(buffer_.data(), buffer_.data() + pos_, rest);
        pos_ = 0;
        used_ = rest;
        if (buffer_.size() - used_ < kBlock) buffer_.resize(used_ + kBlock);
        const std::size_t got = std::fread(buffer_.data() + used_, 1, buffer_.size() - used_, file_);
        used_ += got;
        if (got == 0) eof_ = true;
    }

    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_ = std::vector<char>(kBlock);
    std::size_t pos_ = 0, used_ = 0;
    bool eof_ = false;
};

}  // namespace

bool ImportUsrFile(Custom& shape, const std::string& path) {
    NumberReader in;
    if (!in.Open(path)) {
        Show("Could not open!", "Custom Load Error", platform::Icon::Warning);
        return false;
    }
    // The file is read into a mesh of its own; the shape's mesh is replaced
    // only once the whole file has read well.
    Custom loaded;
    if (!ReadUsr(loaded, in)) return false;
    shape.ClearPoints();
    shape.points.swap(loaded.points);
    shape.vertices.swap(loaded.vertices);
    shape.edges.swap(loaded.edges);
    shape.facets.swap(loaded.facets);
    shape.facetNormals.swap(loaded.facetNormals);
    shape.flags |= Blob::kWorldStale;
    SetSolid(shape, !shape.facets.empty());
    return true;
}

std::string UsrLoadedText(const Custom& shape) {
    return platform::Format("Loaded a Custom Object with %zu Points, %zu Lines, and %zu Facets.", shape.points.size(),
                            shape.edges.size(), shape.facets.size());
}

bool ImportStlFile(Custom& shape, const std::string& path) {
    BlockLines file;
    if (!file.Open(path)) {
        Show("Could not open STL File!");
        return false;
    }
    // The whole file is read first, so a file that fails leaves the mesh
    // untouched and the mesh grows once, to its final size.
    struct Triangle {
        Vector corner[3];
        Vector fileNormal;
    };
    std::vector<Triangle> triangles;
    const std::string_view normalKey = "facet normal";
    Vector fileNormal;
    std::string_view line;
    while (file.Next(line)) {
        const char* end = line.data() + line.size();
        if (const char* at = FindEither(line, normalKey, "FACET NORMAL"))
            fileNormal = ThreeNumbers(at + normalKey.size(), end, false);
        if (!FindEither(line, "outer loop", "OUTER LOOP")) continue;

        Triangle& t = triangles.emplace_back();
        t.fileNormal = fileNormal;
        for (Vector& c : t.corner) {
            if (!file.Next(line)) {
                Show(kStlEndsInFacetText);
                return false;
            }
            c = ThreeNumbers(line.data(), line.data() + line.size(), true);
        }
    }
    if (triangles.empty()) {
        Show(kStlNoFacetText);
        return false;
    }
    if (shape.vertices.size() + 3 * triangles.size() > kMaxShapeVertices) {
        Show(kImportTooLargeText);
        return false;
    }

    const std::size_t added = triangles.size();
    shape.points.reserve(shape.points.size() + 3 * added);
    shape.vertices.reserve(shape.vertices.size() + 3 * added);
    shape.edges.reserve(shape.edges.size() + 3 * added);
    shape.facets.reserve(shape.facets.size() + added);
    for (const Triangle& t : triangles) {
        const int a = shape.AddPoint(t.corner[0]);
        const int b = shape.AddPoint(t.corner[1]);
        const int c = shape.AddPoint(t.corner[2]);
        shape.AddEdge(a, b);
        shape.AddEdge(b, c);
        shape.AddEdge(c, a);
        shape.AddTriangle(a, b, c);
        const int facet = static_cast<int>(shape.facets.size()) - 1;
        Vector n;
        shape.FacetNormal(facet, n);
        if (n.Dot(t.fileNormal) < 0.0f) shape.ReverseFacet(facet);
    }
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
