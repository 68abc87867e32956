/*
 * Pins down, record by record, the text that IgesFile::Write leaves on disk, and checks that
 * IgesFile::Read gets the same values back from it. Small builders put together the expected S, G,
 * D, P and T records, which the tests compare with the whole file or with single 80-column records
 * cut from it. The failure cases run under a recording host, so that the text of the message box
 * can be checked. Two scope classes change process-wide state, the file-size limit and the locale,
 * and put it back on leaving, so their lifetime decides which calls are affected.
 */
#include "iges/IgesFile.h"

#include <sys/resource.h>

#include <clocale>
#include <cmath>
#include <csignal>

#include "IgesTestFiles.h"
#include "platform/RecordingHost.h"

using iges_test::Record;

namespace {

// An IGES string is its character count, an H and the characters, so "part.igs" becomes
// "8Hpart.igs". The count lets a string hold commas and blanks.
std::string Hollerith(const std::string& s) { return std::to_string(s.size()) + "H" + s; }

// The ten G records the writer makes with the default global values.
std::string DefaultGlobals(const std::string& path) {
    // The path has a G record to itself here. Record cuts at 72 columns, so this holds only for
    // paths whose count, H, text and comma fit: with a two-digit count, at most 68 characters.
    return Record(",,6HArmivo,", 'G', 1) + Record(Hollerith(path) + ",", 'G', 2) + Record(",,", 'G', 3) +
           Record("16,38,7,308,15,", 'G', 4) + Record("6HArmivo,1.000000,", 'G', 5) +
           Record("1,2HIN,1,0.001000,", 'G', 6) + Record(",0.000001,1000.000000,", 'G', 7) + Record(",", 'G', 8) +
           Record(",", 'G', 9) + Record("10,0,;", 'G', 10);
}

// Parameter text fills columns 1 to 64, column 65 stays blank, and columns 66 to 72 hold the
// right-justified number of the entity's first D record.
std::string ParameterRecord(const std::string& text, int directoryPointer, int sequence) {
    std::string data = text;
    data.resize(65, ' ');
    const std::string pointer = std::to_string(directoryPointer);
    return Record(data + std::string(7 - pointer.size(), ' ') + pointer, 'P', sequence);
}

// Splits at line ends and drops them, so a record here is 80 characters long. The text must end
// with a line end, as Record makes it: the search for the next one is not checked for failure.
std::vector<std::string> Records(const std::string& text) {
    std::vector<std::string> records;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = text.find('\n', pos);
        records.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return records;
}

using IgesWrite = iges_test::IgesTest;

// With no lines added, the T record follows the ten G records directly, and it counts 0 records
// for both D and P.
TEST_F(IgesWrite, ExportWithoutLines) {
    IgesFile file;
    file.path = PathOf("empty.igs");
    ASSERT_EQ(file.Write(), 1);
    EXPECT_EQ(ReadFile(file.path), Record("QTX IGES Export Function.", 'S', 1) + DefaultGlobals(file.path) +
                                       Record("S      1G     10D      0P      0", 'T', 1));
}

TEST_F(IgesWrite, TwoLines) {
    IgesFile file;
    file.path = PathOf("two.igs");
    file.AddLine(0, 0, 0, 1, 2, 3);
    file.AddLine(4, 5, 6, -7, 8.5f, -0.25f);
    ASSERT_EQ(file.Write(), 1);
    // The two sections point at each other. The second line's first D record names P record 3,
    // because the first line took P 1 and 2, and its P records name D record 3, because an entity
    // takes two D records. The 2 in the fourth field of the second D record is the entity's count
    // of P records.
    const std::string expected =
        Record("QTX IGES Export Function.", 'S', 1) + DefaultGlobals(file.path) +
        Record("     110       1       0       1       1       0       0       0 0 0 0 0", 'D', 1) +
        Record("     110       1       3       2       0       0       0LINE           0", 'D', 2) +
        Record("     110       3       0       1       1       0       0       0 0 0 0 0", 'D', 3) +
        Record("     110       1       3       2       0       0       0LINE           0", 'D', 4) +
        ParameterRecord("110,0.000000,0.000000,0.000000,", 1, 1) +
        ParameterRecord("1.000000,2.000000,3.000000;", 1, 2) +
        ParameterRecord("110,4.000000,5.000000,6.000000,", 3, 3) +
        ParameterRecord("-7.000000,8.500000,-0.250000;", 3, 4) +
        Record("S      1G     10D      4P      4", 'T', 1);
    EXPECT_EQ(ReadFile(file.path), expected);
    // Writing again builds the parameter data afresh.
    ASSERT_EQ(file.Write(), 1);
    EXPECT_EQ(ReadFile(file.path), expected);
}

TEST_F(IgesWrite, StartLinesAreCutTo72Columns) {
    IgesFile file;
    file.path = PathOf("start.igs");
    const std::string longLine(100, 'a');
    file.startLines = {longLine, "second"};
    ASSERT_EQ(file.Write(), 1);
    const std::vector<std::string> records = Records(ReadFile(file.path));
    // The 28 characters past column 72 are dropped and not carried on: the next record is already
    // the second start line, and the T record counts two S records.
    EXPECT_EQ(records[0], std::string(72, 'a') + "S      1");
    EXPECT_EQ(records[1].substr(0, 7), "second ");
    EXPECT_EQ(records.back().substr(0, 16), "S      2G     10");
}

TEST_F(IgesWrite, LongPathContinuesOnTheNextGlobalRecord) {
    IgesFile file;
    file.path = PathOf("");
    // Pads the name so that the path has exactly 90 characters whatever the scratch folder is
    // called. The folder part must stay below 86 characters for the subtraction to hold.
    file.path += std::string(90 - file.path.size() - 4, 'p') + ".igs";
    ASSERT_EQ(file.path.size(), 90u);
    file.AddLine(0, 0, 0, 1, 1, 1);
    ASSERT_EQ(file.Write(), 1);
    const std::vector<std::string> records = Records(ReadFile(file.path));
    // The text is "90H", 90 characters and a comma, 94 in all: 72 go into G record 2 and 22 into G
    // record 3. The records after it move down by one, so the section has 11 instead of 10.
    const std::string hollerith = Hollerith(file.path) + ",";
    EXPECT_EQ(records[2], hollerith.substr(0, 72) + "G      2");
    EXPECT_EQ(records[3], Record(hollerith.substr(72), 'G', 3).substr(0, 80));
    EXPECT_EQ(records[4], Record(",,", 'G', 4).substr(0, 80));
    EXPECT_EQ(records.back().substr(0, 16), "S      1G     11");

    // The global values are read at the first D record.
    IgesFile back;
    back.path = file.path;
    ASSERT_EQ(back.Read(), 1);
    EXPECT_EQ(back.fileName, file.path);
}

TEST_F(IgesWrite, BlanksAtTheEndOfAGlobalRecordAreNotLost) {
    // Paths whose Hollerith text has one blank, or a run of them, ending in column 72.
    for (const std::string gap : {" ", "   "}) {
        IgesFile file;
        std::size_t fill = 0;
        auto pathWith = [&](std::size_t n) { return PathOf(std::string(n, 'q') + gap + "tail.igs"); };
        // Gives the characters in column 72 of the path's first record and column 1 of the next,
        // or nothing while the text still fits in one record.
        auto atColumn72 = [&](std::size_t n) {
            const std::string h = Hollerith(pathWith(n));
            return h.size() < 73 ? std::string() : h.substr(71, 2);
        };
        while (atColumn72(fill) != " t") ASSERT_LT(++fill, 72u);
        file.path = pathWith(fill);
        file.AddLine(1, 2, 3, 4, 5, 6);
        ASSERT_EQ(file.Write(), 1);
        IgesFile back;
        back.path = file.path;
        ASSERT_EQ(back.Read(), 1);
        // A reader that trimmed the record's trailing blanks would come up short of the 77
        // characters counted and take the rest from the values that follow.
        EXPECT_EQ(back.fileName, file.path);
        EXPECT_EQ(back.InfoLines().at(3), "File Name = " + file.path);
        EXPECT_EQ(back.NextEntity(), 110);
    }
}

TEST_F(IgesWrite, LongParameterTextsContinueAndCountTheirRecords) {
    IgesFile file;
    file.path = PathOf("big.igs");
    // Values near 1e30 have 31 digits before the point and six decimals after it, so three of them
    // with their commas pass the 64 columns of one P record.
    file.AddLine(1e30f, -1e30f, 1e30f, 2e30f, 3e30f, -4e30f);
    file.AddLine(1, 2, 3, 4, 5, 6);
    ASSERT_EQ(file.Write(), 1);
    const std::vector<std::string> records = Records(ReadFile(file.path));
    // Each of the first entity's two texts needs two P records.
    EXPECT_EQ(records[12].substr(24, 8), "       4");  // its parameter line count
    EXPECT_EQ(records[13].substr(8, 8), "       5");  // the second entity's pointer
    EXPECT_EQ(records.back().substr(24, 8), "P      6");

    IgesFile back;
    back.path = file.path;
    ASSERT_EQ(back.Read(), 1);
    ASSERT_EQ(back.NextEntity(), 110);
    // Exact comparison is right here: these floats are whole numbers, so six decimals lose
    // nothing.
    EXPECT_EQ(back.Entities()[0].coordinates, (std::vector<float>{1e30f, -1e30f, 1e30f, 2e30f, 3e30f, -4e30f}));
    ASSERT_EQ(back.NextEntity(), 110);
    EXPECT_EQ(back.Entities()[1].coordinates, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(IgesWrite, FileThatCannotBeCreatedIsReported) {
    platform::RecordingHost host;
    // The host must be in place before Write runs, so that the message box is recorded.
    platform::ScopedHost scoped(host);
    IgesFile file;
    file.path = PathOf("missing-folder/out.igs");
    file.AddLine(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(file.Write(), 0);
    EXPECT_EQ(host.LastBoxText(), "Could not open IGES File!");
}

// Keeps the process's file-size limit low for its lifetime, so writes fail
// past it (with an error, not a signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit drops, because SIGXFSZ ends the process by
        // default. Once it is ignored, a write past the limit fails with an error code instead.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. An unprivileged process may raise that again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the signal handling does, so at no moment is the low limit
        // in force with the default action.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(IgesWrite, WriteErrorIsReportedAndKeepsTheOldFile) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    IgesFile file;
    file.path = WriteFile("old.igs", "old content\n");
    // A thousand lines make 2000 D records of 81 bytes, about 162,000 bytes before any P record,
    // far beyond the 4096 allowed.
    for (int i = 0; i < 1000; ++i) file.AddLine(float(i), 0, 0, 0, float(i), 0);
    int result = 0;
    {
        // The inner block ends the limit before the checks, since it would also apply to any other
        // file the process writes, such as redirected test output.
        FileSizeLimit limit(4096);
        result = file.Write();
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.LastBoxText(), "Could not write IGES File!");
    EXPECT_EQ(ReadFile(file.path), "old content\n");
    // One entry in the folder means that only old.igs is there and the failed write left no
    // partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()), 1);
}

// Restores the process locale on leaving.
class LocaleScope {
public:
    // A null name only asks for the current locale. The answer is copied into a string before the
    // next call, because setlocale may reuse the memory it returned.
    explicit LocaleScope(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

class IgesRoundTrip : public iges_test::IgesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IgesRoundTrip, GivesBackTheLinesAndTheInfoLines) {
    // Stays in force to the end of the test, so writing and reading both run under it. German uses
    // a decimal comma, which would split a value such as 1.000000 in a file whose values are
    // separated by commas.
    LocaleScope locale(GetParam());
    if (!locale.ok()) GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    const std::vector<std::vector<float>> lines = {
        {0, 0, 0, 1, 2, 3}, {-1.5f, 2.25f, 1000, 0.125f, -0.5f, 7}, {123456.5f, -0.000001f, 3, 3, 3, 3}};
    IgesFile out;
    out.path = PathOf("round.igs");
    for (const auto& l : lines) out.AddLine(l[0], l[1], l[2], l[3], l[4], l[5]);
    ASSERT_EQ(out.Write(), 1);

    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    IgesFile in;
    in.path = out.path;
    ASSERT_EQ(in.Read(), 1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(in.InfoLines(), (std::vector<std::string>{"Globals Section:",
                                                        "",
                                                        "Sending System Product ID = Armivo",
                                                        "File Name = " + out.path,
                                                        "Integer Bits = 16",
                                                        "Floating point max power of ten = 38",
                                                        "Floating point significant digits = 7",
                                                        "float floating point max power of ten = 308",
                                                        "float floating point significant digits = 15",
                                                        "Receiving product ID = Armivo",
                                                        "Model Space Scale = 1.000000",
                                                        "Units: = IN (1)",
                                                        "Max line weight gradations = 1",
                                                        "Max line weight = 0.001000",
                                                        "Minimum user-intended resolution = 0.000001",
                                                        "Approximate maximum coordinate value = 1000.000000",
                                                        "IGES Specification Version = 10",
                                                        "Drafting Standard =  0"}));
    EXPECT_EQ(in.startLines, std::vector<std::string>{"QTX IGES Export Function."});
    in.Rewind();
    for (const auto& l : lines) {
        ASSERT_EQ(in.NextEntity(), 110);
        // The tolerance is half of the sixth decimal, 5e-7, plus a part that grows with the value
        // for float precision: about 0.012 at 123456.5, where neighbouring floats are about 0.008
        // apart.
        std::vector<float> v(6);
        in.GetLine(v[0], v[1], v[2], v[3], v[4], v[5]);
        // Six decimals are written: the values come back to within their rounding.
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(v[k], l[k], 5e-7 + 1e-7 * std::fabs(l[k])) << k;
    }
    EXPECT_EQ(in.NextEntity(), -1);
}

// Test names may hold only letters, digits and underscores, so "de_DE.UTF-8" cannot serve as one.
// The name goes by index, and a third locale would need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Locales, IgesRoundTrip, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return info.index == 0 ? std::string("C") : std::string("German"); });

}  // namespace
