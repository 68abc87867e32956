/*
 * Fits the pose of the robot base, or of a selected group, so that tool positions predicted from
 * joint values land on measured points. ReadData turns the file into point pairs, Calculate
 * repeatedly tries small moves through ApplyMove and scores them with Evaluate, and the best pose
 * collects in fittedBase or measuringFrame. The model itself changes only when a pose is put on
 * it: now and then during the fit, or afterwards through OnApplyResults or OnCancelRestore. The
 * running mark makes these entry points refuse calls that arrive while messages are pumped.
 */
#include "motion_tools/CalibrationFit.h"

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "foundation/PumpMessages.h"
#include "motion_tools/TextTokens.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"

namespace {

// Clears the running mark however the fit ends.
class RunningScope {
public:
    explicit RunningScope(bool& running) : running_(running) { running_ = true; }
    ~RunningScope() { running_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& running_;
};

}  // namespace

CalibrationFit::CalibrationFit(CKovDoc& doc) : doc_(doc), robot_(doc.robot) {}

void CalibrationFit::Message(const std::string& text) { platform::GetHost().MessageBox(text); }

void CalibrationFit::Init() {
    fittedBase = robot_.GetBaseWorld();
    startBase = fittedBase;
    startMeasuringFrame = measuringFrame;
}

void CalibrationFit::DeletePoints() {
    measuredPoints.clear();
    relativeToolPoses.clear();
}

// The file gives the joint count first, then for each point that many joint values followed by x,
// y and z. A result of 1 does not promise points: a file that ends after the count also gives 1,
// so Calculate checks PointCount itself.
int CalibrationFit::ReadData() {
    using Result = TextTokens::Result;
    DeletePoints();
    TextTokens tokens;
    if (!tokens.Open(dataFile)) {
        Message("Could not open Calibration data file!");
        return 0;
    }
    int n = 0;
    if (tokens.NextInt(n) != Result::Ok || n < 1 || n > kMaxJoints) {
        Message("Invalid Number of Joints!\n");
        return 0;
    }
    tokens.SkipLine();

    // Each tool pose is stored relative to the base, as inverse(base) * worldFromTool. Evaluate
    // can then try another base with a single product per point, without running the kinematics
    // again, and moving the real base during a fit does not upset the stored data.
    Transform baseInverse;
    robot_.GetBaseWorld().Inverse(baseInverse);
    for (;;) {
        FloatArray joints;
        joints.SetSize(n);
        Result r = Result::Ok;
        for (int i = 0; i < n && r == Result::Ok; ++i) r = tokens.NextFloat(joints[i]);
        if (r == Result::Ok) {
            tokens.SkipLine();
            float xyz[3] = {};
            for (int i = 0; i < 3 && r == Result::Ok; ++i) r = tokens.NextFloat(xyz[i]);
            if (r == Result::Ok) {
                tokens.SkipLine();
                Transform worldFromTool;
                robot_.ForwardKinematicsAt(joints, worldFromTool);
                Transform relative;
                relative.Product(baseInverse, worldFromTool);
                measuredPoints.emplace_back(xyz[0], xyz[1], xyz[2]);
                relativeToolPoses.push_back(relative);
                continue;
            }
        }
        // The end of the file ends the list and drops an incomplete point; a
        // word that is not a number ends it the same way, so no point is
        // made from values that were never read.
        return 1;
    }
}

// For each point the error is the predicted tool position minus the measured point carried into
// the world by measuringFrame. The squared lengths are summed, so two points that are off by 1 and
// 2 give 5; without points the sum is 0.
float CalibrationFit::Evaluate(bool list) {
    if (list) resultList.clear();
    float sum = 0.0f;
    for (std::size_t i = 0; i < measuredPoints.size(); ++i) {
        Transform predictedPose;
        predictedPose.Product(fittedBase, relativeToolPoses[i]);
        Vector error;
        predictedPose.GetPosition(error);
        Vector measured;
        measuringFrame.TransformPoint(measuredPoints[i], measured);
        error.Subtract(measured);
        const float e = error.Length();
        if (list) {
            resultList.push_back(platform::Format("Point %d   Error (%f, %f, %f)  Magnitude %f", static_cast<int>(i),
                                                  static_cast<double>(error.x), static_cast<double>(error.y),
                                                  static_cast<double>(error.z), static_cast<double>(e)));
        }
        sum += e * e;
    }
    if (list) {
        resultList.push_back(platform::Format(" After %d interations,   Sum of square of errors = %f", iterationCount,
                                              static_cast<double>(sum)));
        if (onList) onList();
    }
    return sum;
}

// Moves 0 to 2 shift along +x, +y, +z and 3 to 5 along the negative axes; 6 to 8 and 9 to 11 do
// the same with rotations. For example, k = 4 with step 0.8 and a translation perturbation of 1
// gives y = -0.8. Any other k changes nothing.
void CalibrationFit::ApplyMove(int k, float step) {
    Transform move;
    if (k >= 0 && k < 6) {
        const float amount = (k < 3 ? step : -step) * translationPerturbation;
        Vector t;
        (k % 3 == 0 ? t.x : k % 3 == 1 ? t.y : t.z) = amount;
        move.SetPosition(t);
    } else if (k >= 6 && k < kMoveCount) {
        const float amount = (k < 9 ? step : -step) * rotationPerturbation;
        Vector angles;
        (k % 3 == 0 ? angles.x : k % 3 == 1 ? angles.y : angles.z) = amount;
        move.SetFixedAngles(angles);
    } else {
        return;
    }
    Transform& fitted = mode == kMoveSelectedGroup ? measuringFrame : fittedBase;
    // The move multiplies from the left, so it acts along the world axes. A rotation turns the
    // pose about the world origin and therefore shifts its position too, unless it sits there.
    fitted.Product(move, fitted);
    // Accepted moves build on one another, so rounding would slowly skew the rotation without
    // this.
    fitted.Orthonormalize();
}

// Computes inverse(parent world) * worldPose. A group that is 0 or out of range, or whose parent
// is itself or out of range, has no parent to be relative to, and the world pose is returned
// unchanged.
Transform CalibrationFit::RelativeToParent(int g, const Transform& worldPose) const {
    if (g <= 0 || g >= doc_.GroupCount()) return worldPose;
    const int parent = doc_.GetGroup(g).parent;
    if (parent == g || parent < 0 || parent >= doc_.GroupCount()) return worldPose;
    Transform parentInverse;
    doc_.GetGroup(parent).worldTransform.Inverse(parentInverse);
    Transform relative;
    relative.Product(parentInverse, worldPose);
    return relative;
}

void CalibrationFit::SetBaseWorld(const Transform& worldPose) {
    robot_.SetBaseTransform(RelativeToParent(robot_.baseGroup, worldPose));
}

void CalibrationFit::ApplyGroupPose(const Transform& pose) {
    if (group <= 0 || group >= doc_.GroupCount()) return;
    Group& g = doc_.GetGroup(group);
    g.relativeTransform = RelativeToParent(group, pose);
    g.changed = 1;
    doc_.ResolveGroupTable();
    doc_.Redraw();
}

void CalibrationFit::ApplyFit(const Transform& base, const Transform& frame) {
    if (mode == kMoveSelectedGroup) ApplyGroupPose(frame);
    else SetBaseWorld(base);
}

bool CalibrationFit::Calculate() {
    if (running_) return false;
    // A gain outside (0, 1) or a stopping step that is not positive would
    // never let the step fall below the stopping value.
    if (!(failGain > 0.0f && failGain < 1.0f) || !(stoppingPerturbation > 0.0f)) {
        // The tests are written as negated comparisons so that a NaN gain or stopping step ends up
        // here as well.
        Message(kSettingsText);
        return false;
    }
    // Cleared before the mode is looked at, so after a base fit or a refused selection
    // ApplyGroupPose finds no group to move.
    group = 0;
    if (mode == kMoveSelectedGroup) {
        const int k = doc_.selectedObject;
        const int g = k >= 0 && k < static_cast<int>(doc_.objects.size())
                          ? doc_.objects[static_cast<std::size_t>(k)]->parentGroup
                          : 0;
        if (g <= 0 || g >= doc_.GroupCount()) {
            Message("You must select a group before using this calibration mode!");
            return false;
        }
        group = g;
        // In group mode the search starts from where the group stands now. In base mode
        // measuringFrame keeps its value and only serves to carry the measured points into the
        // world.
        measuringFrame = doc_.GetGroup(g).worldTransform;
    }
    if (ReadData() == 0) return false;
    if (PointCount() < kMinPoints) {
        Message("You must have at least 3 calibration points!");
        return false;
    }

    RunningScope scope(running_);
    // A stop left over from an earlier fit would otherwise end this one after its first iteration.
    platform::StopFlag::Clear();
    fittedBase = robot_.GetBaseWorld();
    startBase = fittedBase;
    startMeasuringFrame = measuringFrame;
    // A common factor on both perturbations: it starts at full size, shrinks when no move helps,
    // and is not enlarged again within a fit.
    float step = 1.0f;
    iterationCount = 0;
    std::uint32_t sinceListing = 0;
    for (;;) {
        ++iterationCount;
        ++sinceListing;
        const Transform base = fittedBase;
        const Transform frame = measuringFrame;
        float best = 0.0f;
        // With the default of 100 the list and the model are refreshed at iterations 101, 202 and
        // so on; with 0, at every iteration.
        if (sinceListing > iterationsBeforeUpdate) {
            best = Evaluate(true);
            ApplyFit(fittedBase, measuringFrame);
            sinceListing = 0;
        } else {
            best = Evaluate(false);
        }
        int bestMove = -1;
        for (int k = 0; k < kMoveCount; ++k) {
            ApplyMove(k, step);
            const float e = Evaluate(false);
            // The strict comparison makes a tie, or an error that is NaN, count as no improvement,
            // so the search cannot wander between equally good poses.
            if (e < best) {
                best = e;
                bestMove = k;
            }
            // Both poses go back after each trial, so all twelve moves are judged from the same
            // start and rounding from rejected moves does not build up.
            fittedBase = base;
            measuringFrame = frame;
        }
        if (bestMove < 0) {
            // A gain that does not shrink the step (or a stopping step it never
            // falls below) would keep the window busy for ever: the fit ends
            // once the step stops getting smaller.
            const float shrunk = step * failGain;
            // With the defaults 0.8 and 1e-6, 61 failed rounds bring the step to about 1.23e-6;
            // the 62nd would take it to about 0.98e-6, so the fit ends there.
            if (!(shrunk < step) || !(shrunk >= stoppingPerturbation)) break;
            step = shrunk;
        } else {
            // The trial loop restored the starting pose, so the winning move has to be made once
            // more.
            ApplyMove(bestMove, step);
        }
        PumpMessages();
        // "Stop!" ends the fit; so does the iteration cap, should the
        // search keep finding improvements too small to matter.
        if (platform::StopFlag::IsSet() || iterationCount >= kMaxIterations) {
            // Lists the final errors but does not put the final pose on the model; that waits for
            // OnApplyResults.
            Evaluate(true);
            return true;
        }
    }
    Evaluate(true);
    Message("Optimal.");
    return true;
}

bool CalibrationFit::OnApplyResults() {
    if (running_) return false;
    if (mode == kMoveSelectedGroup) {
        ApplyGroupPose(measuringFrame);
    } else {
        SetBaseWorld(fittedBase);
    }
    return true;
}

// Needed even when the results were not applied, because the periodic updates in Calculate may
// already have moved the base or the group.
bool CalibrationFit::OnCancelRestore() {
    if (running_) return false;
    if (mode == kMoveSelectedGroup) {
        ApplyGroupPose(startMeasuringFrame);
    } else {
        SetBaseWorld(startBase);
    }
    return true;
}
