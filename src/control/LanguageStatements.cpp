// The statement dispatch of the interpreter and the statements that declare,
// assign and print values, branch, and structure the program text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/Language.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "robot/Robot.h"

namespace {

// How a row of the statement table recognizes the word that opens a statement. Label and Comment
// look only at how the word begins, so their rows carry an empty keyword.
enum class Match {
    Exact,    // the word itself
    Label,    // a word of more than two characters beginning with '['
    Comment,  // a word beginning with "//"
};

bool Matches(Match match, const char* keyword, const std::string& word) {
    switch (match) {
        case Match::Exact: return word == keyword;
        // "[a]" has three characters and is a label; "[]" and "[a" have only two, match no row and
        // end in DoUnrecognized.
        case Match::Label: return word.size() > 2 && word[0] == '[';
        // Compares at most the first two characters, so "//text" matches while a lone "/" does
        // not, and an empty word is simply unequal.
        case Match::Comment: return word.compare(0, 2, "//") == 0;
    }
    return false;
}

}  // namespace

// Pairs a test with the member function that carries the statement out. The function is handed the
// matched word; the handlers defined here ignore it and read their own arguments from the program
// text that follows.
struct Language::StatementRow {
    Match match;
    const char* keyword;
    void (Language::*run)(const std::string& word);
};

// Tried in this order; the first row that matches carries the statement out.
const Language::StatementRow Language::kStatements[] = {
    {Match::Exact, "pause", &Language::DoPause},
    {Match::Exact, "note", &Language::DoNote},
    {Match::Label, "", &Language::DoLabel},
    {Match::Exact, "jump", &Language::DoJump},
    {Match::Exact, "int", &Language::DoInt},
    {Match::Exact, "float", &Language::DoFloat},
    {Match::Exact, "incr", &Language::DoIncr},
    {Match::Exact, "joints", &Language::DoJoints},
    {Match::Exact, "peripherals", &Language::DoPeripherals},
    {Match::Exact, "trans", &Language::DoTrans},
    {Match::Exact, "view", &Language::DoView},
    {Match::Exact, "state", &Language::DoState},
    {Match::Exact, "print", &Language::DoPrint},
    {Match::Exact, "if", &Language::DoIf},
    {Match::Exact, "spawn", &Language::DoSpawn},
    {Match::Exact, "jog", &Language::DoJog},
    {Match::Exact, "jmove", &Language::DoJmove},
    {Match::Exact, "path", &Language::DoPath},
    {Match::Exact, "warp", &Language::DoWarp},
    {Match::Exact, "interp", &Language::DoInterp},
    {Match::Exact, "mode", &Language::DoMode},
    {Match::Exact, "slave_mode", &Language::DoSlaveMode},
    {Match::Exact, "val", &Language::DoVal},
    {Match::Exact, "wait", &Language::DoWait},
    {Match::Exact, "relay", &Language::DoRelay},
    {Match::Exact, "transmitperip", &Language::DoTransmitPeripheral},
    {Match::Exact, "serial", &Language::DoSerial},
    {Match::Exact, "attach", &Language::DoAttach},
    {Match::Exact, "viewgroup", &Language::DoViewGroup},
    {Match::Exact, "show", &Language::DoShow},
    {Match::Exact, "setgrouptrans", &Language::DoSetGroupTrans},
    {Match::Exact, "getgrouptrans", &Language::DoGetGroupTrans},
    {Match::Exact, "getgrouptransw", &Language::DoGetGroupTransWorld},
    {Match::Exact, "fade", &Language::DoFade},
    {Match::Exact, "mark", &Language::DoMark},
    {Match::Comment, "", &Language::DoComment},
};

// The words come from the dispatch table itself, so a new Exact row shows up here without further
// work. Labels and comments have no fixed spelling and are left out.
std::vector<std::string> Language::StatementKeywords() {
    std::vector<std::string> words;
    for (const StatementRow& row : kStatements) {
        if (row.match == Match::Exact) words.emplace_back(row.keyword);
    }
    return words;
}

