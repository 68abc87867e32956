/*
 * Holds the program text and the named variables of a robot control language and runs its
 * programs. ScanLabels goes through the opened text once to record the labels and count
 * characters; RunLoop then reads it word by word, passes each statement word to ExecuteStatement
 * and closes the program at the end. ReadToken and ReadLine share position, lastWord and pushBack,
 * so a word put back goes to whichever reads next. Lookups and parsers report trouble in a message
 * box, and a set errorFlag ends the run after the current statement.
 */
#include "control/Language.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "control/ModelViewTarget.h"
#include "control/ProgramObserver.h"
#include "foundation/PumpMessages.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"
#include "robot/Robot.h"

ARMIVO_REGISTER_CLASS(Language, "Language", 0)

namespace {

// Unlike isspace, this does not depend on the locale and accepts negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Adds without passing the largest count: a program that jumps back for a
// long time keeps reading words.
std::int32_t SaturatingAdd(std::int32_t a, std::size_t b) {
    // The size is capped before the cast, so the 64-bit sum cannot overflow: 2147483640 plus 20
    // gives 2147483647.
    const std::int64_t sum = std::int64_t(a) + std::int64_t(std::min<std::size_t>(b, INT32_MAX));
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

}  // namespace

Language::Language() = default;

Language::Language(Robot& owner) : robot(&owner) {}

Language::~Language() = default;

// Each robot passed to the factory gets an interpreter of its own. The interpreter keeps the
// robot's address, so it must not be used after the robot is gone.
void Language::Install() {
    Robot::interpreterFactory = [](Robot& robot) { return std::make_shared<Language>(robot); };
}

void Language::Serialize(platform::Archive&) {}

// ================================================================ program text

void Language::OpenProgramText(std::string text) {
    // Offsets are kept in 32 bits; a longer text is read up to that size.
    if (text.size() > std::size_t(INT32_MAX)) text.resize(std::size_t(INT32_MAX));
    // The 32-bit limit above is what lets ScanLabels store a position as a label offset without
    // loss.
    program = std::move(text);
    position = 0;
    programOpen = true;
}

bool Language::OpenProgramFile(const std::string& path) {
    // Binary mode keeps the bytes as they are in the file; ReadLine deals with the different line
    // endings itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // Inserting an empty file's buffer sets the fail bit of text, not of in, so an empty file
    // opens as an empty program.
    text << in.rdbuf();
    if (in.bad()) return false;
    OpenProgramText(text.str());
    return true;
}

void Language::CloseProgram() {
    program.clear();
    program.shrink_to_fit();
    position = 0;
    programOpen = false;
}

// Only the reading position changes; variables, labels and charactersConsumed are kept.
void Language::Rewind() { position = 0; }

// Clamps the offset to the program: -5 becomes 0, and 900 in a text of 200 characters becomes 200.
// Labels hold the offset just behind their closing bracket, so reading goes on with the word after
// the label.
void Language::JumpTo(std::int32_t offset) {
    // A label keeps the offset of the file it was found in; in a shorter
    // program it lands at the end, which ends the run.
    position = std::min<std::size_t>(std::size_t(std::max<std::int32_t>(offset, 0)), program.size());
}

// ================================================================ words and lines

int Language::ReadToken(std::string& word) {
    if (pushBack != 0) {
        pushBack = 0;
        word = lastWord;
    } else {
        while (!AtEnd() && IsBlank(program[position])) ++position;
        if (AtEnd()) return kEndOfFile;
        const std::size_t start = position;
        while (!AtEnd() && !IsBlank(program[position]) && position - start < kMaxWordLength) ++position;
        // A run of characters longer than kMaxWordLength is cut there, and its rest comes back as
        // the next word.
        word.assign(program, start, position - start);
        lastWord = word;
    }
    charactersConsumed = SaturatingAdd(charactersConsumed, word.size());
    const char first = word.empty() ? '\0' : word[0];
    // The first character alone decides: "-5", ".5", "3abc" and even "-" count as numbers, while
    // "+5" is a word.
    return (first >= '0' && first <= '9') || first == '-' || first == '.' ? kNumber : kWord;
}

// Reads on to the end of the line, beginning with a word put back if there is one. Returns 0 when
// a line ending was found and 1 when the program ended first; with 1 the text may still hold a
// last line that has no line break.
int Language::ReadLine(std::string& text) {
    if (pushBack != 0) {
        pushBack = 0;
        text = lastWord;
    } else {
        text.clear();
    }
    while (true) {
        if (AtEnd()) {
            lastWord = text;
            return 1;
        }
        const char c = program[position++];
        if (c == '\n') return 0;
        if (c == '\r') {
            // CR LF is one ending; without this step the LF would read as an extra empty line.
            if (!AtEnd() && program[position] == '\n') ++position;
            return 0;
        }
        text.push_back(c);
        // lastWord grows with the text, so putting back after a non-empty line returns the whole
        // line as one word.
        lastWord = text;
    }
}

// ReadToken leaves the word untouched at the end of the program. Clearing it first gives callers
// an empty word there, which ToInt turns into 0.
int Language::Next(std::string& word) {
    word.clear();
    return ReadToken(word);
}

// ================================================================ names

SymbolKind Language::LookupKind(const std::string& name, void** address) const {
    // The tables are searched in a fixed order and the first hit wins, so a setting hides a
    // variable or label of the same name. The address is untyped: callers must cast it by the
    // returned kind. For an unknown name it is set to null.
    void* found = nullptr;
    SymbolKind kind = kSymbolUndefined;
    auto setting = [&](const auto& table, SymbolKind k) {
        if (kind != kSymbolUndefined) return;
        auto it = table.find(name);
        if (it != table.end()) {
            kind = k;
            found = it->second;
        }
    };
    auto owned = [&](const auto& table, SymbolKind k) {
        if (kind != kSymbolUndefined) return;
        auto it = table.find(name);
        if (it != table.end()) {
            kind = k;
            found = it->second.get();
        }
    };
    setting(intSettings, kSymbolIntSetting);
    setting(floatSettings, kSymbolFloatSetting);
    setting(transformSettings, kSymbolTransformSetting);
    owned(labels, kSymbolLabel);
    owned(ints, kSymbolInt);
    owned(jointSets, kSymbolJointSet);
    owned(peripheralSets, kSymbolPeripheralSet);
    owned(floats, kSymbolFloat);
    owned(transforms, kSymbolTransform);
    owned(states, kSymbolState);
    owned(views, kSymbolView);
    if (address != nullptr) *address = found;
    return kind;
}

// Any known kind passes, not just integers; only an unknown name is an error. The caller must
// check the kind before using the address.
SymbolKind Language::ResolveIntValue(const std::string& name, void** address) {
    const SymbolKind kind = LookupKind(name, address);
    if (kind == kSymbolUndefined) {
        platform::GetHost().MessageBox("Undefined Variable in the right-hand side of an assignment!\nName: " + name,
                                       platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Error);
        errorFlag = 1;
    }
    return kind;
}

namespace {

// An existing value is overwritten in place, so an address handed out by LookupKind stays good
// when the variable is assigned again.
template <class T, class V>
void SetOrAdd(std::unordered_map<std::string, std::unique_ptr<T>>& table, const std::string& name, V value) {
    auto& slot = table[name];
    if (slot)
        *slot = value;
    else
        slot = std::make_unique<T>(value);
}

// The old object is freed, so an address LookupKind gave for this name must not be used
// afterwards. A null object leaves the old value in place.
template <class T>
void Replace(std::unordered_map<std::string, std::unique_ptr<T>>& table, const std::string& name,
             std::unique_ptr<T> object) {
    if (object) table[name] = std::move(object);
}

}  // namespace

void Language::DefineInt(const std::string& name, std::int32_t value) { SetOrAdd(ints, name, value); }
void Language::DefineFloat(const std::string& name, float value) { SetOrAdd(floats, name, value); }
void Language::DefineLabel(const std::string& name, std::int32_t offset) { SetOrAdd(labels, name, offset); }

void Language::DefineJointSet(const std::string& name, std::unique_ptr<FloatArray> set) {
    Replace(jointSets, name, std::move(set));
}
void Language::DefinePeripheralSet(const std::string& name, std::unique_ptr<FloatArray> set) {
    Replace(peripheralSets, name, std::move(set));
}
void Language::DefineTransform(const std::string& name, std::unique_ptr<Transform> transform) {
    Replace(transforms, name, std::move(transform));
}
void Language::DefineState(const std::string& name, std::unique_ptr<StateNames> state) {
    Replace(states, name, std::move(state));
}
void Language::DefineView(const std::string& name, std::unique_ptr<ViewSpecification> view) {
    Replace(views, name, std::move(view));
}

// Searches the one table it is given, so a name defined only as a float is reported as undefined
// when asked for as an int. The message also sets errorFlag, which stops the run.
template <class T>
const T* Language::Find(const OwnedTable<T>& table, const std::string& name, const char* prefix) {
    auto it = table.find(name);
    if (it != table.end()) return it->second.get();
    platform::GetHost().MessageBox(prefix + name, "Undefined Variable", platform::Buttons::Ok,
                                   platform::Icon::Warning);
    errorFlag = 1;
    return nullptr;
}

namespace {

template <class T>
bool CopyOut(const T* found, T& out) {
    // On failure out keeps its former value.
    if (found == nullptr) return false;
    out = *found;
    return true;
}

}  // namespace

bool Language::GetInt(const std::string& name, std::int32_t& value) { return CopyOut(Find(ints, name, "int: "), value); }
bool Language::GetFloat(const std::string& name, float& value) {
    return CopyOut(Find(floats, name, "float: "), value);
}
bool Language::GetLabel(const std::string& name, std::int32_t& offset) {
    return CopyOut(Find(labels, name, "Label: "), offset);
}
bool Language::GetJointSet(const std::string& name, FloatArray& set) {
    return CopyOut(Find(jointSets, name, "joints: "), set);
}
bool Language::GetPeripheralSet(const std::string& name, FloatArray& set) {
    return CopyOut(Find(peripheralSets, name, "peripheral: "), set);
}
bool Language::GetTransform(const std::string& name, Transform& transform) {
    const Transform* found = Find(transforms, name, "transform: ");
    if (found == nullptr) return false;
    transform.CopyFrom(*found);
    return true;
}
bool Language::GetState(const std::string& name, StateNames& state) {
    return CopyOut(Find(states, name, "state: "), state);
}
bool Language::GetView(const std::string& name, ViewSpecification& view) {
    return CopyOut(Find(views, name, "state: "), view);
}

// ================================================================ numbers

std::int32_t Language::ToInt(const std::string& word) {
    // Reading stops at the first character that is no digit: "12abc" gives 12, "3.7" gives 3 and
    // "abc" gives 0.
    std::size_t i = 0;
    while (i < word.size() && IsBlank(word[i])) ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    // Digits beyond the range of an int give its nearest end.
    std::int64_t magnitude = 0;
    // Capping at each digit keeps the product far inside 64 bits. The cap is one above the largest
    // int so that "-2147483648" comes out exactly; "99999999999" ends as 2147483647.
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (word[i] - '0'), std::int64_t(INT32_MAX) + 1);
    const std::int64_t value = negative ? -magnitude : std::min<std::int64_t>(magnitude, INT32_MAX);
    return static_cast<std::int32_t>(value);
}

