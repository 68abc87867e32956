/*
 * Carries one robot link's settings between the document and the page's fields. LoadJoint copies
 * the link picked by jointNumber into the members; StoreJoint parses the edit texts and copies the
 * members back. OnSpin stores before it moves, so edits land in the link they were typed for.
 */
#include "dialogs/JointPageCore.h"

#include "document/CKovDoc.h"

int JointPageCore::LinkCount() const { return document == nullptr ? 0 : document->robot.LinkCount(); }

NumberFields JointPageCore::Fields() {
    return {
        NumberField::Float("Max", upperLimit),
        NumberField::Float("Acceleration", accelerationLimit),
        NumberField::Float("Velocity", velocityLimit),
        NumberField::Float("Min", lowerLimit),
        NumberField::Float("Offset", offset),
        NumberField::Float("Scale", scale),
        NumberField::Float("Kinematic Authority (0 to 1)", authority),
    };
}

void JointPageCore::LoadJoint() {
    if (document == nullptr) return;
    const int count = LinkCount();
    if (count == 0) {
        jointNumber = 0;
        return;
    }
    // The number wraps to the other end: with 6 links, 7 becomes 1 and 0 becomes 6.
    if (jointNumber > count) jointNumber = 1;
    if (jointNumber < 1) jointNumber = count;
    const Link& link = *document->robot.links[std::size_t(jointNumber - 1)];
    // The link counts its types from 1, the page from 0. A value other than 1 shows as prismatic
    // and is stored back as 2.
    jointType = link.parameters.jointType == 1 ? kRevolute : kPrismatic;
    upperLimit = link.upperLimit;
    accelerationLimit = link.accelerationLimit;
    velocityLimit = link.velocityLimit;
    lowerLimit = link.lowerLimit;
    offset = link.offset;
    scale = link.scale;
    enforce = link.enforceLimits;
    authority = link.authority;
}

bool JointPageCore::StoreJoint(const std::vector<std::string>& texts) {
    // With no joint shown there is nothing to store; that counts as success, so OnSpin can go on.
    if (document == nullptr || jointNumber < 1 || jointNumber > LinkCount()) return true;
    // Read into a copy, so fields that fail leave the shown joint unwritten.
    JointPageCore read = *this;
    if (!ReadFields(read.Fields(), texts)) return false;
    *this = read;
    Link& link = *document->robot.links[std::size_t(jointNumber - 1)];
    link.parameters.jointType = jointType == kRevolute ? 1 : 2;
    link.upperLimit = upperLimit;
    link.accelerationLimit = accelerationLimit;
    link.velocityLimit = velocityLimit;
    link.lowerLimit = lowerLimit;
    link.offset = offset;
    link.scale = scale;
    link.enforceLimits = std::uint8_t(enforce != 0);
    link.authority = authority;
    return true;
}

bool JointPageCore::OnSpin(int delta, const std::vector<std::string>& texts) {
    if (!StoreJoint(texts)) return false;
    // Delta -1 raises the number, from joint 3 to 4; LoadJoint wraps it if it ran past an end.
    jointNumber -= delta;
    LoadJoint();
    return true;
}