// Expects the reading position to stand just behind the keyword, because the handler fetches its
// arguments from there.
void Language::ExecuteStatement(const std::string& keyword) {
    for (const StatementRow& row : kStatements) {
        if (Matches(row.match, row.keyword, keyword)) {
            (this->*row.run)(keyword);
            // One word runs one statement: the search must stop here, since the handler may
            // already have moved the reading position by a jump.
            return;
        }
    }
    DoUnrecognized(keyword);
}

// ================================================================ text and structure

void Language::DoPause(const std::string&) {
    // The rest of the line is the message; it is shown before the wait so that the user can read
    // it while the program stands still.
    std::string text;
    ReadLine(text);
    ShowMessage(text);
    PauseForObserver();
}

void Language::DoNote(const std::string&) {
    std::string text;
    ReadLine(text);
    ShowMessage(text);
}

// Running over a label does nothing, since it only marks a place for "jump" and "if". It still
// needs its row in the table, or each label would be reported as an unrecognized command.
void Language::DoLabel(const std::string&) {}

void Language::DoComment(const std::string&) {
    while (!AtEnd() && program[position] != '\n' && program[position] != '\r') ++position;
}

void Language::DoJump(const std::string&) {
    std::string label;
    Next(label);
    std::int32_t offset = 0;
    // When the label is not found the position stays behind it, and no jump is made.
    if (GetLabel(label, offset)) JumpTo(offset);
}

void Language::DoIf(const std::string&) {
    std::string name, op, value, label;
    // All four words are read before anything is tested, so each early return leaves the position
    // behind the whole statement. For "if n < 5 [top]", n = 3 jumps to [top], while n = 5 goes on
    // with the statement that follows.
    Next(name);
    Next(op);
    Next(value);
    Next(label);
    std::int32_t current = 0;
    if (!GetInt(name, current)) return;
    const std::int32_t v = ToInt(value);
    std::int32_t offset = 0;
    // The label is looked up before the comparison, so a failing lookup ends the statement whether
    // or not the condition holds.
    if (!GetLabel(label, offset)) return;
    if ((op == "=" && current == v) || (op == "<" && current < v) || (op == ">" && current > v)) JumpTo(offset);
}

void Language::DoUnrecognized(const std::string& word) {
    const platform::Answer answer = platform::GetHost().MessageBox(
        "Unrecognized command: '" + word + "'", "Program Error", platform::Buttons::OkCancel, platform::Icon::Question);
    // Ok passes over the word and lets the run go on; any other answer raises the error flag.
    if (answer != platform::Answer::Ok) errorFlag = 1;
}

// ================================================================ scalar variables

void Language::DoInt(const std::string&) {
    std::string name, value;
    Next(name);
    std::int32_t v = 0;
    // The value is either a literal number or the name of another integer. After "int a 5", the
    // statement "int b a" gives b the number 5, and later changes of a do not reach b.
    if (Next(value) == kNumber) {
        v = ToInt(value);
    } else {
        void* address = nullptr;
        const SymbolKind kind = ResolveIntValue(value, &address);
        if (kind == kSymbolUndefined) return;
        // Guards the cast below: only these two kinds have an address that may be read as a 32-bit
        // integer.
        if (kind != kSymbolInt && kind != kSymbolIntSetting) {
            ReportWrongType(value, "Integer");
            errorFlag = 1;
            return;
        }
        v = *static_cast<const std::int32_t*>(address);
    }
    void* address = nullptr;
    switch (LookupKind(name, &address)) {
        // A setting is written in place through its address, so whatever uses that variable sees
        // the new value; ordinary variables go through DefineInt, which serves both a first
        // definition and a new value.
        case kSymbolIntSetting: *static_cast<std::int32_t*>(address) = v; break;
        case kSymbolUndefined:
        case kSymbolInt: DefineInt(name, v); break;
        default:
            Error(name + ":  Variable already defined\nother than int.", "Variable Definition", platform::Icon::Error);
    }
}

