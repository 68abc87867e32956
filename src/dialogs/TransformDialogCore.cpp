/*
 * Keeps one pose in current_ and shows it as three position and four orientation numbers in the
 * representation chosen for each. ShowTransform turns the pose into numbers and ReadTransform
 * turns the numbers back into the pose, so whatever changes one side has to run the matching
 * conversion before the other is used. User actions end in Apply, which reads the fields,
 * exchanges the pose with the link file and notifies the owner; changing a representation or
 * pasting does not notify. The link either writes the pose on each exchange or polls a file by
 * timer and takes over the poses it finds there.
 */
#include "dialogs/TransformDialogCore.h"

#include <cmath>
#include <limits>

#include "dialogs/FieldExchange.h"
#include "document/CKovDoc.h"
#include "foundation/ClipboardText.h"
#include "foundation/Column.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

namespace {

// Indexed by positionRepresentation_, so the rows must keep the order of kPositionEntries and of
// the switches in ShowTransform and ReadFields.
const std::array<std::array<const char*, 3>, 3> kPositionLabels = {{
    {"X", "Y", "Z"},
    {"R", "Theta", "Z"},
    {"R", "Theta", "Phi"},
}};

// Indexed by orientationRepresentation_ in the order of kOrientationEntries. A row has three
// labels; the fourth one comes from FourthLabel.
const std::array<std::array<const char*, 3>, 5> kOrientationLabels = {{
    {"X", "Y", "Z"},
    {"Z", "Y", "X"},
    {"Z", "Y", "Z"},
    {"Kx", "Ky", "Kz"},
    {"e 1", "e 2", "e 3"},
}};

// These two are positions in kOrientationEntries and mark the representations that use a fourth
// number. Reordering that list means changing them too.
constexpr int kAngleAxis = 3;
constexpr int kEulerParameters = 4;
constexpr std::size_t kPasteBufferSize = 250;

void Message(const char* text) { platform::GetHost().MessageBox(text); }

}  // namespace

const std::array<const char*, 3> TransformDialogCore::kPositionEntries = {
    "Cartesian XYZ", "Cylindric R, theta, Z", "Spheric R, theta, phi"};

const std::array<const char*, 5> TransformDialogCore::kOrientationEntries = {
    "XYZ Fixed Angles", "ZYX Euler Angles", "ZYZ Euler Angles", "Equivalent Angle Axis", "Euler Parameters"};

std::array<std::array<std::string, 4>, 4> MatrixFieldTexts(const Transform& pose) {
    std::array<std::array<std::string, 4>, 4> texts;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) texts[r][c] = FieldExchange::FloatText(pose.m[r][c]);
    return texts;
}

TransformDialogCore::TransformDialogCore(std::uint32_t notifyMessage, TransformDialogOwner* owner)
    : notifyMessage_(notifyMessage), owner_(owner) {}

// ---- used by the owners

void TransformDialogCore::SetPosition(const Vector& position) {
    // The reset pose is set along with the current one, so Reset returns to what the owner last
    // gave, not to the pose at opening.
    current_.SetPosition(position);
    reset_.SetPosition(position);
    ShowTransform();
}

void TransformDialogCore::SetAngles(const Vector& fixedAnglesDeg) {
    current_.SetFixedAngles(fixedAnglesDeg);
    reset_.SetFixedAngles(fixedAnglesDeg);
    ShowTransform();
}

void TransformDialogCore::SetTransform(const Transform& pose) {
    // Unlike SetPosition and SetAngles, this leaves reset_ alone, so Reset can still undo a pose
    // set this way.
    current_.CopyFrom(pose);
    ShowTransform();
    RefreshControls();
}

Vector& TransformDialogCore::GetPosition(Vector& out) const { return current_.GetPosition(out); }

Vector& TransformDialogCore::GetAngles(Vector& fixedAnglesDeg) const {
    current_.GetFixedAngles(fixedAnglesDeg);
    return fixedAnglesDeg;
}

void TransformDialogCore::GetTransform(Transform& out) const { out.CopyFrom(current_); }

// ---- display values