float Language::ToFloat(const std::string& word) {
    std::size_t i = 0;
    while (i < word.size() && IsBlank(word[i])) ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    // A sign is taken once, and only before the digits.
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) return 0.0f;
    double value = 0.0;
    const char* begin = word.data() + i;
    // from_chars ignores the locale and reads the longest valid start, so "2.5mm" gives 2.5. It
    // refuses a plus but takes a minus itself, which is why the sign is handled by hand and a
    // second one turned away: "--5" would otherwise give 5.
    const auto result = std::from_chars(begin, word.data() + word.size(), value, std::chars_format::general);
    if (result.ec != std::errc()) return 0.0f;
    // Infinities, NaNs and values past the float range never enter the model.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return 0.0f;
    return static_cast<float>(negative ? -value : value);
}

// ================================================================ messages and built-in names

void Language::ReportWrongType(const std::string& name, const std::string& typeName) {
    // Unlike Error, this leaves errorFlag alone; a caller that wants the run to stop must set it.
    platform::GetHost().MessageBox("Expecting type '" + typeName + "'\nread variable '" + name + "'",
                                   "Wrong Variable Type", platform::Buttons::Ok, platform::Icon::Error);
}

void Language::Error(const std::string& text, const std::string& caption, platform::Icon icon) {
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok, icon);
    errorFlag = 1;
}

