// The fields of the system-parameters sheet as one value, page by page, and
// the two ends of its run: filling it from the document, its robot, the
// calling view and the application around it, and applying it back when the
// user confirms. Filling and applying touch nothing else; what lies outside
// the document (the calling view, the main frame's bars, the application's
// automatic opening) is reached through SystemParametersTarget.
#pragma once

#include <array>
#include <cstdint>

#include "dialogs/PreferenceFields.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"

class CKovDoc;

struct SystemParameters {
    // The five rows of the Display page's angle columns.
    static constexpr int kPresetRows = 4;  // Top, Front, Side, Oblique
    static constexpr int kAngleRows = 5;   // ... and the view's current angles
    static constexpr int kAutoScaleOnRotation = 1;
    static constexpr int kAutoScaleWhenDirected = 2;

    // ---- Display
    std::array<float, kAngleRows> angleX{}, angleY{}, angleZ{};
    int graphicsMode = 0;       // the view's render mode, 0 to 4
    int whiteBackground = 0;
    int labelAxes = 0;
    int autoScale = kAutoScaleWhenDirected;
    float windowUsageFactor = 0.0f;
    int drawToolbar = 0, mainToolbar = 0, statusBar = 0;
    float fieldOfView = 0.0f;   // degrees
    double updatePeriod = 0.0;  // seconds
    int autoOpen = 0;

    // ---- Inverse Solver Parameters
    float iterationLimit = 0.0f;
    float damping = 0.0f;
    float positionTolerance = 0.0f;
    float lastIterations = 0.0f;  // shown only
    int lineSteps = 0;
    float lastPositionError = 0.0f, lastOrientationError = 0.0f;  // shown only
    float orientationTolerance = 0.0f;
    float repeatError = 0.0f;  // shown only
    float minPerturbation = 0.0f;
    int stopOnPosition = 0, stopOnOrientation = 0;
    float robustness = 0.0f;
    float stepDegrees = 0.0f, stepDistance = 0.0f;

    // ---- Trajectory Parameters
    float cartesianSpacing = 0.0f, cartesianVelocity = 0.0f;
    int minimalCount = 0;
    float timeSpacing = 0.0f;
    int expandTime = 0, compressTime = 0;
    int points = 0;
    int onlyViaPoints = 0;
    float timeScale = 0.0f;
    float perturbation = 0.0f;
    int searchSteps = 0;
    float maxMove = 0.0f;

    // ---- Motion
    int positionInterpolation = -1;  // 0 joint, 1 Cartesian, 2 cylindric, 3 spheric
    Transform workingFrame;

    // ---- Increments
    int facetIncrement = 0;
    float rotationIncrement = 0.0f, positionIncrement = 0.0f;

    // ---- Interference Checking (global options)
    int enableChecking = 0, abortPaths = 0, highlightFirst = 0, drawLines = 0;
};

// What the sheet shows of the calling view and of the application.
struct ViewSettings {
    std::uint8_t renderMode = 4;
    std::uint8_t labelAxes = 0;
    Vector currentAngles;
};
struct ShellSettings {
    int autoOpen = 0;
    bool mainToolBar = true, drawToolBar = false, statusBar = true;
};

// What confirming the sheet changes outside the document, in the order the
// apply step calls it.
class SystemParametersTarget {
public:
    virtual ~SystemParametersTarget() = default;
    // The calling view only.
    virtual void SetRenderMode(std::uint8_t mode) = 0;
    virtual void SetAutoOpen(int autoOpen) = 0;
    virtual void SetLabelAxes(std::uint8_t labelAxes) = 0;
    // Shows or hides the three bars at once.
    virtual void ShowBars(bool mainToolBar, bool drawToolBar, bool statusBar) = 0;
    virtual void RepaintView() = 0;
};

inline constexpr const char* kSystemParametersUpdatedText = "System parameters updated.";

SystemParameters FillSystemParameters(const CKovDoc& doc, const ViewSettings& view, const ShellSettings& shell);
// The sheet was confirmed: every field that is read back goes where it came
// from, the automatic opening into the profile ("Persist"/"AutoOpen"), then
// the status text, the main frame's timer takes the document's update period
// and every view of the document redraws.
void ApplySystemParameters(const SystemParameters& fields, CKovDoc& doc, SystemParametersTarget& target);

// ---- the edit fields of the pages, in exchange order, with their ranges
// The Display page: the angle columns row by row ("Top Rx" ... "Current Rz",
// the "Current" row shown only), then the window usage factor, the field of
// view and the update period.
NumberFields DisplayNumberFields(SystemParameters& fields);
NumberFields InverseSolverNumberFields(SystemParameters& fields);
NumberFields TrajectoryNumberFields(SystemParameters& fields);
NumberFields IncrementsNumberFields(SystemParameters& fields);

// The row names of the angle columns.
inline constexpr std::array<const char*, SystemParameters::kAngleRows> kAngleRowNames = {"Top", "Front", "Side",
                                                                                          "Oblique", "Current"};
// The entries of the Display page's "Graphics Mode" list, by render mode.
inline constexpr std::array<const char*, 5> kGraphicsModeNames = {"No Graphics", "Frames Only", "Wireframe",
                                                                  "Flat Shading", "Advanced Shading"};
