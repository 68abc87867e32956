/*
 * Reads an IGES file of 80-column records into a list of entities and writes such a list back.
 * Reading checks each record, collects the sections as they come and turns parameter text into
 * coordinates only at the Terminate record, when the directory and the parameter lines are both
 * complete; callers then step through the parsed entities with a cursor. Writing first builds the
 * parameter lines, because the directory records carry pointers to them, and then emits the
 * sections in file order while counting records for the last one. Both directions share one line
 * buffer, and errors are shown to the user before 0 is returned.
 */
#include "iges/IgesFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/AppendNumber.h"
#include "foundation/SortByAngle.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

namespace {

// Columns 1 to 72 carry data, column 73 the section letter and columns 74 to 80 the sequence
// number. In a P record the parameter text ends at column 64, and columns 66 to 72 hold the
// directory pointer.
constexpr std::size_t kRecordLength = 80;
constexpr std::size_t kDataColumns = 72;
constexpr std::size_t kParameterColumns = 64;
// The sequence-number field has seven columns.
constexpr std::int64_t kMaxRecords = 9999999;

// These texts are format strings whose %d receives the one-based position of the entity in the
// list, not the sequence number of its directory record.
const char* const kPointError = "Point parameter data error.  Directory index = %d\n";
const char* const kLineError = "Line parameter data error.  Directory index = %d\n";
const char* const kSurfaceError = "Surface parameter data error.  Directory index = %d\n";
const char* const kNoTerminateError = "IGES file ended before its Terminate section!";
const char* const kSurfaceTooFewError =
    "Surface parameter data error. Need more that 2 points!  Directory index = %d\n";

void Show(const std::string& text) { platform::GetHost().MessageBox(text); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's characters, so it lasts only as long as they do.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Nothing but white space from i on: a field holds one number only.
bool OnlyBlanksFrom(std::string_view text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i == text.size();
}

// Reads a decimal integer: leading white space, an optional sign, then
// digits, and nothing but white space after them ("3    0" is no number).
// A value outside 32 bits cannot be read.
bool ReadInteger(std::string_view text, std::int32_t& value) {
    // The value is written only on success. Callers count on this: a blank or unreadable field
    // leaves the default already stored in the entity or global setting.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    // The sign is taken by hand because from_chars accepts no plus sign.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits || !OnlyBlanksFrom(text, i)) return false;
    // Parsing in 64 bits lets the sign be applied before the range test: the digits of -2147483648
    // do not fit a positive 32-bit value, but the negated number is accepted. Digits too long even
    // for 64 bits fail in from_chars.
    std::int64_t parsed = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + i, parsed);
    if (result.ec != std::errc()) return false;
    if (negative) parsed = -parsed;
    if (parsed < std::numeric_limits<std::int32_t>::min() || parsed > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// Reads a real: leading white space, sign, digits with an optional point
// and exponent, and nothing but white space after them ("1.5abc" is no
// number); never under the process locale. The exponent may be marked with D or d as well as E or e.
// A value too large for a float, and anything not finite, cannot be read;
// one too small becomes zero.
bool ReadReal(std::string_view text, float& value) {
    // The loop positions first mark out the number by its grammar, and from_chars converts just
    // that stretch. As in ReadInteger, the value is untouched on failure.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digitCount = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digitCount;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digitCount;
    }
    // At least one digit is needed before or after the point, so "5." and ".5" pass while "." and
    // an empty parameter are refused.
    if (digitCount == 0) return false;
    bool fortranExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // The exponent is taken only if a digit follows its letter and optional sign. In "1.5E"
        // the position stays on the E, and the blank test below refuses the text.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            fortranExponent = text[i] == 'd' || text[i] == 'D';
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    if (!OnlyBlanksFrom(text, i)) return false;
    std::string copy;
    std::string_view number = text.substr(start, i - start);
    // from_chars knows only e and E, so "1.5D3" is copied as "1.5e3" and gives 1500. The copy is
    // declared outside this block because number goes on pointing into it.
    if (fortranExponent) {
        copy.assign(number);
        for (char& c : copy) {
            if (c == 'd' || c == 'D') c = 'e';
        }
        number = copy;
    }
    const char* first = number.data();
    const char* last = first + number.size();
    float parsed = 0.0f;
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of a float's range either way: too small reads as zero, too
        // large is refused.
        long double wide = 0.0L;
        // from_chars reports the same error for both ends of the range, so the wider type tells
        // them apart: 1e-60 is below 1 and becomes zero, 1e60 is not and is refused.
        const auto again = std::from_chars(first, last, wide);
        if (again.ec != std::errc() || !(std::fabs(wide) < 1.0L)) return false;
        parsed = 0.0f;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    if (!std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

// A string parameter in Hollerith form; an empty string is an empty parameter.
void AppendHollerith(std::string& text, const std::string& value) {
    // The count comes before the text, so the value "MM" becomes "2HMM" and may itself contain
    // delimiters. The caller adds the delimiter that follows, also after an empty value.
    if (value.empty()) return;
    AppendNumber(text, static_cast<std::int32_t>(value.size()));
    text += 'H';
    text += value;
}

// Follows the global text record by record, so that a blank ending a
// Hollerith string at the end of a record is told from the blanks that pad
// a record: it knows how many characters a string open at the end of what it
// was fed still owes.
class GlobalScanner {
public:
    // The state carries over between calls, so a record may be fed in pieces, provided that each
    // character is fed once and in order.
    void Feed(std::string_view text) {
        for (char c : text) Step(c);
    }
    // After "5HAB" the result is 3; outside a string it is 0.
    std::int64_t Owed() const { return state_ == State::String ? remaining_ : 0; }

private:
    // Start waits for the first character of a parameter, Count gathers digits that may be a
    // string's length, String passes over the counted characters, and Rest runs on to the next
    // delimiter.
    enum class State { Start, Count, String, Rest };
    // Capping the count keeps a long row of digits from overflowing it; the cap times ten still
    // fits 64 bits.
    static constexpr std::int64_t kLongest = std::int64_t{1} << 40;

    void Step(char c) {
        if (state_ == State::Start) {
            if (IsSpace(c)) return;
            if (IsDigit(c)) {
                count_ = c - '0';
                state_ = State::Count;
                return;
            }
            // No return here: the character may itself be the delimiter of an empty parameter,
            // which the test at the end has to see. The same holds when Count gives way to Rest.
            state_ = State::Rest;
        } else if (state_ == State::Count) {
            if (IsDigit(c)) {
                count_ = std::min(count_ * 10 + (c - '0'), kLongest);
                return;
            }
            // A count of zero opens no string, since there would be no character to end it.
            if (c == 'H' && count_ > 0) {
                remaining_ = count_;
                state_ = State::String;
                return;
            }
            state_ = State::Rest;
        } else if (state_ == State::String) {
            // The first two strings name the delimiters.
            if (remaining_ == count_ && parameter_ == 0) parameterDelimiter_ = c;
            // remaining_ still equals count_ only at a string's first character. For a text
            // starting "1H/" the slash becomes the parameter delimiter at once, and the next slash
            // ends that parameter.
            if (remaining_ == count_ && parameter_ == 1) recordDelimiter_ = c;
            if (--remaining_ == 0) state_ = State::Rest;
            // Returning here keeps the characters of a string from being taken as delimiters,
            // including its last one, after which the state is already Rest.
            return;
        }
        if (c == parameterDelimiter_ || c == recordDelimiter_) {
            ++parameter_;
            state_ = State::Start;
        }
    }

    State state_ = State::Start;
    std::int64_t count_ = 0;
    std::int64_t remaining_ = 0;
    std::int64_t parameter_ = 0;
    char parameterDelimiter_ = ',';
    char recordDelimiter_ = ';';
};

// The segments of a global record's text, one per G record. The reader drops
// the trailing white space of every G record that no string open at its end
// takes, so a segment that the next record continues is cut before any white
// space it would end in, which then opens the next record instead, unless
// that white space ends a string. Only a run of white space as long as a
// whole record cannot be placed so.
std::vector<std::string_view> GlobalSegments(std::string_view text) {
    // The segments are views into text, which must outlive them. Put end to end they give back the
    // whole text.
    std::vector<std::string_view> segments;
    GlobalScanner scanner;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = std::min(pos + kDataColumns, text.size());
        // The last segment is not cut back, as no later record could take its white space.
        if (end < text.size()) {
            std::size_t cut = end;
            while (cut > pos && IsSpace(text[cut - 1])) --cut;
            // The probe is a copy, so trying a cut does not move the real scanner, which is fed
            // only once the segment is settled.
            GlobalScanner probe = scanner;
            probe.Feed(text.substr(pos, cut - pos));
            const std::int64_t owed = probe.Owed();
            // The string ends within the white space, so just the blanks it owns stay here. With
            // 70 characters before the cut, two blanks after it and one owed, the segment is 71
            // long. Read finds the same owed count and keeps the same blank.
            if (owed > 0 && owed <= std::int64_t(end - cut))
                end = cut + std::size_t(owed);
            else if (cut > pos)
                end = cut;
        }
        segments.push_back(text.substr(pos, end - pos));
        scanner.Feed(segments.back());
        pos = end;
    }
    return segments;
}

// P records a parameter line of this length takes.
std::int64_t ParameterRecords(std::size_t length) {
    // Rounds up: 64 characters take one record and 65 take two. An empty line still takes one, as
    // in WriteParameterSection, whose loop writes before it tests; the two must agree or the
    // pointers in the directory would be wrong.
    return length == 0 ? 1 : static_cast<std::int64_t>((length + kParameterColumns - 1) / kParameterColumns);
}

// Lets an entity with fewer coordinates than its type needs be written with zeros in their place.
float CoordinateOrZero(const IgesEntity& entity, std::size_t index) {
    return index < entity.coordinates.size() ? entity.coordinates[index] : 0.0f;
}

// Parameters 3 to 25 of the global section, in order, with the info line each adds.
struct GlobalParameter {
    // The kind says which of the three member pointers is set; the other two are null and must not
    // be used.
    enum class Kind { String, Integer, Real } kind;
    std::string IgesFile::*text;
    std::int32_t IgesFile::*integer;
    float IgesFile::*real;
    // Only the Integer branch of ParseGlobalSection tests for null, so String and Real entries
    // need a text. Its conversion must match the kind.
    const char* info;  // null: no line of its own
};

using K = GlobalParameter::Kind;
// The order is that of the file, because ParseGlobalSection takes one parameter per entry. The
// units flag has no line of its own: its number is shown with the units name, which comes after it
// and so finds it already stored.
const GlobalParameter kGlobalParameters[] = {
    {K::String, &IgesFile::sendingProductId, nullptr, nullptr, "Sending System Product ID = %s"},
    {K::String, &IgesFile::fileName, nullptr, nullptr, "File Name = %s"},
    {K::String, &IgesFile::systemId, nullptr, nullptr, "System ID = %s"},
    {K::String, &IgesFile::preprocessorVersion, nullptr, nullptr, "Preprocessor Version = %s"},
    {K::Integer, nullptr, &IgesFile::integerBits, nullptr, "Integer Bits = %d"},
    {K::Integer, nullptr, &IgesFile::singleMaxPower, nullptr, "Floating point max power of ten = %d"},
    {K::Integer, nullptr, &IgesFile::singleDigits, nullptr, "Floating point significant digits = %d"},
    {K::Integer, nullptr, &IgesFile::doubleMaxPower, nullptr, "float floating point max power of ten = %d"},
    {K::Integer, nullptr, &IgesFile::doubleDigits, nullptr, "float floating point significant digits = %d"},
    {K::String, &IgesFile::receivingProductId, nullptr, nullptr, "Receiving product ID = %s"},
    {K::Real, nullptr, nullptr, &IgesFile::modelSpaceScale, "Model Space Scale = %f"},
    {K::Integer, nullptr, &IgesFile::unitsFlag, nullptr, nullptr},
    {K::String, &IgesFile::unitsName, nullptr, nullptr, "Units: = %s (%d)"},
    {K::Integer, nullptr, &IgesFile::lineWeightGradations, nullptr, "Max line weight gradations = %d"},
    {K::Real, nullptr, nullptr, &IgesFile::maxLineWeight, "Max line weight = %f"},
    {K::String, &IgesFile::exchangeDate, nullptr, nullptr, "Exchange File Date/Time = %s"},
    {K::Real, nullptr, nullptr, &IgesFile::minResolution, "Minimum user-intended resolution = %f"},
    {K::Real, nullptr, nullptr, &IgesFile::maxCoordinate, "Approximate maximum coordinate value = %f"},
    {K::String, &IgesFile::authorName, nullptr, nullptr, "Author Name = %s"},
    {K::String, &IgesFile::authorOrganization, nullptr, nullptr, "Author Organization = %s"},
    {K::Integer, nullptr, &IgesFile::igesVersion, nullptr, "IGES Specification Version = %d"},
    {K::Integer, nullptr, &IgesFile::draftingStandard, nullptr, "Drafting Standard =  %d"},
    {K::String, &IgesFile::modificationDate, nullptr, nullptr, "Modification Date/Time = %s"},
};

}  // namespace

IgesFile::IgesFile() = default;

IgesFile::~IgesFile() { Clear(); }

// Drops all that was read or built and puts the cursor before the first entity. The path, the
// delimiters and the global settings stay, so a parameter that the next file leaves empty keeps
// its present value.
void IgesFile::Clear() {
    startLines.clear();
    globalText_.clear();
    infoLines_.clear();
    entities_.clear();
    parameterLines_.clear();
    cursor_ = -1;
}

// ---------------------------------------------------------------- reading

int IgesFile::Read() {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Read)) {
        Show("Could not open IGES File!");
        return 0;
    }
    // Cleared only after the file has opened, so a wrong path leaves the earlier content in place.
    // A failure further on leaves what was read up to there.
    Clear();
    std::int32_t startCount = 0;
    std::int32_t globalCount = 0;
    std::int32_t directoryCount = 0;
    std::int32_t parameterCount = 0;
    // Follows the G records across the loop, because a string may start in one record and end in a
    // later one.
    GlobalScanner global;
    const char* const directorySequenceError =
        "Directory Section Error:\nInvalid sequence number encountered on line %d !";
    for (std::int32_t line = 1;; ++line) {
        if (!ReadRecord(file)) {
            Show(kNoTerminateError);
            return 0;
        }
        // All fixed column positions used below rely on this check.
        if (!RecordSizeIsValid()) {
            Show(platform::Format("Invalid record size encountered on line %d !", line));
            return 0;
        }
        const std::int32_t sequence = RecordSequenceNumber();
        const std::string_view data(lineBuffer_, kDataColumns);
        switch (lineBuffer_[72]) {
            case 'S':
                // Each section counts its own records from 1, and a gap, a repeat or an unreadable
                // number stops the reading.
                if (sequence != startCount + 1) {
                    Show(platform::Format("Start Section Error:\nInvalid sequence number encountered on line %d !",
                                          line));
                    return 0;
                }
                ++startCount;
                startLines.emplace_back(TrimRight(data));
                break;
            case 'G':
                if (sequence != globalCount + 1) {
                    Show(platform::Format(
                        "Globals Section Error:\nInvalid sequence number encountered on line %d !", line));
                    return 0;
                }
                ++globalCount;
                {
                    // Trailing blanks pad the record, unless a string open at
                    // its end takes them (it ends in blanks within the record).
                    const std::string_view trimmed = TrimRight(data);
                    // The trimmed part is fed first, and only the blanks a string still owes are
                    // fed after it. Feeding the padding too would let it pass for string text.
                    global.Feed(trimmed);
                    const std::int64_t owed = global.Owed();
                    std::size_t kept = trimmed.size();
                    // If the string owes more than the blanks in this record, it goes on in the
                    // next one and none of them are kept. This matches GlobalSegments, which moves
                    // such blanks to the next record.
                    if (owed > 0 && owed <= std::int64_t(data.size() - trimmed.size())) {
                        global.Feed(data.substr(kept, std::size_t(owed)));
                        kept += std::size_t(owed);
                    }
                    globalText_ += data.substr(0, kept);
                }
                break;
            case 'D': {
                // The list is empty only at the first D record, so this runs once, when the global
                // text is complete. It must come before the P records, whose column 65 is tested
                // against the delimiters it sets.
                if (entities_.empty()) ParseGlobalSection();
                if (sequence != directoryCount + 1) {
                    Show(platform::Format(directorySequenceError, line));
                    return 0;
                }
                ++directoryCount;
                entities_.emplace_back();
                ParseDirectoryLine1(entities_.back());
                // An entity takes two D records. The second is read here, so the line number used
                // in messages has to be advanced by hand.
                ++line;
                if (!ReadRecord(file)) {
                    Show(kNoTerminateError);
                    return 0;
                }
                if (!RecordSizeIsValid()) {
                    Show(platform::Format("Invalid record size encountered on line %d !", line));
                    return 0;
                }
                if (lineBuffer_[72] != 'D') {
                    Show(platform::Format("Directory Section Error:\nNon directory-type record on line %d !", line));
                    return 0;
                }
                if (RecordSequenceNumber() != directoryCount + 1) {
                    Show(platform::Format(directorySequenceError, line));
                    return 0;
                }
                ++directoryCount;
                ParseDirectoryLine2(entities_.back());
                break;
            }
            case 'P': {
                if (sequence != parameterCount + 1) {
                    Show(platform::Format(
                        "Parameter Data Section Error:\nInvalid sequence number encountered on line %d !", line));
                    return 0;
                }
                ++parameterCount;
                IgesParameterLine& parameterLine = parameterLines_.emplace_back();
                // All 64 columns are kept, blanks included, so that a number broken at the end of
                // a full record is whole again when GatherParameterText joins the lines.
                parameterLine.text.assign(lineBuffer_, kParameterColumns);
                // Column 65 should be blank; a delimiter there still ends the
                // record's last parameter, or every later value would shift.
                if (const char c = lineBuffer_[kParameterColumns]; c == parameterDelimiter || c == recordDelimiter)
                    parameterLine.text += c;
                // Parsing does not use this pointer: an entity finds its lines through its own
                // parameter pointer and line count.
                ReadInteger(std::string_view(lineBuffer_ + 65, 7), parameterLine.directoryPointer);
                break;
            }
            case 'T':
                // Directory entries point forward to P records, so nothing can be resolved before
                // this record. Reading stops here, and later lines are not looked at.
                file.Close();
                return ParseParameterData() ? 1 : 0;
            default:
                Show(platform::Format("Unknown record type encountered.  Line Number %d", line));
                return 0;
        }
    }
}

