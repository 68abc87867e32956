// The control-program interpreter of one robot: it reads a program as
// whitespace-separated words, keeps the program's typed names (settings,
// variables, labels) across runs, and carries out one statement at a time.
// Every index a program names is checked, and a malformed program ends its
// run with a message, never with a crash.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

#include "control/ProgramObserver.h"
#include "control/ViewSpecification.h"
#include "document/ToolWindowHooks.h"
#include "foundation/FloatArray.h"
#include "foundation/Transform.h"
#include "platform/Archive.h"
#include "platform/Host.h"

class CKovDoc;
class Robot;
class ModelViewTarget;

// What a name stands for, as LookupKind reports it.
enum SymbolKind : int {
    kSymbolUndefined = 0,
    kSymbolFloat = 1,
    kSymbolInt = 2,
    kSymbolJointSet = 4,
    kSymbolTransform = 5,
    kSymbolLabel = 6,
    kSymbolState = 7,
    kSymbolView = 8,
    kSymbolPeripheralSet = 9,
    kSymbolFloatSetting = 10,
    kSymbolIntSetting = 11,
    kSymbolTransformSetting = 12,
};

// A state names a joint set, a transform, a view (`ViewSpecification`) and a
// peripheral set, in that order; an empty name leaves that part alone.
using StateNames = std::array<std::string, 4>;

class Language : public platform::Serializable {
public:
    // The longest word the reader returns; a longer one is read as several
    // words of at most this many characters each.
    static constexpr std::size_t kMaxWordLength = 499;

    // ReadToken results.
    static constexpr int kWord = 0;
    static constexpr int kEndOfFile = 1;
    static constexpr int kNumber = 2;

    Language();
    explicit Language(Robot& owner);
    ~Language() override;
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Installs the factory through which every robot made from now on gets
    // its own interpreter. The program calls it once at start-up.
    static void Install();

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
    // Never written to a model file.
    void Serialize(platform::Archive& ar) override;

    // ---- the program text
    // Opens a program from its text (the whole file); reading starts at its beginning.
    void OpenProgramText(std::string text);
    // Reads the file into memory; false (nothing opened) when it cannot be read.
    bool OpenProgramFile(const std::string& path);
    bool HasProgram() const { return programOpen; }
    void CloseProgram();
    // Back to the beginning of the program.
    void Rewind();

    // ---- words and lines
    // The next word: kEndOfFile (the word is left as it was), kNumber when it
    // begins with a digit, '-' or '.', kWord otherwise.
    int ReadToken(std::string& word);
    // The rest of the current line: 0 when a line end was reached, 1 at the end of the file.
    int ReadLine(std::string& text);
    // The next ReadToken returns the last word again.
    void PushBack() { pushBack = 1; }

    // ---- names
    SymbolKind LookupKind(const std::string& name, void** address = nullptr) const;
    SymbolKind ResolveIntValue(const std::string& name, void** address);

    void DefineInt(const std::string& name, std::int32_t value);
    void DefineFloat(const std::string& name, float value);
    void DefineLabel(const std::string& name, std::int32_t offset);
    void DefineJointSet(const std::string& name, std::unique_ptr<FloatArray> set);
    void DefinePeripheralSet(const std::string& name, std::unique_ptr<FloatArray> set);
    void DefineTransform(const std::string& name, std::unique_ptr<Transform> transform);
    void DefineState(const std::string& name, std::unique_ptr<StateNames> state);
    void DefineView(const std::string& name, std::unique_ptr<ViewSpecification> view);

    // The value from that one table, or the "Undefined Variable" message and
    // the error flag (the out value is then left alone).
    bool GetInt(const std::string& name, std::int32_t& value);
    bool GetFloat(const std::string& name, float& value);
    bool GetLabel(const std::string& name, std::int32_t& offset);
    bool GetJointSet(const std::string& name, FloatArray& set);
    bool GetPeripheralSet(const std::string& name, FloatArray& set);
    bool GetTransform(const std::string& name, Transform& transform);
    bool GetState(const std::string& name, StateNames& state);
    bool GetView(const std::string& name, ViewSpecification& view);

    // The leading decimal number of the word; 0 when there is none.
    static std::int32_t ToInt(const std::string& word);
    static float ToFloat(const std::string& word);

    void ReportWrongType(const std::string& name, const std::string& typeName);
    void RegisterBuiltins();

    // Six numbers into the transform (position by "sPosSpec", then X-Y-Z fixed
    // angles in degrees): 0, or 1 after a syntax error (transform unchanged).
    int ParseTransform(Transform& transform);
    // Three angles, zoom, pan x, pan y, reference width and height: 0, or 1
    // after a syntax error.
    int ParseViewSpecification(ViewSpecification& view);

    // Sets the active model view from the program's view: angles and pan as
    // given, the zoom scaled by how much smaller the window is than the
    // reference size. Nothing is redrawn; without an active view nothing happens.
    void ApplyViewSpecification(const ViewSpecification& view);

    // ---- the run
    // The observer window of a run: the document keeps it in its slot and
    // destroys it when its contents go; the window then tells the run
    // (ObserverWindowClosed) before it goes.
    class ObserverWindow : public ToolWindow, public ProgramObserver {
    public:
        // Brings the window to the front.
        virtual void Activate() = 0;
    };
    // Makes the observer window of a run; the user interface installs it.
    // Without one a run shows nothing.
    static inline std::function<ObserverWindow*(Language&)> makeObserverWindow;

