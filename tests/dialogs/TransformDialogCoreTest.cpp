/*
 * Drives the transform dialog's logic through a logging subclass, with no window. Texts typed into
 * the fields go in through OnUpdate, are converted from the chosen representation into a pose, and
 * the owner is then sent an apply note. Changing the representation recalculates the displayed
 * values from the pose without telling the owner. Spinning, copying and pasting start from the
 * displayed values, and spinning also needs an active document from the document services. Where a
 * test expects message boxes or uses the clipboard, a scoped host has to be installed first.
 */
#include "dialogs/TransformDialogCore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DialogTestSupport.h"
#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "platform/RecordingHost.h"

namespace {

struct Pose {
    const char* name;
    Vector position;
    Vector angles;  // X-Y-Z fixed, degrees
};

// Includes the poses where a representation is not unique. At 90 degrees about y the x and z
// angles merge, a half turn can have its axis point either way, and a point on the z axis has no
// definite Theta.
const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}},
    {"generic", {12.5f, -7.25f, 3.0f}, {10, 20, 30}},
    {"negative", {-40, 25, -60}, {-75, -35, 160}},
    {"half turn about z", {1, 2, 3}, {0, 0, 180}},
    {"half turn about x", {0, 0, 5}, {180, 0, 0}},
    {"gimbal up", {3, 0, -2}, {40, 90, 0}},
    {"gimbal down", {0, 8, 0}, {-25, -90, 0}},
    {"zyz flat", {2, 2, 2}, {0, 0, 65}},
    {"on the z axis", {0, 0, -9}, {5, 10, 15}},
};

// Builds the expected pose straight from the angles and position, without the dialog, so an error
// in the dialog's conversions cannot hide in both sides.
Transform PoseTransform(const Pose& p) {
    Transform t;
    t.SetFixedAngles(p.angles);
    t.SetPosition(p.position);
    return t;
}

// With doc left null this reports that no document is active.
struct ActiveDocServices : DocumentServices {
    CKovDoc* doc = nullptr;
    CKovDoc* ActiveModelDoc() override { return doc; }
};

}  // namespace

// Every pose, shown in every pair of representations, typed back through
// the field texts and applied, gives the same pose again.
TEST(TransformDialogCore, EveryRepresentationRoundTripsThroughTheFields) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    for (const Pose& pose : kPoses) {
        const Transform expected = PoseTransform(pose);
        for (int p = 0; p < 3; ++p) {
            for (int o = 0; o < 5; ++o) {
                // A fresh owner and dialog for each of the 9 x 3 x 5 = 135 rounds, so neither
                // notes nor rounding errors carry over from one combination to the next.
                RecordingOwner owner;
                LoggingTransformDialog dlg(kNotifyObjectTransform, &owner);
                dlg.SetAngles(pose.angles);
                dlg.SetPosition(pose.position);
                dlg.ChangePositionRepresentation(p, dlg.Texts());
                dlg.ChangeOrientationRepresentation(o, dlg.Texts());
                // Seeding the pose and switching representations must stay silent; the first note
                // may only come from OnUpdate.
                EXPECT_TRUE(owner.notes.empty());
                dlg.OnUpdate(dlg.Texts());
                SCOPED_TRACE(std::string(pose.name) + " " + TransformDialogCore::kPositionEntries[std::size_t(p)] +
                             " / " + TransformDialogCore::kOrientationEntries[std::size_t(o)]);
                // Compares transforms and not angles, since different angle triples can describe
                // the same rotation. The tolerances leave room for what is lost in the conversions
                // and in the field texts.
                ExpectSamePose(dlg.Current(), expected, 2e-4f, 2e-3f);
                ASSERT_EQ(owner.notes.size(), 1u);
                EXPECT_EQ(owner.notes[0], std::make_pair(kNotifyObjectTransform, TransformDialogOwner::kApplyPose));
            }
        }
    }
    // No box in any round means that each text the dialog produces can also be read by it.
    EXPECT_TRUE(host.boxes.empty());
}

