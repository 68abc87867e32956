// The statements that move the robot, put the model into a stored state,
// change the robot's control mode and talk to a connected controller-link peer.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "control/Language.h"
#include "control/ModelViewTarget.h"
#include "document/CKovDoc.h"
#include "foundation/AngleAxisInterpolator.h"
#include "foundation/CartesianInterpolator.h"
#include "foundation/PumpMessages.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"
#include "robot/Robot.h"

namespace {

// current + s × (target − current) over the shorter of the two.
FloatArray Between(const FloatArray& current, const FloatArray& delta, float s) {
    // Steps from the start by a share of the difference that Difference worked out once. With a
    // start of 10, a difference of 20 and s of 0.25 an element becomes 15. Elements past the end
    // of the shorter array are dropped, so the result can have fewer values than the current pose.
    FloatArray out;
    const int n = std::min(current.GetSize(), delta.GetSize());
    for (int i = 0; i < n; ++i) out.SetAtGrow(i, current[i] + s * delta[i]);
    return out;
}

// Gives the signed way from current to target, element by element, for Between to scale. If either
// array is empty, the result is empty too, and Between then yields no values at all.
FloatArray Difference(const FloatArray& target, const FloatArray& current) {
    FloatArray delta;
    const int n = std::min(current.GetSize(), target.GetSize());
    for (int i = 0; i < n; ++i) delta.SetAtGrow(i, target[i] - current[i]);
    return delta;
}

// Packs three plain numbers into a position so that a CartesianInterpolator can blend them
// together. InterpolateToState uses it for zoom with pan and for a window's width with its height;
// these are not places in the work cell.
Transform PointPose(float x, float y, float z) {
    Transform pose;
    pose.SetPosition(Vector(x, y, z));
    return pose;
}

// Wraps view angles as a pure rotation, so that an AngleAxisInterpolator can turn the view about
// one axis instead of blending the three angles separately.
Transform AnglesPose(const Vector& angles) {
    Transform pose;
    pose.SetFixedAngles(angles);
    return pose;
}

// Interpolation in a straight line or about one axis, from a start to an end pose.
template <class Interpolator>
void Prepare(Interpolator& interpolator, const Transform& start, const Transform& end) {
    interpolator.SetStart(start);
    interpolator.SetEnd(end);
    interpolator.Prepare();
}

// The integer a width or height of the view reads as, kept within 32 bits.
std::int32_t ToPixels(float value) {
    // The test is negated so that NaN fails it as well. 2147483520 is the largest float below
    // 2^31; converting a larger value to a 32-bit integer would be undefined. Anything at or
    // beyond that limit becomes 0.
    if (!(std::fabs(value) < 2147483520.0f)) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Both words are read before the robot is checked, so the statement uses up its text even without
// a robot and the next read starts at the following statement. A joint word without a leading
// number counts as joint 0.
void Language::DoJog(const std::string&) {
    std::string joint, increment;
    Next(joint);
    Next(increment);
    if (robot != nullptr) robot->IncrementJoint(ToInt(joint), ToFloat(increment));
}

void Language::DoJmove(const std::string&) {
    std::string name, speed;
    Next(name);
    void* address = nullptr;
    // Only a name defined as a joint set is accepted. On any other kind the statement ends before
    // the speed word has been read.
    if (LookupKind(name, &address) != kSymbolJointSet) {
        Error(name + ":  Unrecognized path type.", "Syntax Error", platform::Icon::Error);
        return;
    }
    Next(speed);
    if (robot == nullptr) return;
    // The move works on its own copy, so it does not depend on the table entry that the address
    // points to.
    const FloatArray target = *static_cast<const FloatArray*>(address);
    if (robot->JointMove(target, static_cast<float>(ToInt(speed))) != 0) errorFlag = 1;
}

void Language::DoPath(const std::string&) {
    std::string word;
    Next(word);
    void* address = nullptr;
    // CLEAR and RUN are key words here and are tested before the name tables, so a variable with
    // either name cannot be reached through this statement. For other words the kind decides the
    // move: a transform goes to PathMove, a joint set to JointMoveLocal, and a nonzero result from
    // either sets the error flag.
    const SymbolKind kind = word == "CLEAR" || word == "RUN" ? kSymbolUndefined : LookupKind(word, &address);
    if (word == "CLEAR") {
        if (robot != nullptr) robot->trajectory.Clear();
    } else if (word == "RUN") {
        if (robot != nullptr && robot->ExecuteTrajectory() != 0) errorFlag = 1;
    } else if (kind == kSymbolTransform) {
        const Transform target = *static_cast<const Transform*>(address);
        if (robot != nullptr && robot->PathMove(target) != 0) errorFlag = 1;
    } else if (kind == kSymbolJointSet) {
        const FloatArray target = *static_cast<const FloatArray*>(address);
        if (robot != nullptr && robot->JointMoveLocal(target) != 0) errorFlag = 1;
    } else {
        Error(word + ":  Unrecognized path type.", "Syntax Error", platform::Icon::Error);
    }
}

// Puts the model into a stored pose in one jump, where DoInterp goes there in steps. A joint set,
// a peripheral set or a whole state can be named; in a state, empty names are skipped.
void Language::DoWarp(const std::string&) {
    std::string name;
    Next(name);
    void* address = nullptr;
    CKovDoc* doc = Document();
    switch (LookupKind(name, &address)) {
        case kSymbolJointSet: {
            const FloatArray set = *static_cast<const FloatArray*>(address);
            if (robot != nullptr) robot->SetJointsAndUpdate(set);
            break;
        }
        case kSymbolPeripheralSet: {
            const FloatArray set = *static_cast<const FloatArray*>(address);
            if (doc != nullptr) {
                doc->SetPeripheralValues(set);
                doc->ResolveGroupTable();
                doc->Redraw();
            }
            break;
        }
        case kSymbolState: {
            const StateNames state = *static_cast<const StateNames*>(address);
            FloatArray joints, peripherals;
            Transform base;
            ViewSpecification view;
            // A part whose name no longer names its kind ends the statement after its message.
            if (!state[0].empty() && !GetJointSet(state[0], joints)) return;
            if (!state[1].empty() && !GetTransform(state[1], base)) return;
            // With sChangeView at zero the view name is not even looked up, so a missing view then
            // causes no message. Otherwise the view is applied at once, before the peripheral set
            // is looked up.
            if (!state[2].empty() && sChangeView != 0) {
                if (!GetView(state[2], view)) return;
                ApplyViewSpecification(view);
            }
            if (!state[3].empty()) {
                if (!GetPeripheralSet(state[3], peripherals)) return;
                if (doc != nullptr) doc->SetPeripheralValues(peripherals);
            }
            // Base and joints are handed over in one call, after every named part has been found.
            // A null pointer marks a part that the state does not name.
            if (robot != nullptr)
                robot->SetBaseAndJoints(state[1].empty() ? nullptr : &base, state[0].empty() ? nullptr : &joints);
            if (doc != nullptr) doc->Redraw();
            break;
        }
        default: Error(name + ":  Unrecognized warp type.", "Syntax Error", platform::Icon::Error);
    }
}

void Language::DoInterp(const std::string&) {
    std::string name, count;
    Next(name);
    void* address = nullptr;
    if (LookupKind(name, &address) != kSymbolState) {
        Error(name + ":  must be a state in order to interpolate.", "Syntax Error", platform::Icon::Error);
        return;
    }
    const StateNames state = *static_cast<const StateNames*>(address);
    Next(count);
    // A negative count, or a word without a number, becomes 0, which InterpolateToState turns into
    // a single step straight to the state.
    InterpolateToState(state, std::max(ToInt(count), 0));
}

void Language::InterpolateToState(const StateNames& state, int n) {
    // The step count is scaled and cut to a whole number, with a minimum of 1. For example, n = 10
    // with sInterpScale = 0.5 gives 5 steps, while 3 × 0.25 = 0.75 gives 1. A NaN product fails
    // the comparison and also leaves 1; a product too large for an int is held at INT_MAX.
    const float product = static_cast<float>(n) * sInterpScale;
    int m = 1;
    if (product >= 1.0f) m = product < 2147483520.0f ? static_cast<int>(product) : INT_MAX;

    CKovDoc* doc = Document();
    ModelViewTarget* target = ActiveModelView();

    const bool hasJoints = !state[0].empty();
    const bool hasBase = !state[1].empty();
    // The view takes part only if the state names one, sChangeView allows it and a model view is
    // active. Later uses of target rely on this test for a non-null pointer.
    const bool hasView = !state[2].empty() && sChangeView != 0 && target != nullptr;
    const bool hasPeripherals = !state[3].empty();

    FloatArray jointStart, jointDelta, peripheralStart, peripheralDelta;
    // From here to the loop, the start values are taken and the end values looked up for each
    // named part. A missing name returns during this preparation, before anything has moved.
    if (hasJoints) {
        FloatArray end;
        if (!GetJointSet(state[0], end)) return;
        if (robot != nullptr) robot->GetJoints(jointStart);
        jointDelta = Difference(end, jointStart);
    }
    CartesianInterpolator basePosition;
    AngleAxisInterpolator baseOrientation;
    if (hasBase) {
        Transform start, end;
        if (!GetTransform(state[1], end)) return;
        if (robot != nullptr) robot->GetBaseTransform(start);
        // Position and orientation have separate interpolators prepared from the same two poses:
        // one follows a straight line, the other turns about an axis. The loop lets both write
        // into one Transform.
        Prepare(basePosition, start, end);
        Prepare(baseOrientation, start, end);
    }
    AngleAxisInterpolator viewAngles;
    CartesianInterpolator viewZoomPan, viewSize;
    if (hasView) {
        ViewSpecification end;
        if (!GetView(state[2], end)) return;
        Vector angles;
        Vector2D pan;
        target->GetViewAngles(angles);
        target->GetPan(pan);
        int width = 0, height = 0;
        target->GetClientSize(width, height);
        Prepare(viewAngles, AnglesPose(angles), AnglesPose(end.angles));
        Prepare(viewZoomPan, PointPose(target->GetZoom(), pan.x, pan.y), PointPose(end.zoom, end.pan.x, end.pan.y));
        // The reference size starts at the current window size, because ApplyViewSpecification
        // scales the zoom by window against reference. Starting there means no scaling at first,
        // so the view does not jump, and the scaling grows in step by step.
        Prepare(viewSize, PointPose(float(width), float(height), 0.0f),
                PointPose(float(end.referenceWidth), float(end.referenceHeight), 0.0f));
    }
    if (hasPeripherals) {
        FloatArray end;
        if (!GetPeripheralSet(state[3], end)) return;
        if (doc != nullptr) doc->GetPeripheralValues(peripheralStart);
        peripheralDelta = Difference(end, peripheralStart);
    }

    // The share s starts at one step, not at 0, since the start pose is already showing. With m =
    // 4 it runs through 0.25, 0.5, 0.75 and 1, so the last pass reaches the target, apart from
    // float rounding.
    const float step = 1.0f / static_cast<float>(m);
    float s = step;
    for (int i = 0; i < m; ++i, s += step) {
        // Checked before each step, so a stop leaves the model at the last pose drawn, between
        // start and target.
        if (platform::StopFlag::IsSet()) return;
        FloatArray joints;
        if (hasJoints) joints = Between(jointStart, jointDelta, s);
        Transform base;
        if (hasBase) {
            basePosition.Interpolate(s, base);
            baseOrientation.Interpolate(s, base);
        }
        if (hasView) {
            Transform rotation, zoomPan, size;
            viewAngles.Interpolate(s, rotation);
            viewZoomPan.Interpolate(s, zoomPan);
            viewSize.Interpolate(s, size);
            ViewSpecification view;
            rotation.GetFixedAngles(view.angles);
            Vector zp, wh;
            zoomPan.GetPosition(zp);
            size.GetPosition(wh);
            view.zoom = zp.x;
            view.pan = Vector2D(zp.y, zp.z);
            view.referenceWidth = ToPixels(wh.x);
            view.referenceHeight = ToPixels(wh.y);
            ApplyViewSpecification(view);
        }
        if (hasPeripherals && doc != nullptr) doc->SetPeripheralValues(Between(peripheralStart, peripheralDelta, s));
        if (robot != nullptr) robot->SetBaseAndJoints(hasBase ? &base : nullptr, hasJoints ? &joints : nullptr);
        if (doc != nullptr) doc->Redraw();
        // Lets waiting window messages run between steps. The user can close the document here,
        // and ObserverWindowClosed then clears robot; doc and target must not be touched again
        // until robot has been tested.
        PumpMessages();
        // A run whose document went away under the pump stops here.
        if (robot == nullptr) return;
    }
}

// An unknown word leaves the control mode as it was, without a message.
void Language::DoMode(const std::string&) {
    std::string word;
    Next(word);
    if (robot == nullptr) return;
    if (word == "VAL")
        robot->controlMode = Robot::kVal;
    else if (word == "SIMULATE")
        robot->controlMode = Robot::kSimulate;
    else if (word == "LINK")
        robot->controlMode = Robot::kLinkMode;
}

void Language::DoSlaveMode(const std::string&) {
    platform::GetHost().MessageBox("Slave mode Initiated.\nUse 'Stop!' to end.", "Mode Change", platform::Buttons::Ok,
                                   platform::Icon::None);
    if (robot != nullptr) robot->RunSlaveMode();
    platform::GetHost().MessageBox("Slave mode ended.\nProgram will continue...", "Mode Change",
                                   platform::Buttons::Ok, platform::Icon::None);
    // The user ends slave mode with Stop!, and the program is meant to go on afterwards. If the
    // flag stayed set, the next InterpolateToState would return before its first step.
    platform::StopFlag::Clear();
}

void Language::DoVal(const std::string&) {}

void Language::DoWait(const std::string&) {
    std::string word;
    Next(word);
    const int n = ToInt(word);
    ShowMessage(platform::Format("Waiting for response %d from the Link...", n));
    if (robot != nullptr) robot->WaitForSignal(n);
}

void Language::DoRelay(const std::string&) {
    std::string relay, value;
    Next(relay);
    Next(value);
    // The casts keep only the low bits: relay 65537 is sent as 1, and a value of 300 as 44.
    // Without a connected peer both words are still read, but nothing is sent.
    if (robot != nullptr && robot->peerConnected != 0 && robot->peer != nullptr)
        robot->peer->SendRelay(static_cast<std::uint16_t>(ToInt(relay)), static_cast<std::uint8_t>(ToInt(value)));
}

void Language::DoTransmitPeripheral(const std::string&) {
    std::string device, value;
    Next(device);
    Next(value);
    if (robot != nullptr && robot->peerConnected != 0 && robot->peer != nullptr)
        robot->peer->SendPeripheralValue(static_cast<std::uint16_t>(ToInt(device)), ToFloat(value));
}

void Language::DoSerial(const std::string&) {
    std::string word;
    Next(word);
    if (word != "open") return;
    std::string port;
    // A word counts as a number by its first character alone: "3" is accepted, while "COM3" brings
    // the message. Any word other than "open" has already ended the statement without a port being
    // read.
    if (Next(port) != kNumber) {
        Error("Must Specify a Serial Port Number!", "Serial I/O Error", platform::Icon::Error);
        return;
    }
    if (robot != nullptr && robot->OpenSerial(ToInt(port)) != 0) errorFlag = 1;
}
