// The working part of the "Extrinsic Calibration" window: its fields, the
// calibration data it reads, and the fit that moves the robot base (or a
// selected group carrying the measuring device) until the tool positions
// the robot model predicts for the measured joint sets agree with the
// measured ones, by a coordinate pattern search on the sum of squared
// position errors. The window shows the fields and the result list and
// forwards its buttons here. While a fit runs (it pumps messages) the
// buttons that would end the window or start another fit are refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

class CKovDoc;
class Robot;

class CalibrationFit {
public:
    static constexpr int kMaxJoints = 12;
    static constexpr int kMinPoints = 3;
    static constexpr int kMoveCount = 12;
    static constexpr std::int32_t kMoveRobotBase = 0;
    static constexpr std::int32_t kMoveSelectedGroup = 1;
    // The most iterations of one fit.
    static constexpr std::int32_t kMaxIterations = 1000000;
    static constexpr const char* kSettingsText =
        "The Fail Gain must lie between 0 and 1 and the stopping perturbation must be above 0.";
    // The Browse file dialog.
    static constexpr const char* kFileExtension = "txt";
    static constexpr const char* kInitialName = "*.txt";
    static constexpr const char* kFileFilter = "Data File (*.txt) | *.txt | All Files (*.*) | *.* ||";

    // Works on the document's robot; Init is the window's opening.
    explicit CalibrationFit(CKovDoc& doc);
    CalibrationFit(const CalibrationFit&) = delete;
    CalibrationFit& operator=(const CalibrationFit&) = delete;

    // T0 := the robot base's world pose, T3 := T0, T2 := T1.
    void Init();

    // Reads the data file into the measured points and relative tool poses:
    // 1, or 0 after the box naming the failure. Words that are not numbers
    // leave no points at all.
    int ReadData();
    // The sum of squared errors of the current fit; with list set the result
    // list is rebuilt with every point's error and the sum.
    float Evaluate(bool list);
    // Pre-multiplies the fitted pose (T1 in group mode, else T0) by move k
    // (0 to 11) of the given step, then rebuilds its rotation exactly.
    void ApplyMove(int k, float step);
    // The fit (button "Calculate"), once the window has read its fields:
    // false when it did not run (a box says why, or a fit is already running).
    bool Calculate();
    // The group of the last group-mode fit is put at the world pose T (written
    // as its pose relative to its parent).
    void ApplyGroupPose(const Transform& pose);
    // "Apply Results" and "Cancel": put the fit or the starting pose on the
    // model; false (nothing done, the window stays) while a fit runs.
    bool OnApplyResults();
    bool OnCancelRestore();
    void DeletePoints();

    bool IsRunning() const { return running_; }
    int PointCount() const { return static_cast<int>(measuredPoints.size()); }

    // ---- the window's fields
    std::string dataFile;
    float stoppingPerturbation = 1e-6f;
    float translationPerturbation = 1.0f;
    float rotationPerturbation = 1.0f;  // degrees
    float failGain = 0.8f;
    std::int32_t updateGraphics = 0;
    std::uint32_t iterationsBeforeUpdate = 100;
    std::int32_t mode = kMoveRobotBase;
    std::int32_t iterationCount = 0;

    // ---- the fit
    Transform fittedBase;            // T0
    Transform measuringFrame;        // T1: measured points into the world (the group's world pose in group mode)
    Transform startMeasuringFrame;   // T2
    std::int32_t group = 0;          // group of the last group-mode fit, 0 before any
    Transform startBase;             // T3
    std::vector<Vector> measuredPoints;
    std::vector<Transform> relativeToolPoses;  // tool relative to the base, per point
    // The lines of the result list, in order.
    std::vector<std::string> resultList;
    // Called after the result list was rebuilt, for the window to show it.
    std::function<void()> onList;

private:
    // The pose relative to group g's parent that puts g at the world pose.
    Transform RelativeToParent(int g, const Transform& worldPose) const;
    // The robot base at the world pose, whatever its parent's pose.
    void SetBaseWorld(const Transform& worldPose);
    // Puts the current fit on the model (group pose or robot base).
    void ApplyFit(const Transform& base, const Transform& frame);
    static void Message(const std::string& text);

    CKovDoc& doc_;
    Robot& robot_;
    bool running_ = false;
};