// The tables receive addresses of fields in the robot and in this object, so both must stay alive
// and in place while names are looked up. Without a robot, the names that point into it are not
// registered.
void Language::RegisterBuiltins() {
    if (robot != nullptr) {
        intSettings["sPosInt"] = &robot->positionInterpolation;
        intSettings["sOriInt"] = &robot->orientationInterpolation;
        floatSettings["sViaSpacing"] = &robot->trajectory.cartesianSpacing;
        floatSettings["sViaVelocity"] = &robot->trajectory.cartesianVelocity;
        transformSettings["sWorking"] = &robot->workingFrame;
    }
    intSettings["sPosSpec"] = &sPosSpec;
    intSettings["sOriSpec"] = &sOriSpec;
    intSettings["sMarkMode"] = &sMarkMode;
    intSettings["sChangeView"] = &sChangeView;
    floatSettings["sInterpScale"] = &sInterpScale;
    transformSettings["sBase"] = &sBase;

    struct Constant {
        const char* name;
        std::int32_t* field;
        std::int32_t value;
    };
    const Constant constants[] = {
        {"cJoint", &cJoint, 0},           {"cCartesian", &cCartesian, 1},   {"cCylindric", &cCylindric, 2},
        {"cSpheric", &cSpheric, 3},       {"cQuaternion", &cQuaternion, 10}, {"cAngleAxis", &cAngleAxis, 11},
    };
    // The constants are int settings like the others, reached by address; each call writes their
    // values afresh.
    for (const Constant& c : constants) {
        *c.field = c.value;
        intSettings[c.name] = c.field;
    }
    // These defaults equal cCartesian (1) and cQuaternion (10).
    sPosSpec = 1;
    sOriSpec = 10;
    // A word put back before this call must not turn up as the first word read after it.
    pushBack = 0;
    errorFlag = 0;
}