void Language::DoFloat(const std::string&) {
    std::string name, value;
    Next(name);
    void* address = nullptr;
    // The name's kind is settled before the value is read. The value word goes straight to
    // ToFloat, with no lookup of another variable as in DoInt.
    switch (LookupKind(name, &address)) {
        case kSymbolFloatSetting:
            Next(value);
            *static_cast<float*>(address) = ToFloat(value);
            break;
        case kSymbolUndefined:
        case kSymbolFloat:
            Next(value);
            DefineFloat(name, ToFloat(value));
            break;
        default:
            Error(name + ":  Variable already defined\nother than float.", "Variable Definition",
                  platform::Icon::Error);
    }
}

// Adds a signed amount to an integer that must already exist. The sum is formed in 64 bits and
// then narrowed: 2147483647 plus 1 gives 2147483648, which is stored as -2147483648.
void Language::DoIncr(const std::string&) {
    std::string name, delta;
    Next(name);
    std::int32_t current = 0;
    if (!GetInt(name, current)) return;
    Next(delta);
    // Wraps around as 32-bit arithmetic does, without overflowing.
    DefineInt(name, static_cast<std::int32_t>(std::int64_t(current) + ToInt(delta)));
}

// ================================================================ value sets

void Language::ReadValueSet(bool peripherals) {
    std::string name;
    Next(name);
    const SymbolKind kind = LookupKind(name);
    // A name may be given a new set of its own kind, but a joint set never replaces a peripheral
    // set or the other way round.
    const SymbolKind own = peripherals ? kSymbolPeripheralSet : kSymbolJointSet;
    if (kind != kSymbolUndefined && kind != own) {
        if (peripherals)
            Error(name + ":  Variable already defined\nother than peripherals.", "Variable Definition",
                  platform::Icon::Error);
        return;
    }
    // Owned here until it is handed to the matching Define call, so the early return for an empty
    // set also frees it.
    auto set = std::make_unique<FloatArray>();
    std::string word;
    // The first word picks the source: CURRENT takes the live values, anything else starts a list
    // of numbers.
    const int first = Next(word);
    if (word == "CURRENT") {
        if (peripherals) {
            // Without a robot, or with a document of another class, the pointer is null and the
            // set stays empty, which the size check below then reports.
            if (auto* doc = robot != nullptr ? dynamic_cast<CKovDoc*>(robot->document) : nullptr)
                doc->GetPeripheralValues(*set);
        } else if (robot != nullptr) {
            robot->GetCurrentJoints(*set);
        }
    } else if (first != kEndOfFile) {
        // Puts the first word back so that the loop handles it like the others. In "joints j1 10
        // 20 jmove" the loop takes 10 and 20, then meets "jmove" and returns it to be run as the
        // next statement.
        PushBack();
        while (true) {
            const int code = Next(word);
            if (code != kNumber) {
                // At the end of the file no word was read, so there is nothing to put back.
                if (code != kEndOfFile) PushBack();
                break;
            }
            set->SetAtGrow(set->GetSize(), ToFloat(word));
        }
    }
    // Catches each way of ending up without values: no number after the name, the end of the file,
    // or no source for CURRENT.
    if (set->GetSize() == 0) {
        Error(peripherals ? "Empty Peripheral Value Set!" : "Empty Joint Value Set!", "Syntax Error",
              platform::Icon::Warning);
        return;
    }
    if (peripherals)
        DefinePeripheralSet(name, std::move(set));
    else
        DefineJointSet(name, std::move(set));
}

void Language::DoJoints(const std::string&) { ReadValueSet(false); }

void Language::DoPeripherals(const std::string&) { ReadValueSet(true); }

// ================================================================ transforms, views and states

void Language::DoTrans(const std::string&) {
    std::string name;
    Next(name);
    void* address = nullptr;
    switch (LookupKind(name, &address)) {
        case kSymbolUndefined:
        case kSymbolTransform: {
            // Parsed into a fresh object, so that a transform already defined under this name is
            // not replaced when the parse fails.
            auto transform = std::make_unique<Transform>();
            if (ParseTransform(*transform) != 0)
                errorFlag = 1;
            else
                DefineTransform(name, std::move(transform));
            break;
        }
        case kSymbolTransformSetting: {
            // Unlike an ordinary transform, a setting is parsed straight into the live variable.
            Transform* setting = static_cast<Transform*>(address);
            // The robot is told of a new base explicitly, because changing sBase alone makes no
            // call to it; the other transform settings need no such step here.
            if (ParseTransform(*setting) != 0)
                errorFlag = 1;
            else if (setting == &sBase && robot != nullptr)
                robot->SetBaseTransform(sBase);
            break;
        }
        default:
            Error(name + ":  Variable already defined\nother than transform.", "Variable Definition",
                  platform::Icon::Error);
    }
}