void TransformDialogCore::ShowTransform() {
    // Writes the numbers without touching the controls; callers that need the window brought up to
    // date also call RefreshControls.
    Vector p;
    switch (positionRepresentation_) {
        case 1: current_.GetCylindrical(p); break;
        case 2: current_.GetSpherical(p); break;
        default: current_.GetPosition(p); break;
    }
    position = {p.x, p.y, p.z};

    Vector o;
    switch (orientationRepresentation_) {
        case 1:
            // ZYX Euler angles are the fixed XYZ angles in reverse order, so no conversion of
            // their own is needed: fixed angles of 10, 20, 30 are shown as 30, 20, 10. ReadFields
            // reverses them again.
            current_.GetFixedAngles(o);
            orientation[0] = o.z;
            orientation[1] = o.y;
            orientation[2] = o.x;
            break;
        case 2:
            current_.GetEulerZYZ(o);
            orientation[0] = o.x;
            orientation[1] = o.y;
            orientation[2] = o.z;
            break;
        case kAngleAxis: {
            float angle = 0.0f;
            current_.GetAxisAngle(o, angle);
            orientation = {o.x, o.y, o.z, angle};
            break;
        }
        case kEulerParameters: {
            Column q;
            current_.GetQuaternion(q);
            for (int i = 0; i < 4; ++i) orientation[std::size_t(i)] = q[i];
            break;
        }
        default:
            current_.GetFixedAngles(o);
            orientation[0] = o.x;
            orientation[1] = o.y;
            orientation[2] = o.z;
            break;
    }
}

void TransformDialogCore::ReadTransform() {
    // Fields whose pose is not finite (a spin past the largest number, say)
    // are refused: the pose stays and the fields show it again.
    const Transform before = current_;
    ReadFields();
    if (current_.IsFinite()) return;
    current_ = before;
    ShowTransform();
}

// Changes current_ in two steps, position and then orientation, so unusable numbers in one can
// leave it half changed. ReadTransform therefore keeps a copy to go back to.
void TransformDialogCore::ReadFields() {
    const Vector p(position[0], position[1], position[2]);
    switch (positionRepresentation_) {
        case 1: current_.SetCylindrical(p); break;
        case 2: current_.SetSpherical(p); break;
        default: current_.SetPosition(p); break;
    }

    switch (orientationRepresentation_) {
        case 1: current_.SetFixedAngles(Vector(orientation[2], orientation[1], orientation[0])); break;
        case 2: current_.SetEulerZYZ(Vector(orientation[0], orientation[1], orientation[2])); break;
        case kAngleAxis: {
            Vector axis(orientation[0], orientation[1], orientation[2]);
            // The axis is brought to unit length before use, and the result is written back so
            // that the fields show what was applied: an axis of 0, 0, 2 becomes 0, 0, 1.
            axis.Normalize();
            current_.SetAxisAngle(axis, orientation[3]);
            orientation[0] = axis.x;
            orientation[1] = axis.y;
            orientation[2] = axis.z;
            break;
        }
        case kEulerParameters: {
            Column q;
            for (int i = 0; i < 4; ++i) q.SetAtGrow(i, orientation[std::size_t(i)]);
            // The four numbers have to form a unit quaternion to describe a rotation, so they are
            // scaled first and the scaled values are shown: 0, 0, 0, 2 becomes 0, 0, 0, 1.
            q.Normalize();
            current_.SetQuaternion(q);
            for (int i = 0; i < 4; ++i) orientation[std::size_t(i)] = q[i];
            break;
        }
        default: current_.SetFixedAngles(Vector(orientation[0], orientation[1], orientation[2])); break;
    }
}

TransformDialogCore::FieldTexts TransformDialogCore::Texts() const {
    FieldTexts texts;
    for (std::size_t i = 0; i < 3; ++i) texts.position[i] = FieldExchange::FloatText(position[i]);
    for (std::size_t i = 0; i < 4; ++i) texts.orientation[i] = FieldExchange::FloatText(orientation[i]);
    return texts;
}

// The order is the first three orientation fields, then the position, then the fourth orientation
// field. It decides which values are kept when one fails: with a bad first position text, the
// three orientation numbers before it are already new.
bool TransformDialogCore::ExchangeIn(const FieldTexts& texts) {
    FieldExchange dx;
    for (std::size_t i = 0; i < 3; ++i) dx.ReadFloat(texts.orientation[i], orientation[i]);
    for (std::size_t i = 0; i < 3; ++i) dx.ReadFloat(texts.position[i], position[i]);
    dx.ReadFloat(texts.orientation[3], orientation[3]);
    return dx.Ok();
}

// ---- labels

std::array<std::string, 3> TransformDialogCore::PositionLabels() const {
    // The index needs no check here, because ChangePositionRepresentation turns away values
    // outside the list.
    const auto& l = kPositionLabels[std::size_t(positionRepresentation_)];
    return {l[0], l[1], l[2]};
}

