/*
 * Carries out the peer's messages on the document and its robot. OnPeerMessage checks the payload
 * length against RequiredPayload, then handles short messages in place and passes the others to a
 * handler for their type. Handlers read fields at fixed payload offsets through the small helpers
 * at the top, and those that answer build a fresh packet and send it through the link. Path
 * commands also share the three stored lists, which last from one message to the next, and the
 * inverse request uses the robot's busy flag to keep joint messages out while it borrows the
 * joints.
 */
#include "links/PeerInterpreter.h"

#include <algorithm>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "foundation/Transform.h"
#include "links/ControllerLink.h"
#include "links/LinkPacket.h"
#include "platform/Host.h"

namespace {

// Lengths of the name fields, their NUL included.
constexpr int kTransformNameField = 51;
// This field fills bytes 0 to 49, right up to the command code at 50.
constexpr int kCommandNameField = 50;
// Read at offset 116, it ends at 168, the payload length required for a group command.
constexpr int kParentNameField = 52;

// Joint values a message has room for.
constexpr int kPoseJoints = 6;
// Ten values from offset 4 end at 44, where the target matrix of an inverse request starts. A
// larger count would read matrix elements as joints.
constexpr int kInverseJoints = 10;

// Takes 64 bytes in the element order of SetElements. An element that is not finite arrives as 0,
// because GetFloat replaces it.
Transform MatrixAt(const LinkPacket& packet, int offset) {
    float elements[16];
    for (int k = 0; k < 16; ++k) elements[k] = packet.GetFloat(offset + 4 * k);
    Transform t;
    t.SetElements(elements);
    return t;
}

void PutMatrix(LinkPacket& packet, int offset, const Transform& t) {
    float elements[16];
    t.GetElements(elements);
    for (int k = 0; k < 16; ++k) packet.PutFloat(offset + 4 * k, elements[k]);
}

Vector VectorAt(const LinkPacket& packet, int offset) {
    return Vector(packet.GetFloat(offset), packet.GetFloat(offset + 4), packet.GetFloat(offset + 8));
}

Transform PoseFrom(const Vector& position, const Vector& angles) {
    Transform t;
    t.SetFixedAngles(angles);
    t.SetPosition(position);
    return t;
}

// The first count floats from offset.
FloatArray FloatsAt(const LinkPacket& packet, int offset, int count) {
    FloatArray values;
    // A negative count gives an empty array, and the loop below then does not run.
    values.SetSize(std::max(count, 0));
    for (int i = 0; i < count; ++i) values[i] = packet.GetFloat(offset + 4 * i);
    return values;
}

bool IsPathKind(std::uint8_t kind) { return kind >= 1 && kind <= 3; }

}  // namespace

// These are the bytes the handlers read, which can be fewer than LinkPacket sends for the same
// type. Joint settings need 33 because the last byte read is at 32, though they are sent with 36;
// an inverse request needs 44 + 64 = 108, though it is sent with 112.
int PeerInterpreter::RequiredPayload(const LinkPacket& packet) {
    switch (packet.Type()) {
        case LinkText: return 1;
        case LinkJointValues: return 2;
        case LinkWorkingFrame: return 64;
        case LinkRateRequest: return 52;
        case LinkPoseMove: return 48;
        case LinkPeripheralValue: return 8;
        case LinkSignal: return 2;
        case LinkGroupTransform: return 116;
        case LinkGroupCommand: return 168;
        case LinkJointSettings: return 33;
        case LinkPathParameters: return 28;
        case LinkPathCommand: return 70;
        case LinkStatus: return 3;
        case LinkInverseRequest: return 108;
        default: return -1;
    }
}