bool IgesFile::ReadRecord(platform::TextFile& file) {
    // The buffer must hold 80 columns, a line end and a terminating zero, 82 characters in all,
    // which WriteLine also fills.
    return file.ReadString(lineBuffer_, sizeof lineBuffer_) != nullptr;
}

// Exactly 80 columns and a line end: a last record without its line end is
// refused like any record of the wrong length.
bool IgesFile::RecordSizeIsValid() const {
    return std::strlen(lineBuffer_) == kRecordLength + 1 && lineBuffer_[kRecordLength] == '\n';
}

std::int32_t IgesFile::RecordSequenceNumber() const {
    // An unreadable number gives 0, which never matches, since the expected numbers start at 1.
    std::int32_t sequence = 0;
    ReadInteger(std::string_view(lineBuffer_ + 73, 7), sequence);
    return sequence;
}

void IgesFile::ParseGlobalSection() {
    // Starts the info text afresh; the loop below adds a line for each parameter that is present
    // and has a format.
    infoLines_ = {"Globals Section:", ""};
    std::string parameter;
    // The delimiters come first because they decide how the rest is split. For "1H/" followed by a
    // slash the first parameter is "/", and the second is then found with the delimiter already
    // changed. An empty parameter keeps the one in force.
    std::size_t pos = NextParameter(globalText_, 0, parameter, true);
    if (!parameter.empty()) parameterDelimiter = parameter[0];
    pos = NextParameter(globalText_, pos, parameter, true);
    if (!parameter.empty()) recordDelimiter = parameter[0];

    for (const GlobalParameter& g : kGlobalParameters) {
        const bool isString = g.kind == GlobalParameter::Kind::String;
        pos = NextParameter(globalText_, pos, parameter, isString);
        if (parameter.empty()) continue;
        // A number that cannot be read keeps the stored value, which its line then shows.
        switch (g.kind) {
            case GlobalParameter::Kind::String:
                this->*g.text = parameter;
                // The one format with two values: the name and the flag stored by the entry before
                // it.
                if (g.text == &IgesFile::unitsName) {
                    infoLines_.push_back(platform::Format(g.info, unitsName.c_str(), int{unitsFlag}));
                } else {
                    infoLines_.push_back(platform::Format(g.info, parameter.c_str()));
                }
                break;
            case GlobalParameter::Kind::Integer:
                ReadInteger(parameter, this->*g.integer);
                if (g.info) infoLines_.push_back(platform::Format(g.info, int{this->*g.integer}));
                break;
            case GlobalParameter::Kind::Real:
                ReadReal(parameter, this->*g.real);
                infoLines_.push_back(platform::Format(g.info, double{this->*g.real}));
                break;
        }
    }
}