void Language::DoView(const std::string&) {
    std::string name;
    Next(name);
    // Handed over to DefineView only after a successful parse; otherwise it is freed on return and
    // the error flag is raised.
    auto view = std::make_unique<ViewSpecification>();
    if (ParseViewSpecification(*view) != 0)
        errorFlag = 1;
    else
        DefineView(name, std::move(view));
}

void Language::DoState(const std::string&) {
    struct Part {
        SymbolKind kind;
        const char* complaint;
    };
    // The index ties three things together: the argument's place in the statement, the kind it
    // must have and its slot in StateNames. Reordering the rows changes the meaning of stored
    // states.
    static const Part parts[4] = {
        {kSymbolJointSet, ": is not a joint set.\nState definitions must begin with a joint set."},
        {kSymbolTransform, ": is not a transform.\nArgument 2 of a state definition must be a transform."},
        {kSymbolView, ": is not a view specification.\nArgument 3 of a state definition must be a view specification."},
        {kSymbolPeripheralSet,
         ": is not a peripheral value set.\nArgument 4 of a state definition must be a peripheral specification."},
    };
    std::string name;
    Next(name);
    auto state = std::make_unique<StateNames>();
    for (int i = 0; i < 4; ++i) {
        std::string word;
        Next(word);
        // An asterisk leaves the part out and its slot as constructed: "state s1 j1 * v1 *" fills
        // slots 0 and 2 only.
        if (word == "*") continue;
        // The named part must already exist with the right kind when the state is defined. The
        // state then keeps the name, not the value behind it.
        if (LookupKind(word) != parts[i].kind) {
            platform::GetHost().MessageBox(word + parts[i].complaint, platform::kAppTitle, platform::Buttons::Ok,
                                           platform::Icon::None);
            errorFlag = 1;
            // Drops the partly filled state, so nothing is defined under the name.
            return;
        }
        (*state)[std::size_t(i)] = word;
    }
    DefineState(name, std::move(state));
}

// ================================================================ printing

void Language::DoPrint(const std::string&) {
    std::string name;
    Next(name);
    void* address = nullptr;
    // The kind decides how the untyped address may be read below; each case casts to the type that
    // belongs to its kind.
    const SymbolKind kind = LookupKind(name, &address);
    if (kind == kSymbolUndefined) {
        Error(name + ", Variable not Defined!", "Syntax Error", platform::Icon::Error);
        return;
    }
    std::string text = name + " = ";
    switch (kind) {
        case kSymbolInt:
        case kSymbolIntSetting: text += platform::Format("%d", *static_cast<const std::int32_t*>(address)); break;
        case kSymbolFloat:
        case kSymbolFloatSetting: text += platform::Format("%f", double(*static_cast<const float*>(address))); break;
        case kSymbolJointSet: {
            const FloatArray& set = *static_cast<const FloatArray*>(address);
            for (int i = 0; i < set.GetSize(); ++i) text += platform::Format("%f   ", double(set[i]));
            break;
        }
        case kSymbolTransform:
        case kSymbolTransformSetting: {
            const Transform& t = *static_cast<const Transform*>(address);
            Vector p, r;
            t.GetPosition(p);
            t.GetFixedAngles(r);
            // Assigns rather than appends: a transform takes several lines and replaces the "name
            // = " start used by the other kinds.
            text = name + platform::Format(":\nPos = %f  %f  %f\nRot = %f  %f  %f\n", double(p.x), double(p.y),
                                           double(p.z), double(r.x), double(r.y), double(r.z));
            break;
        }
        default: break;
    }
    platform::GetHost().MessageBox(text, "Output", platform::Buttons::Ok, platform::Icon::None);
}