void PeerInterpreter::OnPeerMessage(const LinkPacket& packet) {
    const int required = RequiredPayload(packet);
    // The handlers rely on this check for their fixed fields and do not test the length again.
    // Only the joint values, whose number varies, are bounded separately.
    if (required < 0 || packet.payloadLength < required) return;
    Robot& robot = doc_.robot;
    switch (packet.Type()) {
        case LinkJointValues: OnJointValues(packet); break;
        // The payload length serves as the field size, so a text that arrives without a NUL ends
        // with its payload.
        case LinkText: ControllerLink::PeerBox(packet.GetText(0, packet.payloadLength)); break;
        case LinkWorkingFrame: robot.workingFrame = MatrixAt(packet, 0); break;
        case LinkRateRequest: OnRateRequest(packet); break;
        case LinkPoseMove: OnPoseMove(packet); break;
        case LinkPeripheralValue: {
            const std::size_t device = packet.GetU16(0);
            // The index comes from the peer; one past the last peripheral changes nothing.
            if (device < doc_.peripherals.size()) {
                doc_.peripherals[device]->value = packet.GetFloat(4);
                doc_.peripherals[device]->pending = 1;
                doc_.SetUpdatePending();
            }
            break;
        }
        case LinkSignal: robot.lastPeerSignal = packet.GetU16(0); break;
        case LinkGroupTransform: OnGroupTransform(packet); break;
        case LinkGroupCommand: OnGroupCommand(packet); break;
        case LinkJointSettings: OnJointSettings(packet); break;
        case LinkPathParameters: OnPathParameters(packet); break;
        case LinkPathCommand: OnPathCommand(packet); break;
        case LinkStatus:
            // Only status code 5 has an effect here; byte 2 then switches interference checking on
            // or off.
            if (packet.GetU16(0) == 5) doc_.interferenceChecking = packet.GetByte(2) != 0 ? 1 : 0;
            break;
        case LinkInverseRequest: OnInverseRequest(packet); break;
        default: break;
    }
}

void PeerInterpreter::OnJointValues(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    // OnInverseRequest sets busy while trial joints are in the robot. Values accepted then would
    // disturb the solution and be lost when the saved joints are put back.
    if (robot.busy != 0) return;
    // The robot's own joints, whatever count the message gives, but only
    // values that lie in the frame: the payload length is 2 + 4 × values, the
    // last value ending 2 bytes into the trailing bytes.
    const int present = std::max(packet.payloadLength - 2, 0) / 4;
    // A payload of 26 gives (26 - 2) / 4 = 6 values: a robot with 4 links takes the first 4, one
    // with 7 links gets 6. The values start at offset 4, behind the count and two unread bytes.
    const int count = std::min(present, robot.LinkCount());
    robot.SetJoints(FloatsAt(packet, 4, count));
    robot.jointEcho = 0;
    doc_.SetUpdatePending();
}

void PeerInterpreter::OnRateRequest(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    const int n = robot.LinkCount();
    // Without links, or when the solver cannot be set up for 6 equations in n unknowns, the
    // request ends with the joints unchanged and no reply.
    if (n < 1 || !robot.solver.Setup(6, n)) return;
    // The joints come before ComputeJacobian because the Jacobian belongs to a joint position.
    // They stay set afterwards; this handler does not restore the earlier ones.
    robot.SetJoints(FloatsAt(packet, 28, std::min(n, kPoseJoints)));
    robot.solver.workspace.cutOff = robot.robustnessThreshold;
    robot.solver.ComputeJacobian();
    robot.solver.workspace.Decompose();
    // The solver's arrays count from 1, so the six values at offsets 4 to 27 go into v[1] to v[6]
    // and the results are read from x[1] on.
    float v[7] = {};
    for (int k = 0; k < 6; ++k) v[k + 1] = packet.GetFloat(4 + 4 * k);
    float x[LeastSquaresSolver::kMaxParameters + 1] = {};
    robot.solver.workspace.Solve(v, x);

    LinkPacket reply;
    reply.SetType(LinkRateRequest);
    // The first 28 bytes go back as received, and the results replace the joint values behind
    // them. With 4 links, bytes 28 to 43 are filled and the rest up to 52 stay 0 from the fresh
    // packet.
    for (int k = 0; k < 28; ++k) reply.PutByte(k, packet.GetByte(k));
    for (int i = 0; i < std::min(n, kPoseJoints); ++i) reply.PutFloat(28 + 4 * i, x[i + 1]);
    link_.SendPacket(reply);
}