void IgesFile::ParseDirectoryLine1(IgesEntity& entity) const {
    std::int32_t* const fields[] = {&entity.entityType,   &entity.parameterPointer,     &entity.structure,
                                    &entity.lineFontPattern, &entity.level,          &entity.view,
                                    &entity.transformationMatrix, &entity.labelDisplay};
    // Eight fields of eight columns each: the third, for example, starts at offset 16. A blank
    // field leaves the default of the entity.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        ReadInteger(std::string_view(lineBuffer_ + 8 * i, 8), *fields[i]);
    }
    std::int32_t* const status[] = {&entity.blankStatus, &entity.subordinateSwitch, &entity.entityUse,
                                    &entity.hierarchy};
    // Columns 65 to 72 pack four numbers of two digits: "00010001" gives blank status 0,
    // subordinate switch 1, entity use 0 and hierarchy 1.
    for (std::size_t i = 0; i < std::size(status); ++i) {
        ReadInteger(std::string_view(lineBuffer_ + 64 + 2 * i, 2), *status[i]);
    }
}

void IgesFile::ParseDirectoryLine2(IgesEntity& entity) const {
    std::int32_t* const fields[] = {&entity.lineWeight, &entity.colour,    &entity.parameterLineCount,
                                    &entity.form,       &entity.reserved1, &entity.reserved2};
    // Reading starts at offset 8, as the first field only repeats the entity type.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        ReadInteger(std::string_view(lineBuffer_ + 8 + 8 * i, 8), *fields[i]);
    }
    // The label keeps its padding blanks and is always eight characters after reading.
    entity.label.assign(lineBuffer_ + 56, 8);
    ReadInteger(std::string_view(lineBuffer_ + 64, 8), entity.subscript);
}