std::array<std::string, 3> TransformDialogCore::OrientationLabels() const {
    // The general names stay until the user picks from the orientation list for the first time.
    // Even picking the first entry then changes them to X, Y, Z.
    if (!orientationListChanged_) return {"Rx", "Ry", "Rz"};
    const auto& l = kOrientationLabels[std::size_t(orientationRepresentation_)];
    return {l[0], l[1], l[2]};
}

std::string TransformDialogCore::FourthLabel() const {
    if (orientationRepresentation_ == kAngleAxis) return "Theta";
    if (orientationRepresentation_ == kEulerParameters) return "e 4";
    return "";
}

bool TransformDialogCore::FourthFieldShown() const {
    return orientationRepresentation_ == kAngleAxis || orientationRepresentation_ == kEulerParameters;
}

// ---- user actions

void TransformDialogCore::Notify(std::uint32_t wParam) {
    if (owner_ != nullptr) owner_->OnTransformNotify(notifyMessage_, wParam);
}

void TransformDialogCore::Apply() {
    // The fields are read first, so that a sending link writes the new pose. The owner is notified
    // last and finds the finished pose in current_.
    ReadTransform();
    ExchangeLink();
    RefreshControls();
    Notify(TransformDialogOwner::kApplyPose);
}

void TransformDialogCore::OnUpdate(const FieldTexts& texts) {
    // A field that is no number stops the reading with its prompt; what was
    // read before it is applied all the same.
    ExchangeIn(texts);
    Apply();
}

void TransformDialogCore::OnReset() {
    current_.CopyFrom(reset_);
    // Needed before Apply, which reads the fields back into the pose: without it the old numbers
    // would overwrite the reset pose at once.
    ShowTransform();
    Apply();
}

void TransformDialogCore::ChangePositionRepresentation(int index, const FieldTexts& texts) {
    if (index < 0 || index >= int(kPositionEntries.size())) return;
    ExchangeIn(texts);
    // The numbers must be read while the old representation is still in force. Were the index
    // changed first, a Cartesian X, Y, Z would be taken for R, Theta, Z.
    ReadTransform();
    positionRepresentation_ = index;
    ShowTransform();
    RefreshControls();
}

void TransformDialogCore::ChangeOrientationRepresentation(int index, const FieldTexts& texts) {
    if (index < 0 || index >= int(kOrientationEntries.size())) return;
    ExchangeIn(texts);
    // As with the position, the old representation has to interpret the fields before the index
    // changes. The pose stays the same and is then expressed in the new numbers.
    ReadTransform();
    orientationRepresentation_ = index;
    orientationListChanged_ = true;
    ShowTransform();
    RefreshControls();
}

void TransformDialogCore::OnSpin(int field, int delta) {
    if (field < 0 || field >= kFieldCount) return;
    CKovDoc* doc = GetActiveModelDoc();
    if (doc == nullptr) return;
    const float step = float(delta) * doc->preferences.positionIncrement;
    float& value = field < 3 ? position[std::size_t(field)] : orientation[std::size_t(field - 3)];
    // A delta of -1 raises the value: with an increment of 0.5, a position of 2.0 becomes 2.5. The
    // step starts from the numbers last exchanged, as no texts are read here.
    value -= step;
    Apply();
}

// Writes the six numbers as displayed, in the current representations, so pasting them back gives
// the same pose only under the same choice. The fourth orientation number is not included.
std::string TransformDialogCore::CopyText() const {
    return platform::Format("  %f  %f  %f  %f  %f  %f", double(position[0]), double(position[1]),
                            double(position[2]), double(orientation[0]), double(orientation[1]),
                            double(orientation[2]));
}

void TransformDialogCore::OnCopy() { CopyTextToClipboard(CopyText()); }

bool TransformDialogCore::PasteText(const std::string& text) {
    std::array<float, 6> read{};
    const int count = platform::Scan(text.c_str(), "%f%f%f%f%f%f", &read[0], &read[1], &read[2], &read[3],
                                     &read[4], &read[5]);
    bool finite = true;
    // Everything is checked before a field is changed, so one infinite value among the six leaves
    // all fields as they were.
    for (int i = 0; i < count; ++i) finite = finite && std::isfinite(read[std::size_t(i)]);
    if (count <= 0 || !finite) {
        Message("The clipboard holds no pose: paste six numbers separated by blanks.");
        return false;
    }
    // Fewer than six numbers are accepted and fill the fields from the front: "1 2" replaces the
    // first two position numbers and leaves the rest.
    for (int i = 0; i < count; ++i) {
        if (i < 3)
            position[std::size_t(i)] = read[std::size_t(i)];
        else
            orientation[std::size_t(i - 3)] = read[std::size_t(i)];
    }
    return true;
}

