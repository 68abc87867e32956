// Feeds arbitrary bytes to the IGES reader through a scratch file and checks
// what a read promises: it returns 0 or 1, shows at most one message and
// none on success, and every parsed entity holds the coordinates its type
// needs. The reader's own bounds are checked by the sanitizers.
//
// Its seed corpus: files made by the writer and by hand.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "iges/IgesFile.h"
#include "FuzzSupport.h"

namespace {

using fuzz::Host;
using fuzz::Require;
using fuzz::WriteSeed;

// ------------------------------------------------------------ seed corpus

std::string Record(std::string data, char section, int sequence) {
    // Fixed 80-column layout: 72 columns of data, padded or cut, the section letter, and the
    // sequence right-aligned in 7. The sequence may have at most seven digits, since the unsigned
    // padding width would otherwise wrap.
    data.resize(72, ' ');
    const std::string number = std::to_string(sequence);
    return data + section + std::string(7 - number.size(), ' ') + number + "\n";
}

// Right-aligns the number; its text must fit the width, for the same reason as in Record.
std::string Field(long long value, std::size_t width = 8) {
    const std::string text = std::to_string(value);
    return std::string(width - text.size(), ' ') + text;
}

// A whole file: one S record, the global text, and entities given as a
// type and a parameter text each.
std::string HandMade(const std::string& global, const std::vector<std::pair<int, std::string>>& entities) {
    std::string text = Record("Seed.", 'S', 1);
    int g = 0;
    for (std::size_t pos = 0; pos < global.size(); pos += 72) text += Record(global.substr(pos, 72), 'G', ++g);
    // Directory and parameter records refer to each other, so both are built in one pass and
    // joined in file order at the end.
    std::string d;
    std::string p;
    int dn = 0;
    int pn = 0;
    for (const auto& [type, parameters] : entities) {
        const int first = pn + 1;
        // Each entity takes two directory records, so the pointers run 1, 3, 5 and so on.
        const int pointer = dn + 1;
        for (std::size_t pos = 0; pos < parameters.size(); pos += 64) {
            std::string segment = parameters.substr(pos, 64);
            // 64 columns of text and one blank, followed by the 7-column pointer back to the
            // directory entry, fill the 72 data columns.
            segment.resize(65, ' ');
            p += Record(segment + Field(pointer, 7), 'P', ++pn);
        }
        // Built after the parameter loop because the second record needs the number of P records
        // used: 70 characters of parameters take two.
        d += Record(Field(type) + Field(first) + Field(0) + Field(1) + Field(1) + Field(0) + Field(0) + Field(0) +
                        " 0 0 0 0",
                    'D', ++dn);
        d += Record(Field(type) + Field(1) + Field(3) + Field(pn - first + 1) + Field(0) + Field(0) + Field(0) +
                        "LABEL   " + Field(0),
                    'D', ++dn);
    }
    // The closing record repeats how many records each section has, which must match what was
    // emitted above.
    return text + d + p +
           Record("S      1G" + Field(g, 7) + "D" + Field(dn, 7) + "P" + Field(pn, 7), 'T', 1);
}

// k1 and k2 are the highest point indices and m1 and m2 the degrees. Surface(3, 3, 3, 3) therefore
// has 8 + 8 knots, 16 weights and 16 points.
std::string Surface(int k1, int k2, int m1, int m2) {
    std::string text = "128," + std::to_string(k1) + "," + std::to_string(k2) + "," + std::to_string(m1) + "," +
                       std::to_string(m2) + ",0,0,1,0,0,";
    const int knots = k1 + m1 + 2 + k2 + m2 + 2;
    const int points = (k1 + 1) * (k2 + 1);
    for (int i = 0; i < knots; ++i) text += std::to_string(i / 4) + ".,";
    for (int i = 0; i < points; ++i) text += "1.,";
    for (int i = 0; i < points; ++i) {
        // Lays the points on a grid, x running fastest. With k1 = 3, point 5 is written as
        // 1.,1.,2D0, which also exercises the Fortran D exponent.
        text += std::to_string(i % (k1 + 1)) + ".," + std::to_string(i / (k1 + 1)) + ".," + std::to_string(i % 3) +
                "D0,";
    }
    return text + "0.,1.,0.,1.;";
}

void WriteSeeds(const std::string& dir) {
    const std::string written = dir + "/written.igs";
    {
        IgesFile file;
        file.path = written;
        // The values mix signs, fractions and extreme magnitudes to vary the number text the
        // writer produces.
        file.AddLine(0, 0, 0, 1, 2, 3);
        file.AddLine(-1.5f, 2.25f, 1e6f, 0.125f, -0.5f, 7);
        file.AddLine(1e30f, -1e-30f, 0, 3, 3, 3);
        if (file.Write() != 1) std::exit(1);
    }
    {
        IgesFile file;
        file.path = dir + "/empty.igs";
        if (file.Write() != 1) std::exit(1);
    }
    // Reads back the file written above, so it must come after that block has finished.
    const std::string lines = ReadText(written);
    std::string crlf;
    for (char c : lines) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteSeed(dir, "crlf.igs", crlf);

    // The two leading commas leave both delimiters at their defaults. The text is longer than 72
    // columns, so it also covers a global section split over records.
    const std::string global =
        ",,4HTest,8Hpart.igs,3HSys,4Hv1.0,32,38,6,308,15,4HRecv,2.5,2,2HMM,5,0.02,13H20240101.1200,"
        "0.0001,500.0,4HAnna,3HOrg,11,1,13H20240102.1300;";
    WriteSeed(dir, "surfaces.igs",
              HandMade(global, {{128, Surface(3, 3, 3, 3)}, {128, Surface(1, 1, 1, 1)}, {128, Surface(1, 0, 1, 0)}}));
    // Type 100 stands between handled types, so NextEntity has to pass over it. The line spells
    // its numbers in several ways, 2.5D1 being 25, and ends with one too small for a float.
    WriteSeed(dir, "mixed.igs",
              HandMade(global, {{116, "116,1.,2.,3.,7;"},
                                {100, "100,0.,0.,0.,1.,0.,0.,1.;"},
                                {110, "110,2.5D1,1d-1,-3.0D+2,4E1,+5.,1.0D-50;"},
                                {116, "116,4.,5.,6.;"}}));
    // Declares / and # as delimiters and uses them in the entity as well.
    WriteSeed(dir, "delimiters.igs", HandMade("1H/,1H#,4HTest/8Hpart.igs/#", {{110, "110/1./2./3./4./5./6.#"}}));
}

}  // namespace