std::size_t IgesFile::NextParameter(const std::string& text, std::size_t start, std::string& out,
                                    bool stringMode) const {
    // Fills out with the parameter at start and returns where the next one begins. In "116,1.5,2;"
    // a start of 0 gives "116" and 4, and a start of 4 gives "1.5" and 8.
    out.clear();
    const std::size_t size = text.size();
    // Past the end each call gives an empty parameter and the same position, so callers may ask
    // for more parameters than there are and need test only the text.
    if (start >= size) return start;
    if (text[start] == parameterDelimiter) return start + 1;
    if (!stringMode) {
        std::size_t end = start;
        while (end < size && text[end] != parameterDelimiter && text[end] != recordDelimiter) ++end;
        out.assign(text, start, end - start);
        return end < size ? end + 1 : size;
    }
    // A string ends by its count and not at a delimiter, so the text between start and the H must
    // be read first. An unreadable or negative count becomes 0; without an H the rest is used up
    // and out stays empty.
    const std::size_t h = text.find('H', start);
    if (h == std::string::npos) return size;
    std::int32_t length = 0;
    if (!ReadInteger(std::string_view(text).substr(start, h - start), length) || length < 0) length = 0;
    // A count larger than the text left takes what is left.
    const std::size_t count = std::min(static_cast<std::size_t>(length), size - (h + 1));
    out.assign(text, h + 1, count);
    // Steps over the characters and the delimiter after them, but never past the end of the text.
    return std::min(h + 1 + count + 1, size);
}