void PeerInterpreter::OnPoseMove(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    // Six joints fill bytes 0 to 23, the position 24 to 35 and the angles 36 to 47.
    robot.SetJoints(FloatsAt(packet, 0, std::min(robot.LinkCount(), kPoseJoints)));
    const Transform worldFromTarget = PoseFrom(VectorAt(packet, 24), VectorAt(packet, 36));
    Transform frameFromWorld;
    // The pose arrives in world coordinates, while PathMove is given it relative to the working
    // frame, so it is multiplied by that frame's inverse first.
    robot.workingFrame.Inverse(frameFromWorld);
    Transform target;
    target.Product(frameFromWorld, worldFromTarget);
    // Drops the points of an earlier path, so that ExecuteTrajectory runs this move alone.
    robot.trajectory.Clear();
    if (robot.PathMove(target) == 0) robot.ExecuteTrajectory();
}

void PeerInterpreter::OnGroupTransform(const LinkPacket& packet) {
    const std::string name = packet.GetText(1, kTransformNameField);
    // Byte 0 chooses the direction: 0 sets the group's transform from the matrix at 52, anything
    // else asks for it. An unknown name in a query gets no reply.
    if (packet.GetByte(0) == 0) {
        doc_.SetGroupRelativeTransform(name, MatrixAt(packet, 52));
        return;
    }
    Transform relative;
    if (!doc_.GetGroupRelativeTransform(name, relative)) return;
    LinkPacket reply;
    reply.SetType(LinkGroupTransform);
    // A 0 here gives the reply the same form as a message that sets the transform.
    reply.PutByte(0, 0);
    reply.PutText(1, name, kTransformNameField);
    PutMatrix(reply, 52, relative);
    link_.SendPacket(reply);
}

void PeerInterpreter::OnGroupCommand(const LinkPacket& packet) {
    const std::string name = packet.GetText(0, kCommandNameField);
    switch (packet.GetU16(50)) {
        case 1: doc_.ShowGroupByName(name, 1); break;
        case 2: doc_.ShowGroupByName(name, 0); break;
        case 3:
            if (viewCameraHook != nullptr) viewCameraHook(doc_, doc_.FindGroup(name));
            break;
        case 4:
            doc_.AttachGroupByName(name, packet.GetText(116, kParentNameField));
            // Runs after the attachment, so that the table is resolved with the new parent in
            // place.
            doc_.ResolveGroupTable();
            break;
        default: break;
    }
}

void PeerInterpreter::OnJointSettings(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    const int index = packet.GetU16(0);
    // The index is read as unsigned 16 bits and cannot be negative, so the upper bound is enough.
    if (index >= robot.LinkCount()) return;
    Link& link = *robot.links[std::size_t(index)];
    link.lowerLimit = packet.GetFloat(4);
    link.upperLimit = packet.GetFloat(8);
    link.offset = packet.GetFloat(12);
    link.scale = packet.GetFloat(16);
    link.velocityLimit = packet.GetFloat(20);
    link.accelerationLimit = packet.GetFloat(24);
    link.authority = packet.GetFloat(28);
    link.enforceLimits = packet.GetByte(32);
}

void PeerInterpreter::OnPathParameters(const LinkPacket& packet) {
    Trajectory& trajectory = doc_.robot.trajectory;
    trajectory.cartesianSpacing = packet.GetFloat(0);
    trajectory.cartesianVelocity = packet.GetFloat(4);
    trajectory.timeSpacing = packet.GetFloat(8);
    trajectory.perturbation = packet.GetFloat(12);
    trajectory.maxMove = packet.GetFloat(16);
    trajectory.minimalCount = packet.GetU16(20);
    trajectory.points = packet.GetU16(22);
    trajectory.searchSteps = packet.GetU16(24);
    // Byte 26 becomes bit 1 and byte 27 bit 0. Any nonzero byte counts as set, so 1 and 7 give 3.
    trajectory.flags = std::uint8_t((packet.GetByte(26) != 0 ? 2 : 0) + (packet.GetByte(27) != 0 ? 1 : 0));
}

