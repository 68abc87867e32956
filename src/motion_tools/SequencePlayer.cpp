/*
 * Edits a list of taught steps and plays it on the robot. Run guards against a second motion and
 * hands over to DoRun, which walks the list in either direction and lets Interpolate move the
 * robot between neighbouring steps. Interpolate pumps messages, so button handlers can run in the
 * middle of a move. The code therefore works on copies of the steps and compares the edit counter
 * after each move. A pause saves the pose reached and the target index, from which OnResume
 * finishes the move and continues the run. Handlers that change the steps call StepsChanged before
 * showing the result.
 */
#include "motion_tools/SequencePlayer.h"

#include <algorithm>
#include <cmath>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "foundation/PumpMessages.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"

namespace {

void ShowStatus(const std::string& text) { platform::GetHost().SetStatusText(text); }

void ShowError(const char* text) {
    platform::GetHost().MessageBox(text, SequencePlayer::kErrorCaption, platform::Buttons::Ok,
                                   platform::Icon::Information);
}

// Marks the model's robot as moving for as long as it lives.
class MotionScope {
public:
    // The flag sits on the robot, not on the player, so another window on the same model sees it
    // too. The destructor clears it on every return path of a run.
    explicit MotionScope(CKovDoc* doc) : doc_(doc) {
        if (doc_ != nullptr) doc_->robot.motionRunning = 1;
    }
    ~MotionScope() {
        if (doc_ != nullptr) doc_->robot.motionRunning = 0;
    }
    // A copy would clear the flag at its own end while the first scope was still moving the robot.
    MotionScope(const MotionScope&) = delete;
    MotionScope& operator=(const MotionScope&) = delete;

private:
    CKovDoc* doc_;
};

}  // namespace

void SequencePlayer::MoveToStep(const SequenceStep& step) {
    CKovDoc* doc = document;
    if (doc == nullptr) return;
    const int count = std::min(std::clamp(step.valueCount, 0, SequenceStep::kMaxValues), doc->robot.LinkCount());
    // The values are checked in a loop of their own before any link is set, so a bad value in a
    // later joint cannot leave the robot half moved.
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(step.values[i])) {
            ShowError(kNotFiniteText);
            return;
        }
    }
    for (int i = 0; i < count; ++i) doc->robot.links[static_cast<std::size_t>(i)]->SetUserValue(step.values[i]);
    doc->UpdateRobot();
    doc->SetModifiedFlag();
    doc->Redraw();
}

void SequencePlayer::ShowStep() {
    if (sequence.Count() == 0) return;
    ClampStepNumber();
    const SequenceStep& step = Current();
    for (int i = 0; i < 6; ++i) joints[i] = step.values[i];
    // This field is also the speed Interpolate uses. As a run shows each step on arrival, the move
    // from step 2 to step 3 runs at step 2's speed.
    speed = step.speed;
    command = step.command;
    if (onShow) onShow();
}

int SequencePlayer::Interpolate(const SequenceStep& from, const SequenceStep& to) {
    const int n = std::clamp(from.valueCount, 0, SequenceStep::kMaxValues);
    // Cleared for each move, so a pause pressed while nothing was moving does not stop the next
    // one.
    pauseRequest = 0;
    // The poses are worked out in double, so steps far apart make no
    // overflow on the way; a target that is no finite joint value is refused.
    for (int i = 0; i < std::clamp(to.valueCount, 0, SequenceStep::kMaxValues); ++i) {
        if (!std::isfinite(to.values[i])) {
            ShowError(kNotFiniteText);
            return 1;
        }
    }
    double d[SequenceStep::kMaxValues] = {};
    double m = 0.0;
    for (int i = 0; i < n; ++i) {
        d[i] = double(to.values[i]) - double(from.values[i]);
        // The targets were checked above, so this catches a start value that is not finite.
        if (!std::isfinite(d[i])) {
            ShowError(kNotFiniteText);
            return 1;
        }
        // The joint with the farthest to go sets the number of poses. It advances by v per pose
        // and the others in proportion, so they arrive together.
        m = std::max(m, std::fabs(d[i]));
    }
    const double v = speed;
    // A speed that is not positive would never get anywhere: straight to the target.
    if (v > 0.0) {
        // Starting from the first step means that a pause before the first pose still resumes from
        // a valid place.
        SequenceStep pose = from;
        // A pose is shown only while the next one stays short of the end, so
        // the last stretch is between one and two speeds long.
        for (double k = 1.0; (k + 1.0) * v < m; k += 1.0) {
            PumpMessages();
            if (pauseRequest != 0 || platform::StopFlag::IsSet()) {
                // The last pose shown is saved, so a resumed move starts where this one stopped.
                resumePose = pose;
                resumePose.speed = from.speed;
                resumePose.command = from.command;
                resumePose.valueCount = from.valueCount;
                pauseValid_ = true;
                return 1;
            }
            // With m = 10 and v = 3, poses are shown at 0.3 and 0.6 of the way. For k = 3 the test
            // 12 < 10 fails, and the last 4 units are covered by the move to the target.
            const double fraction = k * v / m;
            for (int i = 0; i < n; ++i) pose.values[i] = static_cast<float>(double(from.values[i]) + fraction * d[i]);
            MoveToStep(pose);
        }
    }
    // The target is set from its own values instead of a computed fraction, so no rounding is left
    // at the end of a move.
    MoveToStep(to);
    return 0;
}