std::size_t IgesFile::CountParameters(const std::string& text, std::size_t start) const {
    if (start >= text.size()) return 0;
    // Both "1,2,3;" and "1,2,3" give 3: the second has one delimiter fewer, but its open end is
    // counted below. Padding after the last delimiter counts as one more, so the result is an
    // upper bound, and each value is still checked when read.
    std::size_t count = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == parameterDelimiter || text[i] == recordDelimiter) ++count;
    }
    const char last = text.back();
    if (last != parameterDelimiter && last != recordDelimiter) ++count;
    return count;
}

bool IgesFile::ParseParameterData() {
    std::string text;
    // The first entity with bad data ends the whole run, so entities after it stay unparsed.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        IgesEntity& entity = entities_[i];
        const char* error = nullptr;
        switch (entity.entityType) {
            // 116 is a point, 110 a line and 128 a rational B-spline surface. Other types are
            // skipped without an error and stay unparsed, so that NextEntity passes over them.
            case 116:
                if (!GatherParameterText(entity, text) || !ParsePoint(entity, text)) error = kPointError;
                break;
            case 110:
                if (!GatherParameterText(entity, text) || !ParseLine(entity, text)) error = kLineError;
                break;
            case 128:
                if (!GatherParameterText(entity, text)) {
                    error = kSurfaceError;
                } else if (const int result = ParseSurface(entity, text); result == 1) {
                    error = kSurfaceError;
                } else if (result == 2) {
                    error = kSurfaceTooFewError;
                }
                break;
            default:
                continue;
        }
        if (error) {
            Show(platform::Format(error, static_cast<int>(i + 1)));
            return false;
        }
        entity.parsed = true;
    }
    return true;
}

// The entity's parameter lines joined; false when its pointer and line
// count reach outside the P records read.
bool IgesFile::GatherParameterText(const IgesEntity& entity, std::string& text) const {
    // Widened to 64 bits so that the sum of pointer and count cannot overflow.
    const std::int64_t first = entity.parameterPointer;
    const std::int64_t count = entity.parameterLineCount;
    // The pointer counts from 1: pointer 5 with count 2 takes indices 4 and 5 and needs at least
    // six P records. A count of 0 passes with empty text, which the parsers then refuse for want
    // of numbers.
    if (first < 1 || count < 0 || first - 1 + count > static_cast<std::int64_t>(parameterLines_.size())) {
        return false;
    }
    text.clear();
    for (std::int64_t j = first - 1; j < first - 1 + count; ++j) text += parameterLines_[j].text;
    return true;
}

bool IgesFile::ParsePoint(IgesEntity& entity, const std::string& text) const {
    std::string parameter;
    std::size_t pos = NextParameter(text, 0, parameter, false);  // the entity type
    // Collected locally, so that a bad number leaves the entity's coordinates as they were.
    float xyz[3];
    for (float& v : xyz) {
        pos = NextParameter(text, pos, parameter, false);
        if (!ReadReal(parameter, v)) return false;
    }
    entity.coordinates.assign(std::begin(xyz), std::end(xyz));
    // The display-symbol pointer is optional; what follows the coordinates
    // counts only when it reads as a number.
    NextParameter(text, pos, parameter, false);
    ReadInteger(parameter, entity.k1);
    return true;
}

bool IgesFile::ParseLine(IgesEntity& entity, const std::string& text) const {
    std::string parameter;
    std::size_t pos = NextParameter(text, 0, parameter, false);  // the entity type
    // Two ends of three values each, in the order in which GetLine hands them out.
    float ends[6];
    for (float& v : ends) {
        pos = NextParameter(text, pos, parameter, false);
        if (!ReadReal(parameter, v)) return false;
    }
    entity.coordinates.assign(std::begin(ends), std::end(ends));
    return true;
}

