// The robot's side of the peer's requests: acts on one received
// controller-link message at a time against the model document and its
// robot, and answers through the link. Every field is read at a checked
// offset, every count and index is bounded by what the robot and the
// document hold, and a message too short for its type's layout, or of a
// type not handled here, is ignored without a reply.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vector.h"

class CKovDoc;
class ControllerLink;
class LinkPacket;

class PeerInterpreter {
public:
    // Mounts the active model view's camera on a group (−1: the view's own
    // camera) and renders that view; installed by the desktop, none headless.
    using ViewCameraHook = void (*)(CKovDoc& doc, int group);
    static inline ViewCameraHook viewCameraHook = nullptr;

    PeerInterpreter(CKovDoc& doc, ControllerLink& link) : doc_(doc), link_(link) {}

    // The payload length a received message of the packet's type needs to be
    // read; −1 for a type the robot does not act on.
    static int RequiredPayload(const LinkPacket& packet);

    void OnPeerMessage(const LinkPacket& packet);

    // Poses stored by path commands, in order: kind, position, X-Y-Z fixed angles.
    std::vector<std::uint8_t> storedKinds;
    std::vector<Vector> storedPositions;
    std::vector<Vector> storedAngles;

private:
    void OnJointValues(const LinkPacket& packet);
    void OnRateRequest(const LinkPacket& packet);
    void OnPoseMove(const LinkPacket& packet);
    void OnGroupTransform(const LinkPacket& packet);
    void OnGroupCommand(const LinkPacket& packet);
    void OnJointSettings(const LinkPacket& packet);
    void OnPathParameters(const LinkPacket& packet);
    void OnPathCommand(const LinkPacket& packet);
    void OnInverseRequest(const LinkPacket& packet);

    CKovDoc& doc_;
    ControllerLink& link_;
};
