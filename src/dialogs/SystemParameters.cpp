/*
 * Moves the system parameters between the document, its robot and trajectory, the view and the
 * application on one side and a plain SystemParameters value on the other. FillSystemParameters
 * takes a snapshot, the four NumberFields functions describe its editable numbers with labels and
 * ranges, and ApplySystemParameters writes a confirmed snapshot back. The snapshot uses wider
 * types than the document, so the field ranges and the narrowing casts in the apply step have to
 * agree. Bit flags are split into separate 0/1 choices on filling and joined again on applying; a
 * change to one direction needs the same change in the other.
 */
#include "dialogs/SystemParameters.h"

#include <string>

#include "document/CKovDoc.h"
#include "platform/Host.h"

namespace {

// Upper bound for the counts that are stored in 16 bits, so that a value accepted by its field
// passes through Word unchanged.
constexpr int kMaxWord = 65535;

// The order must match rows 0 to 3 of the angle columns, because the apply step pairs pointer and
// row by index. The pointers lead into p itself, so writing through them changes the preferences.
std::array<Vector*, SystemParameters::kPresetRows> Presets(UserDefaultParameters& p) {
    return {&p.presetTop, &p.presetFront, &p.presetSide, &p.presetOblique};
}

// "Top Rx" ... "Current Rz", row by row.
const std::array<std::string, 3 * SystemParameters::kAngleRows>& AngleLabels() {
    // Built once and kept for the program's life: DisplayNumberFields hands out c_str() pointers
    // into these strings, which would dangle if the array were a local. The index is row * 3 +
    // column, so row 1, column 2 is entry 5, "Front Rz".
    static const auto labels = [] {
        std::array<std::string, 3 * SystemParameters::kAngleRows> out;
        const char* const columns[] = {"Rx", "Ry", "Rz"};
        for (int row = 0; row < SystemParameters::kAngleRows; ++row)
            for (int c = 0; c < 3; ++c) out[std::size_t(row * 3 + c)] = std::string(kAngleRowNames[std::size_t(row)]) + " " + columns[c];
        return out;
    }();
    return labels;
}

// Keeps the low 16 bits: 65535 stays as it is, but 65536 would become 0 and -1 would become 65535.
// The limits have to be enforced by the fields before a value gets here.
std::uint16_t Word(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

// Reads its three sources without changing them. Some results are for display and have no
// counterpart in ApplySystemParameters: the last iteration count, the last two errors, the repeat
// error and the "Current" angle row.
SystemParameters FillSystemParameters(const CKovDoc& doc, const ViewSettings& view, const ShellSettings& shell) {
    SystemParameters f;
    const UserDefaultParameters& prefs = doc.preferences;
    const Robot& robot = doc.robot;
    const Trajectory& trajectory = robot.trajectory;

    // Increments
    f.facetIncrement = prefs.facetIncrement;
    f.rotationIncrement = prefs.rotationIncrement;
    f.positionIncrement = prefs.positionIncrement;

    // Motion
    f.positionInterpolation = robot.positionInterpolation;
    f.workingFrame = robot.workingFrame;

    // Inverse Solver Parameters
    f.iterationLimit = float(robot.iterationLimit);
    f.damping = robot.damping;
    f.positionTolerance = robot.positionTolerance;
    f.orientationTolerance = robot.orientationTolerance;
    f.minPerturbation = robot.minPerturbation;
    f.robustness = robot.robustnessThreshold;
    f.stepDegrees = robot.revoluteStep;
    f.stepDistance = robot.prismaticStep;
    f.lineSteps = robot.lineSteps;
    // Bit 1 stands for the position condition and bit 2 for the orientation condition, so a stored
    // 3 sets both choices. ApplySystemParameters joins them with the same bits.
    f.stopOnPosition = (robot.stoppingConditions & 1) != 0 ? 1 : 0;
    f.stopOnOrientation = (robot.stoppingConditions & 2) != 0 ? 1 : 0;
    // Shown one higher than stored: a stored 0 appears as 1.
    f.lastIterations = float(robot.lastIterationCount + 1);
    f.lastPositionError = robot.lastPositionError;
    f.lastOrientationError = robot.lastOrientationError;
    f.repeatError = robot.repeatError;

    // Trajectory Parameters
    f.cartesianSpacing = trajectory.cartesianSpacing;
    f.cartesianVelocity = trajectory.cartesianVelocity;
    f.minimalCount = trajectory.minimalCount;
    f.timeSpacing = trajectory.timeSpacing;
    f.points = trajectory.points;
    f.perturbation = trajectory.perturbation;
    f.searchSteps = trajectory.searchSteps;
    f.maxMove = trajectory.maxMove;
    // Bit 2 is expanding and bit 1 is compressing; a stored 2 gives expandTime 1 and compressTime
    // 0.
    f.expandTime = (trajectory.flags & 2) != 0 ? 1 : 0;
    f.compressTime = (trajectory.flags & 1) != 0 ? 1 : 0;
    f.onlyViaPoints = robot.onlyShowViaPoints;
    f.timeScale = robot.timeScale;

    // Display
    f.graphicsMode = view.renderMode;
    f.whiteBackground = prefs.whiteBackground;
    f.labelAxes = view.labelAxes;
    f.autoOpen = shell.autoOpen;
    // Same row order as Presets and kAngleRowNames, with the view's current angles as the fifth
    // row. The array must have kAngleRows entries, since the loop below indexes it up to that
    // count.
    const Vector* presets[] = {&prefs.presetTop, &prefs.presetFront, &prefs.presetSide, &prefs.presetOblique,
                               &view.currentAngles};
    for (int row = 0; row < SystemParameters::kAngleRows; ++row) {
        f.angleX[std::size_t(row)] = presets[row]->x;
        f.angleY[std::size_t(row)] = presets[row]->y;
        f.angleZ[std::size_t(row)] = presets[row]->z;
    }
    // The stored flag is 0 or not 0, while the sheet's choice is numbered 1 or 2, so the value is
    // translated here and back again on applying.
    f.autoScale = prefs.autoScaleOnRotation != 0 ? SystemParameters::kAutoScaleOnRotation
                                                 : SystemParameters::kAutoScaleWhenDirected;
    f.windowUsageFactor = prefs.windowUsageFactor;
    f.fieldOfView = doc.fieldOfView;
    f.updatePeriod = double(doc.updatePeriod);
    f.mainToolbar = shell.mainToolBar ? 1 : 0;
    f.drawToolbar = shell.drawToolBar ? 1 : 0;
    f.statusBar = shell.statusBar ? 1 : 0;

    // Interference Checking
    f.enableChecking = doc.interferenceChecking;
    f.abortPaths = doc.abortPathsOnInterference;
    f.highlightFirst = doc.highlightFirstInterference;
    f.drawLines = doc.drawInterferenceLines;
    return f;
}

// View and application settings go first and the view is repainted, then the robot, trajectory and
// interference values follow, and the redraw of the document comes last so that it sees
// everything. No range is checked here; the values are taken as the fields accepted them.
void ApplySystemParameters(const SystemParameters& f, CKovDoc& doc, SystemParametersTarget& target) {
    UserDefaultParameters& prefs = doc.preferences;
    Robot& robot = doc.robot;
    Trajectory& trajectory = robot.trajectory;

    target.SetRenderMode(std::uint8_t(f.graphicsMode));
    prefs.whiteBackground = std::uint8_t(f.whiteBackground != 0);
    target.SetAutoOpen(f.autoOpen);
    // The choice goes both to the running application, through the target, and into the profile,
    // so the two have to be written together.
    platform::GetHost().WriteProfileInt("Persist", "AutoOpen", f.autoOpen);
    target.SetLabelAxes(std::uint8_t(f.labelAxes != 0));
    // These pointers lead into prefs, so the loop below overwrites the stored presets directly.
    const auto presets = Presets(prefs);
    // The "Current" row is shown only: the view keeps its angles.
    for (int row = 0; row < SystemParameters::kPresetRows; ++row)
        *presets[std::size_t(row)] = Vector(f.angleX[std::size_t(row)], f.angleY[std::size_t(row)], f.angleZ[std::size_t(row)]);
    // A choice other than kAutoScaleOnRotation is stored as 0.
    prefs.autoScaleOnRotation = f.autoScale == SystemParameters::kAutoScaleOnRotation ? 1 : 0;
    prefs.windowUsageFactor = f.windowUsageFactor;
    doc.fieldOfView = f.fieldOfView;
    doc.updatePeriod = float(f.updatePeriod);
    target.ShowBars(f.mainToolbar != 0, f.drawToolbar != 0, f.statusBar != 0);
    target.RepaintView();

    // Narrowed to 8 bits; the Facets field's limit of 50 keeps the value well inside 255.
    prefs.facetIncrement = std::uint8_t(f.facetIncrement);
    prefs.rotationIncrement = f.rotationIncrement;
    prefs.positionIncrement = f.positionIncrement;
    robot.workingFrame = f.workingFrame;
    robot.positionInterpolation = f.positionInterpolation;

    // The limit is edited as a float, and the cast to int drops the fraction: 12.7 is stored as
    // 12. The field's range of 1 to 500 keeps the result within 16 bits.
    robot.iterationLimit = Word(int(f.iterationLimit));
    robot.damping = f.damping;
    robot.positionTolerance = f.positionTolerance;
    robot.orientationTolerance = f.orientationTolerance;
    robot.minPerturbation = f.minPerturbation;
    robot.robustnessThreshold = f.robustness;
    robot.revoluteStep = f.stepDegrees;
    robot.prismaticStep = f.stepDistance;
    robot.lineSteps = Word(f.lineSteps);
    // The whole byte is rebuilt from the two choices: position alone gives 1, orientation alone 2,
    // both 3 and neither 0.
    robot.stoppingConditions = std::uint8_t((f.stopOnPosition != 0 ? 1 : 0) | (f.stopOnOrientation != 0 ? 2 : 0));

    trajectory.cartesianSpacing = f.cartesianSpacing;
    trajectory.cartesianVelocity = f.cartesianVelocity;
    trajectory.minimalCount = Word(f.minimalCount);
    trajectory.timeSpacing = f.timeSpacing;
    // Expanding contributes 2 and compressing 1, matching the masks used in FillSystemParameters.
    trajectory.flags = std::uint8_t((f.expandTime != 0 ? 2 : 0) | (f.compressTime != 0 ? 1 : 0));
    trajectory.points = Word(f.points);
    robot.onlyShowViaPoints = std::uint8_t(f.onlyViaPoints != 0);
    robot.timeScale = f.timeScale;
    trajectory.perturbation = f.perturbation;
    trajectory.maxMove = f.maxMove;
    trajectory.searchSteps = Word(f.searchSteps);

    doc.interferenceChecking = std::uint8_t(f.enableChecking != 0);
    doc.abortPathsOnInterference = std::uint8_t(f.abortPaths != 0);
    doc.highlightFirstInterference = std::uint8_t(f.highlightFirst != 0);
    doc.drawInterferenceLines = std::uint8_t(f.drawLines != 0);

    platform::GetHost().SetStatusText(kSystemParametersUpdatedText);
    // Has to follow the assignment of doc.updatePeriod above, or the timer would take the previous
    // period.
    doc.ApplyUpdatePeriod();
    doc.Redraw();
}

// The entries are made from f's own members, so f should outlive the returned list. Their sequence
// is the exchange order, which makes reordering them a change in behaviour.
NumberFields DisplayNumberFields(SystemParameters& f) {
    NumberFields fields;
    const auto& labels = AngleLabels();
    for (int row = 0; row < SystemParameters::kAngleRows; ++row) {
        // Gathers one row across the three angle columns, so that the inner loop can run Rx, Ry,
        // Rz and use the same index as the label.
        float* column[] = {&f.angleX[std::size_t(row)], &f.angleY[std::size_t(row)], &f.angleZ[std::size_t(row)]};
        for (int c = 0; c < 3; ++c) {
            const char* label = labels[std::size_t(row * 3 + c)].c_str();
            // Rows 0 to 3 are editable presets; row 4 holds the view's current angles, which are
            // displayed but not applied.
            fields.push_back(row < SystemParameters::kPresetRows ? NumberField::Float(label, *column[c])
                                                                 : NumberField::Shown(label, *column[c]));
        }
    }
    fields.push_back(NumberField::Float("Window usage factor", f.windowUsageFactor, 0.1, 1.0));
    fields.push_back(NumberField::Float("Field of View (for group view, deg.)", f.fieldOfView, 1.0, 179.0));
    // The main frame's timer runs at most every 10 ms and at least hourly.
    fields.push_back(NumberField::Double("Update Frequency (sec.)", f.updatePeriod,
                                         double(CKovDoc::kMinTimerPeriod) / 1000.0,
                                         double(CKovDoc::kMaxTimerPeriod) / 1000.0));
    return fields;
}

// The sequence is the exchange order rather than a grouping by meaning, which is why results that
// are merely shown stand between editable values. The bounds on "Max Iterate" and "Line Steps"
// also keep both values within the 16 bits they are stored in.
NumberFields InverseSolverNumberFields(SystemParameters& f) {
    return {
        NumberField::Float("Max Iterate", f.iterationLimit, 1.0, 500.0),
        NumberField::Float("Damping", f.damping, 0.1, 2.0),
        NumberField::Float("Position", f.positionTolerance, 1e-9, 10.0),
        NumberField::Shown("Iterations", f.lastIterations),
        NumberField::Int("Line Steps", f.lineSteps, 1, 200),
        NumberField::Shown("Pos. Error", f.lastPositionError),
        NumberField::Shown("Orient Error", f.lastOrientationError),
        NumberField::Float("Orientation", f.orientationTolerance),
        NumberField::Shown("Repeat Error", f.repeatError),
        NumberField::Float("Min. Perturb", f.minPerturbation),
        NumberField::Float("Robustness", f.robustness),
        NumberField::Float("Step Degrees", f.stepDegrees),
        NumberField::Float("Step Dist.", f.stepDistance),
    };
}

// The four integer fields end up in 16-bit members, hence a limit of kMaxWord or lower on each of
// them.
NumberFields TrajectoryNumberFields(SystemParameters& f) {
    return {
        NumberField::Float("Spacing", f.cartesianSpacing),
        NumberField::Float("Velocity", f.cartesianVelocity),
        NumberField::Int("Minimal #", f.minimalCount, 0, kMaxWord),
        NumberField::Float("Spacing (sec)", f.timeSpacing),
        NumberField::Int("Points", f.points, 0, kMaxWord),
        NumberField::Float("Time Scale", f.timeScale),
        NumberField::Float("Perturbation", f.perturbation, 0.00001, 1.0),
        NumberField::Int("Search Steps", f.searchSteps, 1, 500),
        NumberField::Float("Max Move", f.maxMove),
    };
}

// Zero is accepted for all three increments. The facet limit must stay at or below 255, because
// the apply step stores that value in 8 bits.
NumberFields IncrementsNumberFields(SystemParameters& f) {
    return {
        NumberField::Int("Facets", f.facetIncrement, 0, 50),
        NumberField::Float("Rotation (deg.)", f.rotationIncrement, 0.0, 100000.0),
        NumberField::Float("Position", f.positionIncrement, 0.0, 100000.0),
    };
}