int IgesFile::ParseSurface(IgesEntity& entity, const std::string& text) const {
    std::string parameter;
    std::size_t pos = NextParameter(text, 0, parameter, false);  // the entity type
    // Nine integers open the data: two upper indices, two degrees and five flags. One that cannot
    // be read returns 1, the general data error; 2 stands for too few points.
    std::int32_t header[9];
    for (std::int32_t& v : header) {
        pos = NextParameter(text, pos, parameter, false);
        if (!ReadInteger(parameter, v)) return 1;
    }
    // The file gives the upper indices; the counts are one more. Everything
    // is computed in 64 bits and checked against the parameters present
    // before anything is skipped or read.
    const std::int64_t k1 = std::int64_t{header[0]} + 1;
    const std::int64_t k2 = std::int64_t{header[1]} + 1;
    const std::int64_t m1 = header[2];
    const std::int64_t m2 = header[3];
    if (k1 < 1 || k2 < 1 || m1 < 0 || m2 < 0) return 1;
    // Upper indices 1 and 0 give counts 2 and 1, only two points, and so the result 2. Each count
    // is at most 2 to the 31st, so the product fits 64 bits.
    if (k1 * k2 < 3) return 2;
    const auto present = static_cast<std::int64_t>(CountParameters(text, pos));
    // Must come before the sums below: with both counts limited by the number of parameters, three
    // times their product stays in range.
    if (k1 > present || k2 > present) return 1;
    const std::int64_t points = k1 * k2;
    // Skips the knots and the weights. The knots number k1 + m1 + 1 in one direction and k2 + m2 +
    // 1 in the other, and there is one weight per point. Upper indices and degrees all 1 give 4
    // points, 8 knots and 4 weights: 12 to skip, then 12 coordinates, so 24 parameters must be
    // present.
    const std::int64_t skip = k1 + k2 + m1 + m2 + points + 2;
    if (skip + 3 * points > present) return 1;

    for (std::int64_t s = 0; s < skip; ++s) pos = NextParameter(text, pos, parameter, false);
    entity.coordinates.assign(static_cast<std::size_t>(3 * points), 0.0f);
    for (float& v : entity.coordinates) {
        pos = NextParameter(text, pos, parameter, false);
        if (!ReadReal(parameter, v)) {
            // No half-filled surface remains; the counts and flags below are set only after every
            // value has been read.
            entity.coordinates.clear();
            return 1;
        }
    }
    // The counts are stored, not the upper indices of the file, so that k1 times k2 is the number
    // of points in GetSurfacePoints.
    entity.k1 = static_cast<std::int32_t>(k1);
    entity.k2 = static_cast<std::int32_t>(k2);
    entity.m1 = header[2];
    entity.m2 = header[3];
    entity.prop1 = header[4];
    entity.prop2 = header[5];
    entity.prop3 = header[6];
    entity.prop4 = header[7];
    entity.prop5 = header[8];
    return 0;
}

int IgesFile::NextEntity() {
    const auto count = static_cast<std::int32_t>(entities_.size());
    // The search starts after the current entity; with the cursor at -1 that is the first one.
    for (std::int32_t i = std::max(cursor_ + 1, 0); i < count; ++i) {
        if (entities_[i].parsed) {
            cursor_ = i;
            return entities_[i].entityType;
        }
    }
    // Parked behind the last entity, so further calls give -1 again and the getters find no
    // current entity. Read or Clear puts the cursor back to the start.
    cursor_ = count;
    return -1;
}

void IgesFile::GetLine(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) const {
    // Without a current entity, or with fewer than six coordinates, the arguments stay as the
    // caller set them. The type is not tested here; callers go by what NextEntity returned.
    if (cursor_ < 0 || cursor_ >= static_cast<std::int32_t>(entities_.size())) return;
    const std::vector<float>& c = entities_[cursor_].coordinates;
    if (c.size() < 6) return;
    x1 = c[0];
    y1 = c[1];
    z1 = c[2];
    x2 = c[3];
    y2 = c[4];
    z2 = c[5];
}

