/*
 * Builds small IGES files as text, writes them to disk and checks what IgesFile::Read makes of
 * them. Most cases are rows of a table: each row builds a file, and one parameterised test
 * compares the result, the message box and the entity types that NextEntity yields, then runs the
 * row's own check. Broken files are mostly made from a valid one by swapping a record or a piece
 * of parameter text, so that one rule is violated at a time. Separate tests cover the global
 * values, a file that cannot be opened, and the removal of repeated surface points.
 */
#include "iges/IgesFile.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "IgesTestFiles.h"
#include "platform/RecordingHost.h"

using iges_test::FileText;
using iges_test::Record;
using iges_test::TestEntity;

namespace {

// The parameter text repeats the entity type as its first value and ends with the default record
// delimiter, a semicolon.
const std::string kLine = "110,0.,0.,0.,1.,2.,3.;";

FileText OneLine() {
    FileText f;
    f.entities = {{110, kLine}};
    return f;
}

// The text of a type-128 surface: the file's upper indices k1 and k2, the
// degrees, the knots and weights, the control points, and the parameter range.
std::string Surface(int k1, int k2, int m1, int m2, const std::vector<float>& points) {
    // The text holds upper indices, so there are k1 + 1 by k2 + 1 control points. The caller must
    // pass three coordinates for each of them, as the size of points is not checked here.
    std::string text = "128," + std::to_string(k1) + "," + std::to_string(k2) + "," + std::to_string(m1) + "," +
                       std::to_string(m2) + ",0,0,1,0,0,";
    // Each direction has its point count plus its degree plus one knots. With indices 3, 3 and
    // degrees 1, 1 that is 6 + 6 = 12 knots, followed by 4 × 4 = 16 weights.
    const long long knots = (k1 + 1) + m1 + 1 + (k2 + 1) + m2 + 1;
    const long long weights = static_cast<long long>(k1 + 1) * (k2 + 1);
    for (long long i = 0; i < knots; ++i) text += "0.,";
    for (long long i = 0; i < weights; ++i) text += "1.,";
    for (float v : points) text += std::to_string(v) + ",";
    return text + "0.,1.,0.,1.;";
}

// The first index runs fastest: Grid(2, 1) gives 0, 0, 0, 1, 0, 0. No two points are equal.
std::vector<float> Grid(int n, int m) {
    std::vector<float> points;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i) {
            points.insert(points.end(), {float(i), float(j), 0.0f});
        }
    }
    return points;
}

// Replaces every occurrence and goes on behind the inserted text, so turning "\n" into "\r\n" does
// not find its own newline again. The searched text must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

// The text with its n-th record (from 1) replaced.
std::string WithRecord(const std::string& text, int n, const std::string& record) {
    // Record n starts behind the (n - 1)-th newline. It must exist, since a failed search gives
    // npos, and npos + 1 wraps to 0. The new record has to bring its own line end.
    std::size_t begin = 0;
    for (int i = 1; i < n; ++i) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin) + 1;
    return text.substr(0, begin) + record + text.substr(end);
}

// The returned record includes its newline, so a regular one is 81 characters long; dropping its
// first character leaves 79 before the line end.
std::string RecordAt(const std::string& text, int n) {
    std::size_t begin = 0;
    for (int i = 1; i < n; ++i) begin = text.find('\n', begin) + 1;
    return text.substr(begin, text.find('\n', begin) + 1 - begin);
}


// A one-surface file whose surface text has one replacement made.
std::string SurfaceFile(const std::string& from, const std::string& to) {
    // Changing the counts leaves the lists as they are, so the two disagree. "128,4,3," asks for 5
    // × 4 = 20 points where 16 are given. "128,-5,-5," means counts of -4 and -4, whose product is
    // again 16, so a test of the product alone would let it through.
    FileText f;
    f.entities = {{128, Replace(Surface(3, 3, 1, 1, Grid(4, 4)), from, to)}};
    return f.Text();
}

// OneLine()'s text with record n replaced by the data of record dataOf
// (n itself by default) under another section letter and sequence number.
std::string Relabelled(int n, char section, int sequence, int dataOf = 0) {
    const std::string t = OneLine().Text();
    // The first 72 columns carry the data; section letter and sequence number follow. Zero can
    // stand for "n itself" because records are counted from 1. Relabelled(5, 'P', 1, 6) puts a
    // parameter record where the second directory record belongs.
    return WithRecord(t, n, Record(RecordAt(t, dataOf ? dataOf : n).substr(0, 72), section, sequence));
}

