// Everything of the transform window that needs no window: the pose it
// shows (current) and the one "Reset" restores, the display values of its
// seven fields in the selected position and orientation representations,
// the field labels, the pose clipboard text and the link file. The display
// values are the single source of what the fields show: every change of the
// current pose is followed by ShowTransform, every use of typed values goes
// through ReadTransform. The window itself overrides the three hooks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/TransformLinkRecord.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"

// Message numbers the owners of transform windows listen to.
inline constexpr std::uint32_t kUserMessage = 0x0400;
inline constexpr std::uint32_t kNotifyObjectTransform = kUserMessage + 1;  // shape editors, working frame
inline constexpr std::uint32_t kNotifyBaseTransform = kUserMessage + 2;    // robot base to world
inline constexpr std::uint32_t kNotifyToolTransform = kUserMessage + 3;    // tool, group relative to parent

// The owner of a transform window. wParam 0: read the pose back and apply
// it; wParam 1: the window is closing, forget it.
class TransformDialogOwner {
public:
    static constexpr std::uint32_t kApplyPose = 0;
    static constexpr std::uint32_t kWindowClosing = 1;
    virtual ~TransformDialogOwner() = default;
    virtual void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) = 0;
};

// The matrix of a pose as the sixteen texts of a 4 × 4 grid of fields, row
// by row: the translation stands in the fourth column.
std::array<std::array<std::string, 4>, 4> MatrixFieldTexts(const Transform& pose);

class TransformDialogCore {
public:
    enum class LinkMode : std::uint8_t { None = 0, Receive = 1, Send = 2 };

    // Field numbers of the spins: 0 to 2 position, 3 to 6 orientation.
    static constexpr int kFieldCount = 7;

    static const std::array<const char*, 3> kPositionEntries;
    static const std::array<const char*, 5> kOrientationEntries;

    // The edit texts of the seven fields, position 1-3 and orientation 1-4.
    struct FieldTexts {
        std::array<std::string, 3> position;
        std::array<std::string, 4> orientation;
    };

    TransformDialogCore(std::uint32_t notifyMessage, TransformDialogOwner* owner);
    virtual ~TransformDialogCore() = default;
    TransformDialogCore(const TransformDialogCore&) = delete;
    TransformDialogCore& operator=(const TransformDialogCore&) = delete;

    void SetOwner(TransformDialogOwner* owner) { owner_ = owner; }
    std::uint32_t NotifyMessage() const { return notifyMessage_; }

    // ---- used by the owners
    // Set the translation (rotation) of both the current and the reset pose.
    void SetPosition(const Vector& position);
    void SetAngles(const Vector& fixedAnglesDeg);
    // Sets the current pose only and refreshes the fields at once.
    void SetTransform(const Transform& pose);
    Vector& GetPosition(Vector& out) const;
    Vector& GetAngles(Vector& fixedAnglesDeg) const;
    void GetTransform(Transform& out) const;

    // ---- display values and the two representations
    std::array<float, 3> position{};
    std::array<float, 4> orientation{};
    int PositionRepresentation() const { return positionRepresentation_; }
    int OrientationRepresentation() const { return orientationRepresentation_; }
    const Transform& Current() const { return current_; }
    const Transform& ResetTransform() const { return reset_; }

    // Current pose → display values, by both representations.
    void ShowTransform();
    // current_ := the pose the fields describe.
    void ReadFields();
    // Display values → current pose; the normalised axis or quaternion is
    // written back into the orientation values.
    void ReadTransform();
    // The display values as the fields show them.
    FieldTexts Texts() const;
    // Reads the texts into the display values in the order orientation 1-3,
    // position 1-3, orientation 4, stopping with the prompt at the first
    // text that is no number; false then.
    bool ExchangeIn(const FieldTexts& texts);

    // ---- the labels of the fields
    std::array<std::string, 3> PositionLabels() const;
    std::array<std::string, 3> OrientationLabels() const;
    std::string FourthLabel() const;
    bool FourthFieldShown() const;

    // ---- user actions
    void Apply();
    void OnUpdate(const FieldTexts& texts);
    void OnReset();
    // A new list selection; the typed texts are read first by the old one.
    // Out-of-range indices are ignored. Nothing reaches the owner.
    void ChangePositionRepresentation(int index, const FieldTexts& texts);
    void ChangeOrientationRepresentation(int index, const FieldTexts& texts);
    // Steps a field by the active model document's position increment
    // (value −= delta × increment), then Apply; nothing without one.
    void OnSpin(int field, int delta);
    // The six values position 1-3 and orientation 1-3, each as two blanks
    // and "%f".
    std::string CopyText() const;
    void OnCopy();
    // Up to six numbers into position 1-3 and orientation 1-3; values the
    // text holds no number for keep theirs. False, with a message, and
    // nothing changed when the text holds no number or one that is not finite.
    bool PasteText(const std::string& text);
    void OnPaste();
    // Closes the link and tells the owner that the window goes.
    void OnClose();

    // ---- the link file
    LinkMode Link() const { return linkMode_; }
    float linkPeriod = 1.0f;  // seconds between two reads while receiving
    // The link dialog's choice (mode 0 none, 1 receive, 2 send; anything
    // else none). True when a file is to be chosen next.
    bool ChooseLink(float period, int mode);
    // The chosen file, or null when the choice was cancelled.
    void StartLink(const std::string* fileName);
    void CloseLink();
    void ExchangeLink();
    void OnTimer();
    // The timer period for a link period in seconds, in whole milliseconds,
    // at least 1.
    static std::uint32_t TimerMilliseconds(float periodSeconds);

protected:
    // The fields are to show the display values now.
    virtual void RefreshControls() {}
    virtual void StartLinkTimer(std::uint32_t milliseconds) { (void)milliseconds; }
    virtual void StopLinkTimer() {}

private:
    void Notify(std::uint32_t wParam);

    std::uint32_t notifyMessage_;
    TransformDialogOwner* owner_;
    int positionRepresentation_ = 0;
    int orientationRepresentation_ = 0;
    bool orientationListChanged_ = false;
    Transform current_;
    Transform reset_;
    LinkMode linkMode_ = LinkMode::None;
    TransformLinkFile linkFile_;
    bool badRecordReported_ = false;
};
