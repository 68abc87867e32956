/*
 * Holds one link's parameters as editable fields and carries them to and from the document's
 * robot. Refresh loads the current link into the fields, and Apply writes them back and updates
 * the model. The two share currentLink and the edited flags: moving to another link first applies
 * pending edits, then changes the index and reloads. A null document or a robot without links
 * makes the editing calls return early.
 */
#include "motion_tools/DhParameters.h"

#include <algorithm>

#include "document/CKovDoc.h"
#include "platform/NumberText.h"

bool DhParameters::HasLinks() const { return document != nullptr && document->robot.LinkCount() > 0; }

bool DhParameters::Refresh() {
    if (!HasLinks()) {
        currentLink = 0;
        return false;
    }
    const int n = document->robot.LinkCount();
    // An index past either end comes round to the other: with three links, 3 becomes 0 and -1
    // becomes 2. SpinLink and RemoveLink rely on this and step the index without checking it.
    if (currentLink >= n) currentLink = 0;
    if (currentLink < 0) currentLink = n - 1;
    const LinkParameters& p = document->robot.links[static_cast<std::size_t>(currentLink)]->parameters;
    alpha = p.alpha;
    a = p.a;
    d = p.d;
    theta = p.theta;
    jointType = p.IsRevolute() ? 0 : 1;
    ClearEdited();
    return true;
}

std::vector<std::string> DhParameters::LinkLines() const {
    std::vector<std::string> lines;
    if (document == nullptr) return lines;
    int number = 1;
    for (const auto& link : document->robot.links) {
        const LinkParameters& p = link->parameters;
        lines.push_back(platform::Format("%d\t%7.1f\t%7.1f\t%7.1f\t%7.1f\t%s", number++, double(p.alpha), double(p.a),
                                         double(p.d), double(p.theta), p.IsRevolute() ? "Revolute" : "Prismatic"));
    }
    return lines;
}

void DhParameters::Apply() {
    if (!HasLinks()) return;
    if (currentLink < 0 || currentLink >= document->robot.LinkCount()) return;
    Link& link = *document->robot.links[static_cast<std::size_t>(currentLink)];
    link.parameters.alpha = alpha;
    link.parameters.a = a;
    link.parameters.d = d;
    link.parameters.theta = theta;
    // The link's numbering differs from the field's: 0 is stored as 1, and any other value as 2.
    link.parameters.jointType = jointType == 0 ? 1 : 2;
    ClearEdited();
    // The mark is set before UpdateRobot, so the update sees which link changed.
    link.dirty = 1;
    CKovDoc& doc = *document;
    doc.UpdateRobot();
    if (regenerate != 0) RegenerateGeometry(0);
    doc.Redraw();
}

// The change is subtracted, so a negative one raises the value: -2 with a rotation increment of 5
// adds 10 to alpha. The result goes to the robot at once.
void DhParameters::SpinParameter(int which, int change) {
    if (!HasLinks()) return;
    const UserDefaultParameters& p = document->preferences;
    const float steps = static_cast<float>(change);
    switch (which) {
        case 0: alpha -= steps * p.rotationIncrement; break;
        case 1: a -= steps * p.positionIncrement; break;
        case 2: d -= steps * p.positionIncrement; break;
        case 3: theta -= steps * p.rotationIncrement; break;
        default: return;
    }
    Apply();
}

void DhParameters::SpinLink(int change) {
    if (!HasLinks()) return;
    // Apply writes to currentLink, so it must run before the index moves, or the edits would land
    // on the neighbouring link.
    if (AnyEdited()) Apply();
    if (change < 0) ++currentLink;
    else if (change > 0) --currentLink;
    Refresh();
}

void DhParameters::SelectLink(int index) {
    if (!HasLinks()) return;
    if (AnyEdited()) Apply();
    currentLink = index;
    Refresh();
}

void DhParameters::InsertBefore() {
    if (document == nullptr) return;
    document->InsertLink(std::max(0, currentLink));
    Refresh();
}

void DhParameters::AddAfter() {
    if (document == nullptr) return;
    // On a robot without links the old index means nothing, so the new link goes in at 0.
    currentLink = HasLinks() ? currentLink + 1 : 0;
    document->InsertLink(currentLink);
    Refresh();
}

void DhParameters::RemoveLink() {
    if (!HasLinks()) return;
    document->RemoveLink(currentLink);
    --currentLink;  // wraps to the last link, or shows nothing when none is left
    Refresh();
}

void DhParameters::RegenerateGeometry(std::uint8_t recomputeLengths) {
    if (document == nullptr) return;
    CKovDoc& doc = *document;
    doc.RegenerateRobotObjects(recomputeLengths);
    // Rebuilding the geometry concerns the whole robot, so all links are marked, unlike in Apply,
    // which marks just the edited one.
    for (auto& link : doc.robot.links) link->dirty = 1;
    doc.UpdateRobot();
    doc.Redraw();
}