void TransformDialogCore::OnPaste() {
    char buffer[kPasteBufferSize] = {};
    if (!GetTextFromClipboard(buffer, sizeof buffer)) return;
    // Only the fields change here. The pose follows when a later action reads them, for instance
    // Update.
    if (PasteText(buffer)) RefreshControls();
}

void TransformDialogCore::OnClose() {
    // The link is closed first, so its timer is stopped and its file closed before the owner
    // reacts to the closing window.
    CloseLink();
    Notify(TransformDialogOwner::kWindowClosing);
}

// ---- the link file

std::uint32_t TransformDialogCore::TimerMilliseconds(float periodSeconds) {
    // A period of zero, below zero or not a number would stop the timer or
    // make it fire without pause: the timer then runs at its shortest step.
    const double ms = std::trunc(double(periodSeconds) * 1000.0);
    // Written as a negated comparison so that a NaN, for which every ordered comparison is false,
    // also ends up here. A period of 0.25 gives 250, while 0.0004 truncates to 0 and is raised to
    // 1.
    if (!(ms >= 1.0)) return 1;
    // Converting a double too large for the integer type is undefined behaviour, so the limit is
    // applied before the cast.
    if (ms >= double(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(ms);
}

// First half of opening a link: it closes the one in use and records the direction, 1 for
// receiving and 2 for sending. On true, StartLink has to follow with the file name; other modes
// leave the link off.
bool TransformDialogCore::ChooseLink(float period, int mode) {
    linkPeriod = period;
    if (linkMode_ != LinkMode::None) {
        CloseLink();
        Message("Existing Socket Connection Closed.");
    }
    linkMode_ = mode == 1 ? LinkMode::Receive : mode == 2 ? LinkMode::Send : LinkMode::None;
    return linkMode_ != LinkMode::None;
}

void TransformDialogCore::StartLink(const std::string* fileName) {
    if (linkMode_ == LinkMode::None) return;
    // A null name means that no file was chosen. The mode set by ChooseLink is taken back, so
    // later exchanges do not use a file that was not opened.
    if (fileName == nullptr) {
        linkMode_ = LinkMode::None;
        return;
    }
    badRecordReported_ = false;
    if (linkMode_ == LinkMode::Receive) {
        if (!linkFile_.OpenForReading(*fileName)) {
            Message("Could Not Open Socket File for Receiving!");
            linkMode_ = LinkMode::None;
            return;
        }
        Message("Receiving Socket Activated.");
        // Receiving has to poll the file, hence the timer. Sending needs none, because Apply
        // writes a record each time it runs.
        StartLinkTimer(TimerMilliseconds(linkPeriod));
    } else {
        if (!linkFile_.OpenForWriting(*fileName)) {
            Message("Could Not Open Socket File for Sending!");
            linkMode_ = LinkMode::None;
            return;
        }
        Message("Sending Socket Activated.");
    }
}

void TransformDialogCore::CloseLink() {
    // Makes a second call do nothing, so OnClose can call this whether or not a link is open.
    if (linkMode_ == LinkMode::None) return;
    StopLinkTimer();
    linkFile_.Close();
    linkMode_ = LinkMode::None;
}

void TransformDialogCore::ExchangeLink() {
    if (linkMode_ == LinkMode::Send) {
        if (!linkFile_.Write(TransformLinkRecord::FromTransform(current_)))
            Message("Could Not Write Socket File!");
        return;
    }
    if (linkMode_ != LinkMode::Receive) return;
    TransformLinkRecord record;
    if (!linkFile_.Read(record)) return;  // no whole record yet
    if (!record.ToTransform(current_)) {
        // Told once, not on every tick, until a sound record comes again.
        if (!badRecordReported_) Message("Socket File Holds No Valid Pose.");
        badRecordReported_ = true;
        return;
    }
    badRecordReported_ = false;
    ShowTransform();
    RefreshControls();
    // Notifies the owner directly instead of through Apply, which would call back into this
    // method.
    Notify(TransformDialogOwner::kApplyPose);
}

void TransformDialogCore::OnTimer() {
    ExchangeLink();
    // The timer is started anew after each exchange, so a changed linkPeriod counts from the next
    // tick. The mode is tested again because the owner, notified during the exchange, may have
    // closed the link.
    if (linkMode_ == LinkMode::Receive) StartLinkTimer(TimerMilliseconds(linkPeriod));
}