// ================================================================ value parsers

namespace {

// Reads count number words into values; false at the first word that is none
// (the end of the program counts as one).
bool ReadNumbers(Language& language, float* values, int count) {
    // After a failure the earlier values are already written and the offending word has been
    // consumed, so callers read into a scratch array.
    for (int i = 0; i < count; ++i) {
        std::string word;
        if (language.ReadToken(word) != Language::kNumber) return false;
        values[i] = Language::ToFloat(word);
    }
    return true;
}

}  // namespace

int Language::ParseTransform(Transform& transform) {
    float v[6] = {};
    if (!ReadNumbers(*this, v, 6)) {
        platform::GetHost().MessageBox("Need 6 numbers for a transform!", "Syntax Error", platform::Buttons::Ok,
                                       platform::Icon::Warning);
        // The transform is unchanged and errorFlag is not set; the return value is the caller's
        // only sign of failure.
        return 1;
    }
    Vector position(v[0], v[1], v[2]);
    if (sPosSpec == 2 || sPosSpec == 3) {
        // A scratch transform turns cylindrical (2) or spherical (3) coordinates into a Cartesian
        // position: it is set in one form and read back in the other. With other values of
        // sPosSpec the three numbers are used as they stand.
        Transform form;
        if (sPosSpec == 2)
            form.SetCylindrical(position);
        else
            form.SetSpherical(position);
        form.GetPosition(position);
    }
    transform.SetPosition(position);
    transform.SetFixedAngles(Vector(v[3], v[4], v[5]));
    return 0;
}

int Language::ParseViewSpecification(ViewSpecification& view) {
    float v[6] = {};
    if (!ReadNumbers(*this, v, 6)) {
        platform::GetHost().MessageBox("View Specification Syntax Error.", "Syntax Error", platform::Buttons::Ok,
                                       platform::Icon::Warning);
        return 1;
    }
    view.angles = Vector(v[0], v[1], v[2]);
    view.zoom = v[3];
    view.pan = Vector2D(v[4], v[5]);
    std::string word;
    // The reference size is read leniently: at the end of the program both numbers become 0, and
    // ApplyViewSpecification then leaves the zoom alone.
    Next(word);
    view.referenceWidth = ToInt(word);
    Next(word);
    view.referenceHeight = ToInt(word);
    return 0;
}