// Needed because the messages pumped during a move can deliver another press of a run button.
bool SequencePlayer::RefuseNestedMotion() const {
    const CKovDoc* doc = document;
    if (doc == nullptr || doc->robot.motionRunning == 0) return false;
    ShowStatus("Another motion is still running.");
    return true;
}

void SequencePlayer::Run(int index, int runDirection) {
    if (sequence.Count() == 0) {
        ShowError(kEmptyRunText);
        return;
    }
    if (RefuseNestedMotion()) return;
    MotionScope scope(document);
    DoRun(index, runDirection);
}

void SequencePlayer::DoRun(int index, int runDirection) {
    if (sequence.Count() == 0) {
        ShowError(kEmptyRunText);
        return;
    }
    // A stop flag left over from before would end this run at its first pose.
    platform::StopFlag::Clear();
    direction = runDirection;
    index = std::clamp(index, 0, sequence.Count() - 1);
    // After a resume the robot already stands at this step, so the jump to it is skipped once.
    if (resumed == 0) MoveToStep(*sequence.steps[static_cast<std::size_t>(index)]);
    resumed = 0;
    stepNumber = index;
    ShowStep();

    const std::uint64_t edits = edits_;
    for (int i = index + direction; i >= 0 && i < sequence.Count(); i += direction) {
        // Recorded before the move starts, because OnResume needs the target of a move that was
        // interrupted.
        targetStep = i;
        // Copies: the steps may be edited while the move pumps messages.
        const SequenceStep from = *sequence.steps[static_cast<std::size_t>(i - direction)];
        const SequenceStep to = *sequence.steps[static_cast<std::size_t>(i)];
        if (Interpolate(from, to) != 0) return;
        // After an edit, i may name another step or none, so this test must come before the list
        // or the step number is used again.
        if (edits != edits_) return;
        stepNumber = i;
        ShowStep();
    }
}

void SequencePlayer::OnResume() {
    if (!pauseValid_ || targetStep < 0 || targetStep >= sequence.Count()) return;
    if (RefuseNestedMotion()) return;
    MotionScope scope(document);
    platform::StopFlag::Clear();
    const std::uint64_t edits = edits_;
    // A copy is needed because a second pause inside Interpolate overwrites resumePose. That pause
    // returns here with pauseValid_ still set, so the move can be resumed again.
    const SequenceStep from = resumePose;
    const SequenceStep to = *sequence.steps[static_cast<std::size_t>(targetStep)];
    if (Interpolate(from, to) != 0) return;
    pauseValid_ = false;
    if (edits != edits_) return;
    resumed = 1;
    // DoRun is called directly because the scope above has already marked the robot as moving, and
    // Run would refuse.
    DoRun(targetStep, direction);
}

// A run compares the counter with the value it noted at its start, and so notices edits made while
// messages were pumped.
void SequencePlayer::StepsChanged() {
    ++edits_;
    pauseValid_ = false;
}

// On an empty list the upper bound would be -1, below the lower one, which std::clamp does not
// allow. Callers test for an empty list first.
void SequencePlayer::ClampStepNumber() { stepNumber = std::clamp(stepNumber, 0, sequence.Count() - 1); }

bool SequencePlayer::CurrentPose(SequenceStep& step) const {
    const CKovDoc* doc = document;
    if (doc == nullptr) return false;
    // Starting from a fresh step gives speed and command their defaults; just the joint values
    // come from the robot.
    step = SequenceStep();
    step.valueCount = std::min(doc->robot.LinkCount(), SequenceStep::kMaxValues);
    for (int i = 0; i < step.valueCount; ++i) step.values[i] = doc->robot.links[static_cast<std::size_t>(i)]->GetUserValue();
    return true;
}

bool SequencePlayer::OnSave(const std::string& path) {
    const int written = sequence.ReadWrite(path, true, 0);
    if (written < 0) {
        ShowError(kWriteErrorText);
        return false;
    }
    ShowStatus("Saved " + std::to_string(written) + " motion steps.");
    return true;
}