TEST(TransformDialogCore, DisplayValuesAndLabelsPerRepresentation) {
    LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
    // The labels before any change are "Rx", "Ry", "Rz", while returning to index 0 later gives
    // plain "X", "Y", "Z".
    EXPECT_EQ(dlg.OrientationLabels(), (std::array<std::string, 3>{"Rx", "Ry", "Rz"}));
    EXPECT_FALSE(dlg.FourthFieldShown());
    dlg.SetAngles(Vector(10, 20, 30));
    // With x at 0 and y at 5, the cylindrical form has R = 5 and Theta = 90, a case where dividing
    // y by x would fail.
    dlg.SetPosition(Vector(0, 5, 1));

    dlg.ChangePositionRepresentation(1, dlg.Texts());
    EXPECT_EQ(dlg.PositionLabels(), (std::array<std::string, 3>{"R", "Theta", "Z"}));
    EXPECT_NEAR(dlg.position[0], 5.0f, 1e-5f);
    EXPECT_NEAR(dlg.position[1], 90.0f, 1e-4f);
    EXPECT_NEAR(dlg.position[2], 1.0f, 1e-6f);
    dlg.ChangePositionRepresentation(0, dlg.Texts());
    EXPECT_NEAR(dlg.position[0], 0.0f, 1e-5f);
    EXPECT_NEAR(dlg.position[1], 5.0f, 1e-5f);
    EXPECT_EQ(dlg.PositionLabels(), (std::array<std::string, 3>{"X", "Y", "Z"}));

    struct Case {
        int index;
        std::array<std::string, 3> labels;
        const char* fourth;
        bool shown;
    };
    // Index 0 comes last so that the way back from four fields to three is covered too: the fourth
    // label must be emptied and its field hidden again.
    const Case cases[] = {
        {1, {"Z", "Y", "X"}, "", false},      {2, {"Z", "Y", "Z"}, "", false},
        {3, {"Kx", "Ky", "Kz"}, "Theta", true}, {4, {"e 1", "e 2", "e 3"}, "e 4", true},
        {0, {"X", "Y", "Z"}, "", false},
    };
    for (const Case& c : cases) {
        dlg.ChangeOrientationRepresentation(c.index, dlg.Texts());
        EXPECT_EQ(dlg.OrientationLabels(), c.labels) << c.index;
        EXPECT_EQ(dlg.FourthLabel(), c.fourth);
        EXPECT_EQ(dlg.FourthFieldShown(), c.shown);
    }
    dlg.ChangeOrientationRepresentation(1, dlg.Texts());
    // Turning about fixed X, Y, Z by 10, 20, 30 equals turning about the moving Z, Y, X by 30, 20,
    // 10, so the same numbers appear in reverse.
    EXPECT_NEAR(dlg.orientation[0], 30.0f, 1e-3f);
    EXPECT_NEAR(dlg.orientation[1], 20.0f, 1e-3f);
    EXPECT_NEAR(dlg.orientation[2], 10.0f, 1e-3f);
}

TEST(TransformDialogCore, AxisAndQuaternionAreNormalisedAndWrittenBack) {
    LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
    dlg.ChangeOrientationRepresentation(3, dlg.Texts());
    dlg.OnUpdate({{"0", "0", "0"}, {"0", "0", "2", "30"}});
    // The axis (0, 0, 2) is scaled to length 1, while the angle in the fourth field is left at 30.
    EXPECT_EQ(dlg.orientation, (std::array<float, 4>{0, 0, 1, 30}));
    Vector angles;
    dlg.GetAngles(angles);
    EXPECT_NEAR(angles.z, 30.0f, 1e-4f);

    dlg.ChangeOrientationRepresentation(4, dlg.Texts());
    dlg.OnUpdate({{"0", "0", "0"}, {"0", "0", "0", "2"}});
    // All four components are scaled for a quaternion. The scalar part is the last one, so (0, 0,
    // 0, 2) becomes (0, 0, 0, 1), which is no rotation.
    EXPECT_EQ(dlg.orientation, (std::array<float, 4>{0, 0, 0, 1}));
    ExpectSamePose(dlg.Current(), Transform(), 1e-7f, 0.0f);

    // A zero axis or quaternion stays zero and gives the identity.
    dlg.OnUpdate({{"0", "0", "0"}, {"0", "0", "0", "0"}});
    // The length is 0 here, and dividing by it would put NaN into the fields and the pose.
    EXPECT_EQ(dlg.orientation, (std::array<float, 4>{0, 0, 0, 0}));
    ExpectSamePose(dlg.Current(), Transform(), 0.0f, 0.0f);
}

TEST(TransformDialogCore, UpdateStopsAtTheFirstBadFieldAndStillApplies) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    RecordingOwner owner;
    LoggingTransformDialog dlg(kNotifyToolTransform, &owner);
    // Exchange order: orientation 1-3, then position 1-3: position 2 fails.
    dlg.OnUpdate({{"1", "oops", "3"}, {"10", "0", "0", "0"}});
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Please enter a number.");
    Vector p, a;
    dlg.GetPosition(p);
    dlg.GetAngles(a);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.z, 0.0f) << "fields after the failing one keep their old values";
    // The orientation was read before the failing position field, so its new value is already part
    // of the applied pose.
    EXPECT_NEAR(a.x, 10.0f, 1e-4f);
    // The failed read does not hold back the note: the owner is told about the partly updated
    // pose.
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], std::make_pair(kNotifyToolTransform, TransformDialogOwner::kApplyPose));
}