void Language::ApplyViewSpecification(const ViewSpecification& view) {
    // With no model view to act on, the call does nothing, and the program can run on.
    ModelViewTarget* target = activeModelView ? activeModelView() : nullptr;
    if (target == nullptr) return;
    target->SetViewAngles(view.angles);
    target->SetPan(view.pan);
    // A view without a reference size has no zoom to scale: the
    // view keeps its own rather than taking an infinite one.
    if (view.referenceWidth <= 0 || view.referenceHeight <= 0) return;
    int width = 0;
    int height = 0;
    target->GetClientSize(width, height);
    // The smaller ratio makes the reference area fit both ways: for a reference of 800 by 600 and
    // a client area of 400 by 600 it is 0.5, so a stored zoom of 2 becomes 1.
    const double scale = std::min(double(width) / double(view.referenceWidth),
                                  double(height) / double(view.referenceHeight));
    const double zoom = scale * double(view.zoom);
    // Converting a double beyond the float range is undefined, so such a zoom is dropped before
    // the cast.
    if (std::isfinite(zoom) && std::fabs(zoom) <= double(FLT_MAX)) target->SetZoom(static_cast<float>(zoom));
}

// ================================================================ the run

int Language::ScanLabels() {
    // Reads from the current position to the end and leaves it there, so the program must be
    // rewound before it is run. Returns 0 at the first malformed label, otherwise 1.
    charactersConsumed = 0;
    std::string word;
    while (ReadToken(word) != kEndOfFile) {
        if (word.empty() || word[0] != '[') continue;
        // Words split at blanks, so "[my label]" arrives as "[my" and fails here.
        if (word.size() < 2 || word.back() != ']') {
            platform::GetHost().MessageBox(
                platform::Format("Invalid label '%s'.\nLabels must have no spaces and must be bracked:\nExample:  "
                                 "[my_label]",
                                 word.c_str()),
                platform::kAppTitle, platform::Buttons::Ok, platform::Icon::None);
            return 0;
        }
        // "[start]" is stored as "start". If a label occurs twice, the later one wins.
        DefineLabel(word.substr(1, word.size() - 2), static_cast<std::int32_t>(position));
    }
    // The total counts word characters without blanks, just as ReadToken does during the run, so
    // the two can be compared for the progress.
    charactersInProgram = charactersConsumed;
    return 1;
}

void Language::RunLoop() {
    errorFlag = 0;
    // A stop request left from before must not end this run at its first statement.
    platform::StopFlag::Clear();
    std::string word;
    while (ReadToken(word) != kEndOfFile) {
        ExecuteStatement(word);
        if (errorFlag != 0) break;
        // Handling pending messages keeps the windows alive during a run. The stop and pause tests
        // come after it, so a request made while messages are handled takes effect before the next
        // statement.
        PumpMessages();
        if (platform::StopFlag::IsSet()) break;
        if (pauseRequest != 0) PauseForObserver();
        UpdateProgress();
    }
    // Reached by the normal end and by each break, so the program must be opened again before
    // another run.
    CloseProgram();
}

int Language::ProgressPosition() const {
    // An empty program counts as one character to avoid dividing by zero. With 50 of 200
    // characters read the result is 26; at 200 it would be 101 and is clamped to 100, as it is
    // when backward jumps push the count past the total.
    const double total = charactersInProgram > 0 ? double(charactersInProgram) : 1.0;
    const double position = double(charactersConsumed) / total * 100.0 + 1.0;
    return static_cast<int>(std::clamp(position, 0.0, 100.0));
}

void Language::ShowMessage(const std::string& text) {
    // Without an observer the text is dropped.
    if (observer != nullptr) observer->AddLine(text);
}

void Language::UpdateProgress() {
    if (observer != nullptr) observer->SetProgress(ProgressPosition());
}

// With an observer the waiting is left to it, and pauseRequest is not touched here. Without one
// nobody could end the pause, so the request is cancelled and the run goes on.
void Language::PauseForObserver() {
    if (observer != nullptr)
        observer->WaitForResume();
    else
        pauseRequest = 0;
}