void IgesFile::GetSurfacePoints(std::vector<std::unique_ptr<Vector>>& points) const {
    if (cursor_ >= 0 && cursor_ < static_cast<std::int32_t>(entities_.size())) {
        const IgesEntity& entity = entities_[cursor_];
        // Limited by the coordinates really held, so the reads below stay inside the array
        // whatever the counts say.
        const std::int64_t count = std::min(std::int64_t{entity.k1} * entity.k2,
                                            static_cast<std::int64_t>(entity.coordinates.size() / 3));
        for (std::int64_t i = 0; i < count; ++i) {
            const float* p = entity.coordinates.data() + 3 * i;
            points.push_back(std::make_unique<Vector>(p[0], p[1], p[2]));
        }
    }
    // The new points are added to those the caller passed in, and the sort and the removal below
    // work on the whole list, earlier points included.
    SortByAngle(points);
    // Only neighbours are compared, and only exact equality counts. The index stays put after a
    // removal, so three equal points in a row shrink to one, the last. Writing i + 1 < size, not i
    // < size - 1, keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < points.size();) {
        const Vector& a = *points[i];
        const Vector& b = *points[i + 1];
        if (a.x == b.x && a.y == b.y && a.z == b.z) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------- writing

void IgesFile::AddLine(float x1, float y1, float z1, float x2, float y2, float z2) {
    // The other directory fields keep their defaults, and the parameter pointer and line count are
    // set by Write. The parsed flag stays false, so NextEntity does not return lines added here.
    IgesEntity& entity = entities_.emplace_back();
    entity.entityType = 110;
    entity.label = "LINE";
    entity.coordinates = {x1, y1, z1, x2, y2, z2};
}

int IgesFile::Write() {
    const char* const tooLarge = "IGES File too large to write!";
    // Each entity takes two D records, so the seven-digit sequence field allows 4999999 entities.
    // Testing this first also keeps the directory pointers within 32 bits.
    if (2 * static_cast<std::int64_t>(entities_.size()) > kMaxRecords) {
        Show(tooLarge);
        return 0;
    }
    // Fills in the pointers and line counts that the directory section writes, so it must run
    // before that section.
    BuildParameterData();
    const std::vector<std::string> globalTexts = GlobalRecordTexts();
    std::int64_t globalRecords = 0;
    // Counted with the same splitting that WriteGlobalSection uses. All counts are tested before
    // the file is opened, so a refusal does not touch the target.
    for (const std::string& text : globalTexts) globalRecords += static_cast<std::int64_t>(GlobalSegments(text).size());
    std::int64_t parameterRecords = 0;
    for (const IgesParameterLine& line : parameterLines_) parameterRecords += ParameterRecords(line.text.size());
    // At least one, because WriteStartSection adds a line of its own when there are none.
    const auto startRecords = static_cast<std::int64_t>(std::max<std::size_t>(startLines.size(), 1));
    if (startRecords > kMaxRecords || globalRecords > kMaxRecords || parameterRecords > kMaxRecords) {
        Show(tooLarge);
        return 0;
    }

    if (!outputFile_.Open(path, platform::TextFile::Mode::Write)) {
        Show("Could not open IGES File!");
        return 0;
    }
    // A failed record stops the write; closing reports it and leaves the
    // target as it was.
    const bool written = WriteStartSection() && WriteGlobalSection(globalTexts) && WriteDirectorySection() &&
                         WriteParameterSection() && WriteTerminateSection();
    // Close runs even after a failed record, and its own result counts too, so 1 is returned only
    // when both the records and the closing succeeded.
    const bool closed = outputFile_.Close();
    if (!written || !closed) {
        Show("Could not write IGES File!");
        return 0;
    }
    return 1;
}

void IgesFile::BuildParameterData() {
    // Replaces any lines left from reading: the parameter text is made anew from the coordinates.
    parameterLines_.clear();
    std::int64_t nextRecord = 1;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        IgesEntity& entity = entities_[i];
        // Two D records per entity, counted from 1: the entity at index 0 has pointer 1, the one
        // at index 3 has pointer 7.
        const auto directoryPointer = static_cast<std::int32_t>(2 * i + 1);
        const std::size_t firstLine = parameterLines_.size();
        if (entity.entityType == 116) {
            std::string text = "116";
            for (std::size_t k = 0; k < 3; ++k) {
                text += ',';
                AppendNumber(text, CoordinateOrZero(entity, k));
            }
            text += ';';
            parameterLines_.push_back({116, std::move(text), directoryPointer});
        } else {
            // Whatever is not a point goes out as a line of its first six coordinates. The type is
            // changed in the list itself, because the directory record must name the type of the
            // parameter data it points to.
            entity.entityType = 110;
            std::string first = "110";
            for (std::size_t k = 0; k < 3; ++k) {
                first += ',';
                AppendNumber(first, CoordinateOrZero(entity, k));
            }
            // The first end closes with a comma because the second line continues the same
            // parameter list; only the last value gets the semicolon.
            first += ',';
            std::string second;
            for (std::size_t k = 3; k < 6; ++k) {
                AppendNumber(second, CoordinateOrZero(entity, k));
                second += k < 5 ? ',' : ';';
            }
            parameterLines_.push_back({110, std::move(first), directoryPointer});
            parameterLines_.push_back({110, std::move(second), directoryPointer});
        }
        std::int64_t records = 0;
        // Counts records, not lines, since a text over 64 columns takes several. If a first entity
        // has two short lines, its pointer is 1 and its count 2, and the next entity starts at 3.
        for (std::size_t j = firstLine; j < parameterLines_.size(); ++j) {
            records += ParameterRecords(parameterLines_[j].text.size());
        }
        // Larger values are refused by Write before any field is written.
        entity.parameterPointer = static_cast<std::int32_t>(std::min(nextRecord, kMaxRecords + 1));
        entity.parameterLineCount = static_cast<std::int32_t>(std::min(records, kMaxRecords + 1));
        nextRecord += records;
    }
}

std::vector<std::string> IgesFile::GlobalRecordTexts() const {
    auto real = [](std::string& text, float value) { AppendNumber(text, value); };
    auto integer = [](std::string& text, std::int32_t value) { AppendNumber(text, value); };
    // Ten texts, each starting a G record of its own. Each begins at the start of a parameter and
    // ends with a delimiter, which is why GlobalSegments can use a fresh scanner for every one.
    // The order of the values must match kGlobalParameters, which reads them back.
    std::vector<std::string> texts(10);
    // The delimiters are left empty, which means ',' and ';'.
    texts[0] = ",,";
    AppendHollerith(texts[0], sendingProductId);
    texts[0] += ',';
    // The file name parameter is the path being written, not the fileName taken from a file read
    // earlier.
    AppendHollerith(texts[1], path);
    texts[1] += ',';
    AppendHollerith(texts[2], systemId);
    texts[2] += ',';
    AppendHollerith(texts[2], preprocessorVersion);
    texts[2] += ',';
    for (std::int32_t v : {integerBits, singleMaxPower, singleDigits, doubleMaxPower, doubleDigits}) {
        integer(texts[3], v);
        texts[3] += ',';
    }
    AppendHollerith(texts[4], receivingProductId);
    texts[4] += ',';
    real(texts[4], modelSpaceScale);
    texts[4] += ',';
    integer(texts[5], unitsFlag);
    texts[5] += ',';
    AppendHollerith(texts[5], unitsName);
    texts[5] += ',';
    integer(texts[5], lineWeightGradations);
    texts[5] += ',';
    real(texts[5], maxLineWeight);
    texts[5] += ',';
    AppendHollerith(texts[6], exchangeDate);
    texts[6] += ',';
    real(texts[6], minResolution);
    texts[6] += ',';
    real(texts[6], maxCoordinate);
    texts[6] += ',';
    AppendHollerith(texts[7], authorName);
    texts[7] += ',';
    AppendHollerith(texts[8], authorOrganization);
    texts[8] += ',';
    integer(texts[9], igesVersion);
    texts[9] += ',';
    integer(texts[9], draftingStandard);
    texts[9] += ',';
    AppendHollerith(texts[9], modificationDate);
    // The record delimiter closes the section, in place of the comma that follows the other
    // parameters.
    texts[9] += ';';
    return texts;
}

