// The working part of a Sequence Control window: its fields, its sequence
// and the player that moves its model's robot from step to step by
// joint-space interpolation, one redrawn pose at a time. The window shows
// the fields and forwards its buttons here. A run pumps messages between
// poses, ends on the pause request or the global stop flag, and is refused
// while another motion of the same robot runs; a run whose steps were edited
// meanwhile ends instead of working on steps that changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "motion_tools/Sequence.h"
#include "motion_tools/SequenceStep.h"

class CKovDoc;

class SequencePlayer {
public:
    static constexpr int kMaxStepNumber = 10000;
    static constexpr const char* kErrorCaption = "Teach Sequence Error";
    static constexpr const char* kEmptyRunText = "Sequence is empty.\nNothing to run.";
    static constexpr const char* kEmptyDeleteText = "Sequence is empty.\nNo Steps to Delete.";
    // A file that could not be read (missing or damaged) or written.
    static constexpr const char* kReadErrorText = "Could not read the sequence file!";
    static constexpr const char* kWriteErrorText = "Could not write the sequence file!";
    // A step whose joint values are not finite numbers moves nothing.
    static constexpr const char* kNotFiniteText = "A step holds a joint value that is not a finite number.\nNothing moved.";
    // The file dialogs of Save, Load, Append and Insert.
    static constexpr const char* kFileExtension = "seq";
    static constexpr const char* kFileFilter = "Sequence Files (*.seq) | *.seq | All Files (*.*) | (*.*)||";

    // ---- the window's fields
    std::int32_t stepNumber = 0;
    float joints[6] = {};
    float speed = 0.0f;
    std::int32_t command = -1;
    std::uint8_t pauseRequest = 0;
    Sequence sequence;
    SequenceStep resumePose;
    std::uint8_t resumed = 0;
    std::int32_t direction = 1;
    std::int32_t targetStep = 0;

    // The model the window was opened for (not owned); the window clears it
    // when that model closes. Without one nothing moves and nothing is recorded.
    CKovDoc* document = nullptr;

    // Called whenever the fields changed and should be shown.
    std::function<void()> onShow;

    // Sets the robot's first joints from the step's values (no limit test),
    // updates, marks the document modified and redraws it.
    void MoveToStep(const SequenceStep& step);
    // The current step's first six values, speed and command into the fields.
    void ShowStep();
    // 0 when the target was reached, 1 when paused or stopped on the way.
    int Interpolate(const SequenceStep& from, const SequenceStep& to);
    void Run(int index, int runDirection);

    // ---- buttons
    void OnRun() { Run(0, +1); }
    void OnPause() { pauseRequest = 1; }
    void OnForward() { Run(stepNumber, +1); }
    void OnBackward() { Run(stepNumber, -1); }
    void OnResume();
    // The file commands take the path the file dialog chose; false, after
    // the box saying so, when the file could not be written or read (then
    // nothing changed).
    bool OnSave(const std::string& path);
    bool OnLoad(const std::string& path);
    bool OnAppend(const std::string& path);
    bool OnInsertFile(const std::string& path);
    void OnNew();
    void OnInsertAfter();
    void OnInsertBefore();
    void OnUpdateCurrent();
    void OnDelete();
    // The spin button moved by delta: below 0 the next step, above 0 the previous one.
    void OnSpinStep(int delta);
    // Enter, once the window has read its fields within their ranges.
    void OnOK();
    // Esc or the close box: the steps are dropped.
    void OnCancel();

private:
    // The run itself, without the refusal of nested motion.
    void DoRun(int index, int runDirection);
    // True (after a status text) when the model's robot is moving.
    bool RefuseNestedMotion() const;
    // A new step from the robot's current joints, or false without a model.
    bool CurrentPose(SequenceStep& step) const;
    // The step number held within the list (the list is not empty).
    void ClampStepNumber();
    // Reads the file at index; status text "<verb><n> motion steps.".
    bool ReadFileAt(const std::string& path, int index, const char* verb);
    // Every change of the steps; a run or a pause made before it is void.
    void StepsChanged();
    SequenceStep& Current() { return *sequence.steps[static_cast<std::size_t>(stepNumber)]; }

    std::uint64_t edits_ = 0;
    bool pauseValid_ = false;
};