bool SequencePlayer::ReadFileAt(const std::string& path, int index, const char* verb) {
    // Reading into a separate sequence keeps the current steps untouched if the file turns out to
    // be unreadable.
    Sequence read;
    const int count = read.ReadWrite(path, false, 0);
    if (count < 0) {
        ShowError(kReadErrorText);
        return false;
    }
    if (index < 0) sequence.DeleteAll();
    // Taken after DeleteAll, which would invalidate an earlier iterator. A load's index of -1
    // becomes 0, and inserting a file into an empty list turns 0 + 1 into 0 as well.
    const auto at = sequence.steps.begin() + std::clamp(index, 0, sequence.Count());
    sequence.steps.insert(at, std::make_move_iterator(read.steps.begin()), std::make_move_iterator(read.steps.end()));
    StepsChanged();
    ShowStatus(verb + std::to_string(count) + " motion steps.");
    stepNumber = 0;
    ShowStep();
    return true;
}

bool SequencePlayer::OnLoad(const std::string& path) { return ReadFileAt(path, -1, "Loaded "); }
bool SequencePlayer::OnAppend(const std::string& path) { return ReadFileAt(path, sequence.Count(), "Appended "); }
bool SequencePlayer::OnInsertFile(const std::string& path) { return ReadFileAt(path, stepNumber + 1, "Inserted "); }

void SequencePlayer::OnNew() {
    if (sequence.Count() == 0) {
        ShowError(kEmptyDeleteText);
        return;
    }
    sequence.DeleteAll();
    StepsChanged();
    stepNumber = 0;
    // The fields are reset by hand because ShowStep returns at once on an empty list.
    for (float& j : joints) j = 0.0f;
    speed = SequenceStep::kDefaultSpeed;
    command = -1;
    if (onShow) onShow();
}

void SequencePlayer::OnInsertAfter() {
    auto step = std::make_unique<SequenceStep>();
    if (!CurrentPose(*step)) return;
    int at = 0;
    if (sequence.Count() > 0) {
        ClampStepNumber();
        // With three steps and step 1 current, the new step goes in at index 2 and becomes the
        // current one.
        at = stepNumber + 1;
    }
    sequence.steps.insert(sequence.steps.begin() + at, std::move(step));
    StepsChanged();
    stepNumber = at;
    ShowStep();
    MoveToStep(Current());
    ShowStatus("Step inserted");
}

void SequencePlayer::OnInsertBefore() {
    auto step = std::make_unique<SequenceStep>();
    if (!CurrentPose(*step)) return;
    // The upper bound is the count itself, so an empty list gives position 0.
    const int at = std::clamp(stepNumber, 0, sequence.Count());
    sequence.steps.insert(sequence.steps.begin() + at, std::move(step));
    StepsChanged();
    stepNumber = at;
    ShowStep();
    MoveToStep(Current());
    ShowStatus("Step inserted");
}

void SequencePlayer::OnUpdateCurrent() {
    if (sequence.Count() == 0) return;
    SequenceStep pose;
    if (!CurrentPose(pose)) return;
    ClampStepNumber();
    SequenceStep& step = Current();
    // Just the joints the robot has are overwritten; the step keeps its speed, its command and any
    // further values.
    for (int i = 0; i < pose.valueCount; ++i) step.values[i] = pose.values[i];
    StepsChanged();
    ShowStep();
}

void SequencePlayer::OnDelete() {
    if (sequence.Count() == 0) {
        ShowError(kEmptyDeleteText);
        return;
    }
    ClampStepNumber();
    sequence.steps.erase(sequence.steps.begin() + stepNumber);
    StepsChanged();
    // The step before the deleted one becomes current: deleting step 3 shows step 2, and deleting
    // step 0 stays at 0.
    stepNumber = std::max(0, stepNumber - 1);
    if (sequence.Count() > 0) {
        ShowStep();
        MoveToStep(Current());
    }
    ShowStatus("Step deleted");
}

void SequencePlayer::OnSpinStep(int delta) {
    if (sequence.Count() == 0) return;
    ClampStepNumber();
    const int last = sequence.Count() - 1;
    // The number wraps at both ends. With three steps, a negative delta at step 2 goes to step 0,
    // and a positive one at step 0 goes to step 2.
    if (delta < 0) stepNumber = stepNumber == last ? 0 : stepNumber + 1;
    else if (delta > 0) stepNumber = stepNumber == 0 ? last : stepNumber - 1;
    ShowStep();
    MoveToStep(Current());
}

void SequencePlayer::OnOK() {
    if (sequence.Count() == 0) return;
    ClampStepNumber();
    SequenceStep& step = Current();
    // The window has six joint fields, so any values of the step beyond the sixth are kept.
    for (int i = 0; i < 6; ++i) step.values[i] = joints[i];
    step.speed = speed;
    step.command = command;
    StepsChanged();
    ShowStep();
    MoveToStep(Current());
}

void SequencePlayer::OnCancel() {
    sequence.DeleteAll();
    // A run still under way finishes its present move on its copies and then ends at the edit
    // check.
    StepsChanged();
}