// SetAngles and SetPosition set both the current pose and the one reset goes back to; SetTransform
// replaces the current pose only.
TEST(TransformDialogCore, ResetReturnsToTheSeededPoseNotToSetTransform) {
    RecordingOwner owner;
    LoggingTransformDialog dlg(kNotifyBaseTransform, &owner);
    dlg.SetAngles(Vector(0, 0, 45));
    dlg.SetPosition(Vector(1, 2, 3));
    // Seeding does not refresh the fields, whereas SetTransform does so once.
    EXPECT_EQ(dlg.refreshes, 0);
    Transform other(5, 6, 7);
    other.SetPosition(Vector(9, 9, 9));
    dlg.SetTransform(other);
    EXPECT_EQ(dlg.refreshes, 1);
    ExpectSamePose(dlg.Current(), other, 0.0f, 0.0f);
    EXPECT_TRUE(owner.notes.empty());
    dlg.OnReset();
    Transform seeded(0, 0, 45);
    seeded.SetPosition(Vector(1, 2, 3));
    ExpectSamePose(dlg.Current(), seeded, 1e-6f, 1e-6f);
    // The reset is applied like an update and sends the one note so far, since SetTransform sent
    // none.
    ASSERT_EQ(owner.notes.size(), 1u);
    dlg.OnClose();
    EXPECT_EQ(owner.notes.back(), std::make_pair(kNotifyBaseTransform, TransformDialogOwner::kWindowClosing));
}

TEST(TransformDialogCore, SpinStepsByThePositionIncrementOnlyWithAnActiveDocument) {
    RecordingOwner owner;
    LoggingTransformDialog dlg(kNotifyObjectTransform, &owner);
    // Fields 0 to 2 are the position and 3 to 6 the orientation. A negative step count means up,
    // so the value changes by minus the count times the increment.
    dlg.OnSpin(3, -1);
    EXPECT_TRUE(owner.notes.empty()) << "no active document: nothing";
    EXPECT_EQ(dlg.orientation[0], 0.0f);

    CKovDoc doc;
    ActiveDocServices services;
    services.doc = &doc;
    ScopedDocumentServices scope(services);
    dlg.OnSpin(3, -1);  // up on an orientation field
    // The increment of a newly constructed document is 3, and it applies to angles as well as to
    // positions in spite of its name.
    EXPECT_FLOAT_EQ(dlg.orientation[0], 3.0f);
    dlg.OnSpin(1, +1);  // down on a position field
    EXPECT_FLOAT_EQ(dlg.position[1], -3.0f);
    doc.preferences.positionIncrement = 0.5f;
    dlg.OnSpin(6, -2);  // the hidden fourth field steps as well
    // Two steps up at 0.5 each add 1.0.
    EXPECT_FLOAT_EQ(dlg.orientation[3], 1.0f);
    Vector a, p;
    dlg.GetAngles(a);
    dlg.GetPosition(p);
    // Spinning changes the pose at once; no OnUpdate is needed in between.
    EXPECT_NEAR(a.x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, -3.0f);
    // One note for each of the three spins with a document, including the one on the hidden field.
    EXPECT_EQ(owner.notes.size(), 3u);
}

TEST(TransformDialogCore, SpinPastTheLargestNumberIsRefused) {
    RecordingOwner owner;
    LoggingTransformDialog dlg(kNotifyObjectTransform, &owner);
    CKovDoc doc;
    doc.preferences.positionIncrement = 3.0e38f;
    ActiveDocServices services;
    services.doc = &doc;
    ScopedDocumentServices scope(services);
    // Written straight into the displayed value. The largest float is about 3.4e38, so this is
    // still valid, but one further step down would overflow to minus infinity.
    dlg.position[0] = -3.0e38f;
    dlg.OnSpin(0, +1);  // down: −6e38 is no float
    Vector p;
    dlg.GetPosition(p);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(dlg.position[0]));
}