void IgesFile::FormatField(char* field, int width, std::int64_t value) {
    // Enough for any 64-bit value, which takes at most 20 characters with its sign.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    const auto length = static_cast<int>(result.ptr - digits);
    if (length >= width) {
        // Too many digits for the field: the leading ones are kept.
        std::memcpy(field, digits, static_cast<std::size_t>(width));
    } else {
        // Numbers stand at the right edge: 42 in a field of 7 becomes five blanks and "42". No
        // terminating zero is added, as the fields lie side by side in a record.
        std::memset(field, ' ', static_cast<std::size_t>(width - length));
        std::memcpy(field + (width - length), digits, static_cast<std::size_t>(length));
    }
}

bool IgesFile::WriteLine(char section, std::int32_t sequence, std::string_view data) {
    // The blanks go in first, so that short data is padded up to the section letter. Data beyond
    // 72 columns, such as a long start line, is cut off.
    std::memset(lineBuffer_, ' ', kRecordLength);
    std::memcpy(lineBuffer_, data.data(), std::min(data.size(), kDataColumns));
    lineBuffer_[72] = section;
    FormatField(lineBuffer_ + 73, 7, sequence);
    lineBuffer_[kRecordLength] = '\n';
    lineBuffer_[kRecordLength + 1] = '\0';
    // The line end is written but the terminating zero is not.
    return outputFile_.WriteString(std::string_view(lineBuffer_, kRecordLength + 1));
}

bool IgesFile::WriteStartSection() {
    // The line is added to startLines itself, so that the Terminate record counts it too.
    if (startLines.empty()) startLines.push_back("QTX IGES Export Function.");
    std::int32_t sequence = 0;
    for (const std::string& line : startLines) {
        if (!WriteLine('S', ++sequence, line)) return false;
    }
    return true;
}

bool IgesFile::WriteGlobalSection(const std::vector<std::string>& texts) {
    // Each section restarts its counter, so that Write can be called again on the same object. The
    // numbering runs on across all ten texts.
    gCounter_ = 0;
    for (const std::string& text : texts) {
        for (std::string_view segment : GlobalSegments(text)) {
            if (!WriteLine('G', ++gCounter_, segment)) return false;
        }
    }
    return true;
}

bool IgesFile::WriteDirectorySection() {
    dCounter_ = 0;
    char data[kDataColumns];
    for (const IgesEntity& e : entities_) {
        const std::int32_t first[] = {e.entityType,      e.parameterPointer, e.structure,
                                      e.lineFontPattern, e.level,            e.view,
                                      e.transformationMatrix, e.labelDisplay};
        for (std::size_t i = 0; i < std::size(first); ++i) FormatField(data + 8 * i, 8, first[i]);
        const std::int32_t status[] = {e.blankStatus, e.subordinateSwitch, e.entityUse, e.hierarchy};
        for (std::size_t i = 0; i < std::size(status); ++i) FormatField(data + 64 + 2 * i, 2, status[i]);
        if (!WriteLine('D', ++dCounter_, std::string_view(data, kDataColumns))) return false;

        // The second record starts with the entity type again, which ParseDirectoryLine2 skips.
        const std::int32_t second[] = {e.entityType, e.lineWeight, e.colour,   e.parameterLineCount,
                                       e.form,       e.reserved1,  e.reserved2};
        for (std::size_t i = 0; i < std::size(second); ++i) FormatField(data + 8 * i, 8, second[i]);
        std::memset(data + 56, ' ', 8);
        // Labels longer than eight characters are cut, and shorter ones keep the blanks set just
        // before. The label starts at the left, unlike the numbers.
        std::memcpy(data + 56, e.label.data(), std::min<std::size_t>(e.label.size(), 8));
        FormatField(data + 64, 8, e.subscript);
        if (!WriteLine('D', ++dCounter_, std::string_view(data, kDataColumns))) return false;
    }
    return true;
}

bool IgesFile::WriteParameterSection() {
    pCounter_ = 0;
    char data[kDataColumns];
    for (const IgesParameterLine& line : parameterLines_) {
        const std::string_view text = line.text;
        std::size_t pos = 0;
        // The body runs before the test, so an empty line still gets its one record. A text of 130
        // characters gives records of 64, 64 and 2.
        do {
            const std::size_t count = std::min(kParameterColumns, text.size() - pos);
            // Also leaves column 65 blank, between the text and the directory pointer.
            std::memset(data, ' ', kDataColumns);
            std::memcpy(data, text.data() + pos, count);
            FormatField(data + 65, 7, line.directoryPointer);
            if (!WriteLine('P', ++pCounter_, std::string_view(data, kDataColumns))) return false;
            pos += count;
        } while (pos < text.size());
    }
    return true;
}

bool IgesFile::WriteTerminateSection() {
    char data[32];
    const char letters[] = {'S', 'G', 'D', 'P'};
    // Relies on the counters left by the sections written before, so this section must come last.
    const std::int32_t counts[] = {static_cast<std::int32_t>(startLines.size()), gCounter_, dCounter_, pCounter_};
    // Each count takes eight columns, a letter and seven digits: four D records give "D" followed
    // by six blanks and "4".
    for (std::size_t i = 0; i < 4; ++i) {
        data[8 * i] = letters[i];
        FormatField(data + 8 * i + 1, 7, counts[i]);
    }
    return WriteLine('T', 1, std::string_view(data, sizeof data));
}
