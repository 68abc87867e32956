/*
 * Empty default senders: a transport overrides just the messages it carries, and a call to one
 * left alone does nothing.
 */
#include "robot/PeerLink.h"

PeerLink::~PeerLink() = default;

void PeerLink::SendTrajectoryMark(std::uint8_t, std::uint16_t, float) {}

void PeerLink::SendJointValues(const FloatArray&) {}

void PeerLink::SendJointMove(const FloatArray&, float) {}

void PeerLink::SendRelay(std::uint16_t, std::uint8_t) {}

void PeerLink::SendPeripheralValue(std::uint16_t, float) {}