TEST(TransformDialogCore, CopyThenPasteGivesTheSamePose) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
    // The stored display values are copied, the fourth one not.
    dlg.position = {1, 2, 3};
    dlg.orientation = {0, -45.5f, 90, 7};
    dlg.OnCopy();
    ASSERT_TRUE(host.clipboard.has_value());
    // Six numbers, each after two blanks and with six decimals, position first. The 7 in the
    // fourth field does not appear.
    EXPECT_EQ(*host.clipboard, "  1.000000  2.000000  3.000000  0.000000  -45.500000  90.000000");
    dlg.SetAngles(Vector(10, -20, 30));
    dlg.ChangeOrientationRepresentation(2, dlg.Texts());
    dlg.OnCopy();

    RecordingOwner owner;
    LoggingTransformDialog other(kNotifyObjectTransform, &owner);
    // The copied text does not say which representation it is in, so both dialogs must use the
    // same one for the numbers to mean the same pose.
    other.ChangeOrientationRepresentation(2, other.Texts());
    const int refreshes = other.refreshes;
    other.OnPaste();
    EXPECT_TRUE(owner.notes.empty()) << "pasting applies nothing";
    EXPECT_EQ(other.refreshes, refreshes + 1);
    // Pasting only fills the displayed values; the pose follows when they are applied here.
    other.OnUpdate(other.Texts());
    ExpectSamePose(other.Current(), dlg.Current(), 1e-5f, 1e-6f);
    EXPECT_TRUE(host.boxes.empty());
}

TEST(TransformDialogCore, PasteTakesWhatTheTextHolds) {
    struct Case {
        const char* text;
        bool accepted;
        std::array<float, 3> position;
        std::array<float, 3> orientation;
    };
    // Three numbers fill the position alone, and a seventh is ignored. Reading ends at the first
    // word that is no number, so "1 2 x 4" is accepted with the third field unchanged. Text
    // without a leading number, and values that are infinite, NaN or too large for a float such as
    // 1e39, are refused.
    const Case cases[] = {
        {"4 5 6", true, {4, 5, 6}, {7, 8, 9}},
        {"\t1.5\r\n2.5\n-3e1 0 0 1 99", true, {1.5f, 2.5f, -30}, {0, 0, 1}},
        {"1 2 x 4", true, {1, 2, 3}, {7, 8, 9}},
        {"hello", false, {1, 2, 3}, {7, 8, 9}},
        {"", false, {1, 2, 3}, {7, 8, 9}},
        {"1 2 inf", false, {1, 2, 3}, {7, 8, 9}},
        {"nan 0 0 0 0 0", false, {1, 2, 3}, {7, 8, 9}},
        {"1e39 0 0", false, {1, 2, 3}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
        dlg.position = {1, 2, 3};
        dlg.orientation = {7, 8, 9, 11};
        EXPECT_EQ(dlg.PasteText(c.text), c.accepted) << c.text;
        EXPECT_EQ(dlg.position, c.position) << c.text;
        EXPECT_EQ((std::array<float, 3>{dlg.orientation[0], dlg.orientation[1], dlg.orientation[2]}),
                  c.orientation)
            << c.text;
        // Pasting never touches the fourth field, whichever way it ends.
        EXPECT_EQ(dlg.orientation[3], 11.0f);
        EXPECT_EQ(host.boxes.size(), c.accepted ? 0u : 1u) << c.text;
    }
    // An empty clipboard changes nothing and says nothing.
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
    dlg.position = {1, 2, 3};
    // An absent clipboard differs from an empty text: PasteText("") above raises a box, while this
    // returns before any refresh.
    dlg.OnPaste();
    EXPECT_EQ(dlg.position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(dlg.refreshes, 0);
    EXPECT_TRUE(host.boxes.empty());
}

TEST(TransformDialogCore, MatrixTextsShowRowsWithTheTranslationLast) {
    Transform pose(0, 0, 90);
    pose.SetPosition(Vector(1.5f, -2, 1234567));
    const auto texts = MatrixFieldTexts(pose);
    EXPECT_EQ(texts[0][3], "1.5");
    EXPECT_EQ(texts[1][3], "-2");
    // Numbers are shown with six significant digits, so 1234567 is rounded and switches to the
    // exponent form.
    EXPECT_EQ(texts[2][3], "1.23457e+06");
    // Texts are indexed by row, then column. For 90 degrees about z the sine sits at row 1, column
    // 0, and its negative at row 0, column 1; mixing up rows and columns would swap the signs.
    EXPECT_EQ(texts[1][0], "1");
    EXPECT_EQ(texts[0][1], "-1");
    EXPECT_EQ(texts[2][2], "1");
    EXPECT_EQ(texts[3], (std::array<std::string, 4>{"0", "0", "0", "1"}));
}