void PeerInterpreter::OnPathCommand(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    // Stored before the command is looked at, so even a command that does nothing further changes
    // the robot's request id.
    robot.requestId = packet.GetU16(68);
    const std::uint8_t kind = packet.GetByte(2);
    switch (packet.GetU16(0)) {
        case 0:
            if (!IsPathKind(kind)) break;
            robot.positionInterpolation = kind;
            // Plans a move without executing it. The matrix is passed on as received, without the
            // working-frame conversion OnPoseMove makes.
            robot.PathMove(MatrixAt(packet, 4));
            break;
        case 1:
            robot.trajectory.Clear();
            // The three lists describe one pose per index and must be cleared and extended
            // together, because command 2 uses one index for all of them.
            storedKinds.clear();
            storedPositions.clear();
            storedAngles.clear();
            break;
        case 2: {
            // With nothing stored, the trajectory is not executed at all.
            if (storedKinds.empty()) break;
            // Messages handled while a path runs may change the stored list;
            // this run goes through the poses stored when it began.
            const std::vector<std::uint8_t> kinds = storedKinds;
            const std::vector<Vector> positions = storedPositions;
            const std::vector<Vector> angles = storedAngles;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                robot.positionInterpolation = kinds[k];
                robot.PathMove(PoseFrom(positions[k], angles[k]));
            }
            // One execution follows the moves to all the poses, rather than one after each.
            robot.ExecuteTrajectory();
            break;
        }
        case 3: {
            if (!IsPathKind(kind)) break;
            // Splits the matrix into position and fixed angles, from which PoseFrom rebuilds the
            // pose when command 2 runs.
            const Transform pose = MatrixAt(packet, 4);
            Vector position;
            Vector fixedAngles;
            pose.GetPosition(position);
            pose.GetFixedAngles(fixedAngles);
            storedKinds.push_back(kind);
            storedPositions.push_back(position);
            storedAngles.push_back(fixedAngles);
            break;
        }
        default: break;
    }
}

void PeerInterpreter::OnInverseRequest(const LinkPacket& packet) {
    Robot& robot = doc_.robot;
    const int n = robot.LinkCount();
    // Set before the joints are touched and cleared only after they are restored, so that
    // OnJointValues stays out for the whole exchange.
    robot.busy = 1;
    const FloatArray start = FloatsAt(packet, 4, std::min(n, kInverseJoints));
    robot.jointEcho = 0;
    robot.requestId = packet.GetU16(0);
    FloatArray saved;
    // Must come before SetJoints(start), or the joints put back at the end would be the trial
    // ones.
    robot.GetJoints(saved);
    robot.SetJoints(start);

    Transform target;
    // The requested matrix is relative to the tool as it stands at the start joints, so those must
    // already be set when GetToolWorld is called.
    target.Product(robot.GetToolWorld(), MatrixAt(packet, 44));
    FloatArray solution;
    const int result = robot.SolveInverse(target, solution);
    if (result == 0) {
        // The reply carries the values it has room for, and says how many.
        const int carried = std::min(n, kInverseJoints);
        LinkPacket reply;
        reply.SetType(LinkInverseRequest);
        reply.PutU16(0, robot.requestId);
        reply.PutU16(2, std::uint16_t(carried));
        // A robot with 12 links answers with count 10 and values at offsets 4 to 43. If the
        // solution is shorter than the count, the remaining values stay 0.
        for (int i = 0; i < carried && i < solution.GetSize(); ++i) reply.PutFloat(4 + 4 * i, solution[i]);
        link_.SendPacket(reply);
    } else if (result == 2 && robot.peerConnected != 0) {
        // Result 2 is the one failure answered from here, and only while a peer is connected.
        robot.SendStatus(Robot::kStatusNoSolution, robot.requestId);
    }
    // A refusal by a limit or an interference has reported its own status.
    robot.SetJoints(saved);
    robot.busy = 0;
}