    // Runs one program file: the label pass, then the statements. When the
    // document already has a run in progress, only brings its window to the
    // front. The spawn step is posted once the run has ended.
    void RunFile(const std::string& path);
    // The document destroyed the run's window under the running program:
    // the run ends after the statement in progress and touches neither the
    // window nor the robot and its document any more.
    void ObserverWindowClosed();
    // The label pass: records every label; 0 after an invalid label, else 1.
    int ScanLabels();
    // The statement loop over the open program; closes it at the end.
    void RunLoop();
    // Reads the statement's remaining words and carries it out; a failure
    // sets the error flag after its message.
    void ExecuteStatement(const std::string& keyword);
    // The statement key words, in the order they are tried (labels and
    // comments, which are recognised by their form, are not among them).
    static std::vector<std::string> StatementKeywords();

    void ShowMessage(const std::string& text);
    void UpdateProgress();
    void PauseForObserver();
    // The progress shown for the characters consumed so far, in percent plus one.
    int ProgressPosition() const;

    // Carries the state to n steps × "sInterpScale" (at least one) from the
    // current pose; the stop flag ends it early.
    void InterpolateToState(const StateNames& state, int n);

    // ---- fields
    Robot* robot = nullptr;
    ProgramObserver* observer = nullptr;  // the run's window, not owned; none between runs
    // The model view that has the focus, or null; unset when there is no user interface.
    std::function<ModelViewTarget*()> activeModelView;
    // The same for every interpreter that has no view of its own set; the
    // user interface installs it.
    static inline std::function<ModelViewTarget*()> defaultActiveModelView;
    // The view the program's view statements move: this interpreter's own,
    // else the installed default, else none.
    ModelViewTarget* ActiveModelView() const;
    // The runs in progress in the whole program (a run may start inside
    // another one's message pump); the spawn step waits until none is left.
    static int ActiveRunCount() { return activeRuns; }
    std::uint8_t pauseRequest = 0;
    std::int32_t charactersConsumed = 0;
    std::int32_t charactersInProgram = 0;
    std::uint8_t errorFlag = 0;
    std::uint8_t pushBack = 0;
    std::string lastWord;

    std::int32_t sPosSpec = 1;
    std::int32_t sOriSpec = 10;
    Transform sBase;
    std::int32_t cJoint = 0;
    std::int32_t cCartesian = 1;
    std::int32_t cCylindric = 2;
    std::int32_t cSpheric = 3;
    std::int32_t cQuaternion = 10;
    std::int32_t cAngleAxis = 11;
    std::int32_t sMarkMode = 0;
    std::int32_t sChangeView = 1;
    float sInterpScale = 1.0f;

private:
    template <class T>
    using OwnedTable = std::unordered_map<std::string, std::unique_ptr<T>>;
    template <class T>
    using SettingTable = std::unordered_map<std::string, T*>;

    struct StatementRow;
    static const StatementRow kStatements[];

    // Looks the name up in the table; the "Undefined Variable" box when it is missing.
    template <class T>
    const T* Find(const OwnedTable<T>& table, const std::string& name, const char* prefix);
    void Error(const std::string& text, const std::string& caption, platform::Icon icon);
    // The next word, or an empty word at the end of the program.
    int Next(std::string& word);
    // Continues reading at a file offset the label pass recorded.
    void JumpTo(std::int32_t offset);
    bool AtEnd() const { return position >= program.size(); }

    // Statements.
    void DoPause(const std::string& word);
    void DoNote(const std::string& word);
    void DoLabel(const std::string& word);
    void DoJump(const std::string& word);
    void DoInt(const std::string& word);
    void DoFloat(const std::string& word);
    void DoIncr(const std::string& word);
    void DoJoints(const std::string& word);
    void DoPeripherals(const std::string& word);
    void DoTrans(const std::string& word);
    void DoView(const std::string& word);
    void DoState(const std::string& word);
    void DoPrint(const std::string& word);
    void DoIf(const std::string& word);
    void DoComment(const std::string& word);
    void DoUnrecognized(const std::string& word);
    // "joints" and "peripherals" share the reading of a value list.
    void ReadValueSet(bool peripherals);

    void DoSpawn(const std::string& word);

    void DoJog(const std::string& word);
    void DoJmove(const std::string& word);
    void DoPath(const std::string& word);
    void DoWarp(const std::string& word);
    void DoInterp(const std::string& word);
    void DoMode(const std::string& word);
    void DoSlaveMode(const std::string& word);
    void DoVal(const std::string& word);
    void DoWait(const std::string& word);
    void DoRelay(const std::string& word);
    void DoTransmitPeripheral(const std::string& word);
    void DoSerial(const std::string& word);

    void DoAttach(const std::string& word);
    void DoViewGroup(const std::string& word);
    void DoShow(const std::string& word);
    void DoSetGroupTrans(const std::string& word);
    void DoGetGroupTrans(const std::string& word);
    void DoGetGroupTransWorld(const std::string& word);
    // The group's relative or world pose into a transform variable or setting.
    void CopyGroupTransform(bool world);
    void DoFade(const std::string& word);
    void DoMark(const std::string& word);

    // The robot's document, or null.
    CKovDoc* Document() const;
    // The window of the run in progress, which this interpreter made.
    ObserverWindow* runWindow = nullptr;
    static inline int activeRuns = 0;

    std::string program;
    std::size_t position = 0;
    bool programOpen = false;

    SettingTable<std::int32_t> intSettings;
    SettingTable<float> floatSettings;
    SettingTable<Transform> transformSettings;
    OwnedTable<std::int32_t> ints;
    OwnedTable<float> floats;
    OwnedTable<FloatArray> jointSets;
    OwnedTable<FloatArray> peripheralSets;
    OwnedTable<Transform> transforms;
    OwnedTable<StateNames> states;
    OwnedTable<ViewSpecification> views;
    OwnedTable<std::int32_t> labels;
};