// Installs the counting host before the first input; the box checks below depend on it.
ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::FileInput(data, size, ".igs");
    IgesFile file;
    file.path = path;
    const int result = file.Read();
    Require(result == 0 || result == 1);
    Require(Host().boxes <= 1);
    Require(result == 0 || Host().boxes == 0);

    // The walk also runs after a failed read, so whatever entities that read left behind must
    // still be usable.
    file.Rewind();
    std::vector<std::unique_ptr<Vector>> points;
    for (int type = file.NextEntity(); type != -1; type = file.NextEntity()) {
        float v[6] = {};
        switch (type) {
            case 110:
                file.GetLine(v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case 128:
                points.clear();
                file.GetSurfacePoints(points);
                break;
            case 116:
                break;
            default:
                // NextEntity may report only the three types above or -1; another value stops the
                // run.
                Require(false);
        }
    }
    for (const IgesEntity& e : file.Entities()) {
        // Only parsed entities promise a coordinate count.
        if (!e.parsed) continue;
        const std::size_t n = e.coordinates.size();
        Require(e.entityType != 110 || n == 6);
        Require(e.entityType != 116 || n == 3);
        // Here k1 and k2 act as point counts, unlike the indices Surface takes: 4 by 4 points need
        // 48 coordinates. Testing them for at least 1 first keeps negative values out of the
        // unsigned product.
        Require(e.entityType != 128 || (e.k1 >= 1 && e.k2 >= 1 && n == 3u * std::size_t(e.k1) * std::size_t(e.k2)));
    }
    return 0;
}