// The file is given as a function, so its text is built inside the running test and an expectation
// within a builder is reported for that row.
struct ReadCase {
    const char* name;
    std::function<std::string()> file;
    int result;
    std::string box;  // empty: no message
    // Compared after failed reads too: entities accepted before the error are still yielded.
    std::vector<int> entityTypes;  // what NextEntity yields
    // May be null. It runs when the enumeration has reached its end, so a check that calls
    // NextEntity has to rewind first.
    std::function<void(IgesFile&)> check;
};

// The records of OneLine(): S 1, G 2 and 3, D 4 and 5, P 6, T 7.
const ReadCase kReadCases[] = {
    {"OneLine", [] { return OneLine().Text(); }, 1, "", {110},
     [](IgesFile& f) {
         float v[6] = {};
         // GetLine takes its values from the entity that NextEntity yielded last.
         f.Rewind();
         ASSERT_EQ(f.NextEntity(), 110);
         f.GetLine(v[0], v[1], v[2], v[3], v[4], v[5]);
         EXPECT_EQ(std::vector<float>(v, v + 6), (std::vector<float>{0, 0, 0, 1, 2, 3}));
         const IgesEntity& e = f.Entities().at(0);
         // The label keeps its trailing blanks, up to the field's width of eight.
         EXPECT_EQ(e.label, "LABEL   ");
         EXPECT_EQ(e.colour, 3);
         EXPECT_EQ(e.lineFontPattern, 1);
         EXPECT_EQ(e.parameterLineCount, 1);
         EXPECT_EQ(f.startLines, std::vector<std::string>{"Made by a test."});
         EXPECT_EQ(f.ParameterLines().at(0).directoryPointer, 1);
     }},
    {"CrLfLineEnds", [] { return Replace(OneLine().Text(), "\n", "\r\n"); }, 1, "", {110}, nullptr},
    {"LastRecordWithoutLineEnd",
     [] {
         std::string t = OneLine().Text();
         // The last record still has its 80 characters; only the newline is gone, and that alone
         // makes its size invalid.
         t.pop_back();
         return t;
     },
     0, "Invalid record size encountered on line 7 !", {}, nullptr},
    {"RecordOf79Characters",
     [] {
         const std::string t = OneLine().Text();
         return WithRecord(t, 2, RecordAt(t, 2).substr(1));
     },
     0, "Invalid record size encountered on line 2 !", {}, nullptr},
    {"RecordOf81Characters",
     [] {
         const std::string t = OneLine().Text();
         return WithRecord(t, 3, " " + RecordAt(t, 3));
     },
     0, "Invalid record size encountered on line 3 !", {}, nullptr},
    {"EndsWithoutTerminateRecord",
     [] {
         FileText f = OneLine();
         f.terminate = false;
         return f.Text();
     },
     0, "IGES file ended before its Terminate section!", {}, nullptr},
    {"DirectoryPairCutShort",
     [] {
         const std::string t = OneLine().Text();
         // The text stops between the two directory records of the entity, which gives the same
         // message as a file without its Terminate record.
         return t.substr(0, t.find(RecordAt(t, 5)));
     },
     0, "IGES file ended before its Terminate section!", {}, nullptr},
    {"NoDirectoryRecords", [] { return FileText().Text(); }, 1, "", {},
     [](IgesFile& f) {
         // Without directory records the read succeeds, yet even the "Globals Section:" heading is
         // absent.
         EXPECT_TRUE(f.InfoLines().empty());
         EXPECT_TRUE(f.Entities().empty());
     }},
    {"StartSequenceBroken", [] { return WithRecord(OneLine().Text(), 1, Record("x", 'S', 2)); }, 0,
     "Start Section Error:\nInvalid sequence number encountered on line 1 !", {}, nullptr},
    {"GlobalSequenceBroken",
     [] { return Relabelled(3, 'G', 1); },
     0, "Globals Section Error:\nInvalid sequence number encountered on line 3 !", {}, nullptr},
    {"DirectorySequenceBroken",
     [] { return Relabelled(4, 'D', 3); },
     0, "Directory Section Error:\nInvalid sequence number encountered on line 4 !", {}, nullptr},
    {"SecondDirectorySequenceBroken",
     [] { return Relabelled(5, 'D', 1); },
     0, "Directory Section Error:\nInvalid sequence number encountered on line 5 !", {}, nullptr},
    {"SecondDirectoryRecordMissing",
     [] { return Relabelled(5, 'P', 1, 6); },
     0, "Directory Section Error:\nNon directory-type record on line 5 !", {}, nullptr},
    {"ParameterSequenceBroken",
     [] { return Relabelled(6, 'P', 7); },
     0, "Parameter Data Section Error:\nInvalid sequence number encountered on line 6 !", {}, nullptr},
    {"UnknownRecordType", [] { return WithRecord(OneLine().Text(), 6, Record("", 'X', 1)); }, 0,
     "Unknown record type encountered.  Line Number 6", {}, nullptr},
    {"PointerPastLastParameterRecord",
     [] {
         FileText f;
         // The last two numbers are the directory's parameter pointer and line count. There is one
         // parameter record, so a pointer of 2 lies behind it.
         f.entities = {{110, kLine, 2, 1}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 1\n", {}, nullptr},
    {"LineCountPastLastParameterRecord",
     [] {
         FileText f;
         // The pointer is valid here, but two lines from record 1 on would need a record 2.
         f.entities = {{110, kLine, 1, 2}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 1\n", {}, nullptr},
    {"NegativePointer",
     [] {
         FileText f;
         f.entities = {{116, "116,1.,2.,3.;", -5, 1}};
         return f.Text();
     },
     0, "Point parameter data error.  Directory index = 1\n", {}, nullptr},
    {"ZeroLineCount",
     [] {
         FileText f;
         f.entities = {{116, "116,1.,2.,3.;", 1, 0}};
         return f.Text();
     },
     0, "Point parameter data error.  Directory index = 1\n", {}, nullptr},
    {"ParametersOverTwoRecords",
     [] {
         FileText f;
         // The text is longer than the 64 parameter columns of a record, so it is split, and the
         // reader has to join the pieces again.
         f.entities = {{110, "110,0.0000000000000000,0.0000000000000000,0.0000000000000000,1.0000000000000000,"
                             "2.0000000000000000,3.0000000000000000;"}};
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         EXPECT_EQ(f.Entities().at(0).parameterLineCount, 2);
         EXPECT_EQ(f.Entities().at(0).coordinates, (std::vector<float>{0, 0, 0, 1, 2, 3}));
     }},
    {"ArcKeptButNotYielded",
     [] {
         FileText f;
         f.entities = {{100, "100,0.,0.,0.,1.,0.,0.,1.;"}, {110, kLine}};
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         // An entity of a type that is not read stays in Entities() with parsed false, and
         // NextEntity passes over it without failing the file.
         ASSERT_EQ(f.Entities().size(), 2u);
         EXPECT_EQ(f.Entities()[0].entityType, 100);
         EXPECT_FALSE(f.Entities()[0].parsed);
     }},
    {"PointWithDisplaySymbol",
     [] {
         FileText f;
         f.entities = {{116, "116,1.,2.,3.,7;"}, {116, "116,4.,5.,6.;"}};
         return f.Text();
     },
     1, "", {116, 116},
     [](IgesFile& f) {
         EXPECT_EQ(f.Entities()[0].coordinates, (std::vector<float>{1, 2, 3}));
         // The optional fourth parameter of a point ends up in k1, which is 0 when the parameter
         // is absent.
         EXPECT_EQ(f.Entities()[0].k1, 7);
         EXPECT_EQ(f.Entities()[1].k1, 0);
     }},
    {"FortranExponentsAndTinyValues",
     [] {
         FileText f;
         // D and d count as exponent letters, so 2.5D1 is 25; blanks around a number and a leading
         // plus are accepted. 1.0D-50 is too small for a float and becomes 0 instead of an error.
         f.entities = {{110, "110,2.5D1,1d-1,-3.0D+2, 4E1 ,+5.,1.0D-50;"}};
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         EXPECT_EQ(f.Entities()[0].coordinates, (std::vector<float>{25.0f, 0.1f, -300.0f, 40.0f, 5.0f, 0.0f}));
     }},
    {"UnreadableCoordinateInSecondEntity",
     [] {
         FileText f;
         // The index in the message counts entities, not directory records: the second entity
         // gives 2 although its records start at 3. The first entity remains available.
         f.entities = {{110, kLine}, {110, "110,0.,0.,x,1.,2.,3.;"}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 2\n", {110}, nullptr},
    {"MissingCoordinate",
     [] {
         FileText f;
         f.entities = {{110, "110,0.,0.,0.,1.,2.;"}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 1\n", {}, nullptr},
    {"InfiniteCoordinate",
     [] {
         FileText f;
         // The C library's number parsing accepts "inf", so the reader has to refuse values that
         // are not finite.
         f.entities = {{110, "110,inf,0.,0.,1.,2.,3.;"}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 1\n", {}, nullptr},
    {"CoordinateBeyondFloat",
     [] {
         FileText f;
         // 1.0D39 fits a double but exceeds the largest float, about 3.4e38. Unlike a value that
         // is too small, it fails the read.
         f.entities = {{116, "116,1.0D39,0.,0.;"}};
         return f.Text();
     },
     0, "Point parameter data error.  Directory index = 1\n", {}, nullptr},
    {"OtherDelimiters",
     [] {
         FileText f;
         // The first two fields declare the delimiters and are themselves still closed by commas;
         // from the product id on, the slash separates.
         f.global = "1H/,1H#,4HTest/8Hpart.igs/#";
         f.entities = {{110, "110/1./2./3./4./5./6.#"}};
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         EXPECT_EQ(f.parameterDelimiter, '/');
         EXPECT_EQ(f.recordDelimiter, '#');
         EXPECT_EQ(f.InfoLines(), (std::vector<std::string>{"Globals Section:", "", "Sending System Product ID = Test",
                                                              "File Name = part.igs"}));
         EXPECT_EQ(f.Entities()[0].coordinates, (std::vector<float>{1, 2, 3, 4, 5, 6}));
     }},
    {"DelimiterInColumn65",
     [] {
         // The parameters of one line over two P records, the first ending
         // with its delimiter in column 65 instead of column 64.
         const std::string head = "110,1.,2.,";
         // The head has 10 characters and this value 2 + 52 = 54, which fills columns 1 to 64 and
         // pushes the delimiter into column 65.
         const std::string third = "3." + std::string(64 - head.size() - 2, '0');
         FileText f;
         f.entities = {{110, head + third + "," + "4.,5.,6.;"}};
         std::string t = f.Text();
         const int firstP = 1 + 2 + 2 + 1;  // S, two G, two D records
         // The first record is rewritten by hand: 64 columns of text, the delimiter, then the
         // directory pointer in a field of 7, together 72.
         t = WithRecord(t, firstP, Record(head + third + "," + iges_test::Field(1, 7), 'P', 1));
         std::string second = "4.,5.,6.;";
         second.resize(64, ' ');
         return WithRecord(t, firstP + 1, Record(second + " " + iges_test::Field(1, 7), 'P', 2));
     },
     1, "", {110},
     [](IgesFile& f) { EXPECT_EQ(f.Entities()[0].coordinates, (std::vector<float>{1, 2, 3, 4, 5, 6})); }},
    {"CharactersAfterARealNumber",
     [] {
         FileText f;
         // A parser that stops at the first unreadable character would take 1.5 here; the rest of
         // the field has to be rejected.
         f.entities = {{110, "110,0.,0.,0.,1.5abc,2.,3.;"}};
         return f.Text();
     },
     0, "Line parameter data error.  Directory index = 1\n", {}, nullptr},
    {"TwoNumbersInAnIntegerField", [] { return SurfaceFile("128,3,", "128,3           0,"); }, 0,
     "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"HollerithEndingInABlankAtTheEndOfAGlobalRecord",
     [] {
         // The product id ends in a blank that stands in column 72.
         FileText f = OneLine();
         // The id has 66 letters and a blank. With the two commas and "67H" before it, it ends
         // exactly in column 72, where trimming the record's trailing blanks would shorten it and
         // shift the count.
         const std::string id = std::string(72 - 2 - 3 - 1, 'x') + " ";
         f.global = ",," + std::to_string(id.size()) + "H" + id + ",8Hpart.igs,,,32,38,7,308,15;";
         EXPECT_EQ(f.global.find(",8H"), 72u);
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         EXPECT_EQ(f.sendingProductId, std::string(66, 'x') + " ");
         EXPECT_EQ(f.fileName, "part.igs");
         EXPECT_EQ(f.integerBits, 32);
     }},
    {"HollerithCountPastTheText",
     [] {
         FileText f = OneLine();
         // The count of 99 runs past the end, so the value takes all that is left, including the
         // semicolon that would have ended the section.
         f.global = ",,99HArm;";
         return f.Text();
     },
     1, "", {110},
     [](IgesFile& f) {
         EXPECT_EQ(f.InfoLines(),
                   (std::vector<std::string>{"Globals Section:", "", "Sending System Product ID = Arm;"}));
     }},
    {"SurfaceOfTwoByOnePoints",
     [] {
         FileText f;
         // Upper indices 1 and 0 mean 2 × 1 points. The parameters are well formed, so the refusal
         // is for the number of points and has a message of its own.
         f.entities = {{128, Surface(1, 0, 1, 0, Grid(2, 1))}};
         return f.Text();
     },
     0, "Surface parameter data error. Need more that 2 points!  Directory index = 1\n", {}, nullptr},
    {"SurfaceOfFourByFourPoints",
     [] {
         FileText f;
         f.entities = {{128, Surface(3, 3, 3, 3, Grid(4, 4))}};
         return f.Text();
     },
     1, "", {128},
     [](IgesFile& f) {
         const IgesEntity& e = f.Entities()[0];
         // The entity stores point counts, so the file's index 3 becomes 4, while the degree in m1
         // is kept as written.
         EXPECT_EQ(e.k1, 4);
         EXPECT_EQ(e.k2, 4);
         EXPECT_EQ(e.m1, 3);
         EXPECT_EQ(e.prop3, 1);
         // Only the control points go into coordinates; knots and weights are left out.
         EXPECT_EQ(e.coordinates, Grid(4, 4));
         f.Rewind();
         ASSERT_EQ(f.NextEntity(), 128);
         std::vector<std::unique_ptr<Vector>> points;
         f.GetSurfacePoints(points);
         EXPECT_EQ(points.size(), 16u);
     }},
    {"SurfaceWithNegativeCount",
     [] { return SurfaceFile("128,3,3,", "128,-2,3,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"SurfaceWithNegativeCountsWhoseProductIsLarge",
     [] { return SurfaceFile("128,3,3,", "128,-5,-5,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"SurfaceWithNegativeDegree",
     [] { return SurfaceFile("128,3,3,1,1,", "128,3,3,-1,1,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"SurfaceWithOverflowingCounts",
     [] { return SurfaceFile("128,3,3,1,1,", "128,2147483647,2147483647,2147483647,2147483647,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"SurfaceCountBeyondIntegers",
     [] { return SurfaceFile("128,3,3,", "128,99999999999,3,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
    {"SurfaceWithFewerParametersThanItsCounts",
     [] { return SurfaceFile("128,3,3,", "128,4,3,"); },
     0, "Surface parameter data error.  Directory index = 1\n", {}, nullptr},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is added to the existing fixture because TestWithParam would bring in a
// second Test base.
class IgesRead : public iges_test::IgesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IgesRead, ResultMessageAndEntities) {
    const ReadCase& c = GetParam();
    platform::RecordingHost host;
    // The recording host must be in place before Read, so that messages land in host.boxes.
    platform::ScopedHost scoped(host);
    IgesFile file;
    file.path = WriteFile("in.igs", c.file());
    EXPECT_EQ(file.Read(), c.result);
    if (c.box.empty()) {
        EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();
    } else {
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.box);
    }
    std::vector<int> types;
    file.Rewind();
    // -1 marks the end, and asking once more must give -1 again instead of starting over.
    for (int t = file.NextEntity(); t != -1; t = file.NextEntity()) types.push_back(t);
    EXPECT_EQ(types, c.entityTypes);
    EXPECT_EQ(file.NextEntity(), -1);
    if (c.check) c.check(file);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Files, IgesRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

using IgesReadGlobals = iges_test::IgesTest;

TEST_F(IgesReadGlobals, EveryGlobalValueGivesItsInfoLine) {
    FileText f = OneLine();
    // The two leading empty fields leave the default delimiters in force. The units flag and units
    // name share one line, so the 23 filled fields give 22 lines after the heading and the blank
    // line.
    f.global = ",,4HTest,8Hpart.igs,3HSys,4Hv1.0,32,38,6,308,15,4HRecv,2.5,2,2HMM,5,0.02,13H20240101.1200,"
               "0.0001,500.0,4HAnna,3HOrg,11,1,13H20240102.1300;";
    IgesFile file;
    file.path = WriteFile("g.igs", f.Text());
    ASSERT_EQ(file.Read(), 1);
    EXPECT_EQ(file.InfoLines(),
              (std::vector<std::string>{"Globals Section:",
                                        "",
                                        "Sending System Product ID = Test",
                                        "File Name = part.igs",
                                        "System ID = Sys",
                                        "Preprocessor Version = v1.0",
                                        "Integer Bits = 32",
                                        "Floating point max power of ten = 38",
                                        "Floating point significant digits = 6",
                                        "float floating point max power of ten = 308",
                                        "float floating point significant digits = 15",
                                        "Receiving product ID = Recv",
                                        "Model Space Scale = 2.500000",
                                        "Units: = MM (2)",
                                        "Max line weight gradations = 5",
                                        "Max line weight = 0.020000",
                                        "Exchange File Date/Time = 20240101.1200",
                                        "Minimum user-intended resolution = 0.000100",
                                        "Approximate maximum coordinate value = 500.000000",
                                        "Author Name = Anna",
                                        "Author Organization = Org",
                                        "IGES Specification Version = 11",
                                        "Drafting Standard =  1",
                                        "Modification Date/Time = 20240102.1300"}));
    EXPECT_EQ(file.unitsName, "MM");
    EXPECT_FLOAT_EQ(file.maxCoordinate, 500.0f);
}

TEST_F(IgesReadGlobals, EmptyParametersKeepTheirValuesAndAddNoLine) {
    FileText f = OneLine();
    // Only the 7th field, the integer bits, and the 14th, the units flag, are filled. The flag is
    // stored, but with the units name empty no units line is added and the name stays "IN".
    f.global = ",,,,,,16,,,,,,,3,,,,,,,,,,,;";
    IgesFile file;
    file.path = WriteFile("g.igs", f.Text());
    ASSERT_EQ(file.Read(), 1);
    EXPECT_EQ(file.InfoLines(), (std::vector<std::string>{"Globals Section:", "", "Integer Bits = 16"}));
    EXPECT_EQ(file.unitsName, "IN");
    EXPECT_EQ(file.unitsFlag, 3);
    EXPECT_EQ(file.parameterDelimiter, ',');
    EXPECT_EQ(file.recordDelimiter, ';');
}

TEST_F(IgesReadGlobals, MissingFileIsReportedAndKeepsWhatWasRead) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    IgesFile file;
    file.path = WriteFile("a.igs", OneLine().Text());
    ASSERT_EQ(file.Read(), 1);
    file.path = PathOf("missing.igs");
    // A failed open is reported before the earlier contents are cleared, so the entity of the
    // first read is still there.
    EXPECT_EQ(file.Read(), 0);
    EXPECT_EQ(host.LastBoxText(), "Could not open IGES File!");
    EXPECT_EQ(file.Entities().size(), 1u);
}

using IgesSurfacePoints = iges_test::IgesTest;

TEST_F(IgesSurfacePoints, EqualNeighboursAfterSortingAreReducedToOne) {
    FileText f;
    // Four control points, the first repeated last: sorting puts the two copies side by side.
    f.entities = {{128, Surface(1, 1, 1, 1, {1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0})}};
    IgesFile file;
    file.path = WriteFile("s.igs", f.Text());
    ASSERT_EQ(file.Read(), 1);
    // No Rewind is needed straight after Read: the enumeration starts at the first entity.
    ASSERT_EQ(file.NextEntity(), 128);
    std::vector<std::unique_ptr<Vector>> points;
    file.GetSurfacePoints(points);
    ASSERT_EQ(points.size(), 3u);
    // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would have for an empty
    // list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const bool same = points[i]->x == points[i + 1]->x && points[i]->y == points[i + 1]->y &&
                          points[i]->z == points[i + 1]->z;
        EXPECT_FALSE(same) << i;
    }
}

}  // namespace
