/*
 * Checks how a pose is passed on through a file, first the record format and then the dialog's
 * link that uses it. ChooseLink closes any existing link and takes the period and mode; StartLink
 * is then given the file. When sending, each update replaces the file's content with one record.
 * When receiving, the file is read on each timer tick and again on an update, and a valid record
 * becomes the current pose. Messages to the user are collected by the scoped host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "DialogTestSupport.h"
#include "dialogs/TransformLinkRecord.h"
#include "platform/RecordingHost.h"

namespace {

// Builds the expected bytes by shifting the bit pattern, lowest byte first, so the result does not
// depend on the byte order of the machine running the test.
std::vector<std::uint8_t> RecordBytes(std::initializer_list<double> values) {
    std::vector<std::uint8_t> bytes;
    for (double v : values) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) bytes.push_back(std::uint8_t(bits >> (8 * i)));
    }
    return bytes;
}

std::vector<std::string> BoxTexts(const platform::RecordingHost& host) {
    std::vector<std::string> texts;
    for (const auto& b : host.boxes) texts.push_back(b.text);
    return texts;
}

}  // namespace

TEST(TransformLinkRecord, EncodesSixLittleEndianDoubles) {
    Transform pose(15, -30, 45);
    pose.SetPosition(Vector(1.5f, -2.0f, 100.0f));
    const auto record = TransformLinkRecord::FromTransform(pose);
    const auto bytes = record.Encode();
    Vector angles;
    // The angles are read back from the pose instead of using 15, -30 and 45, because they pass
    // through a rotation matrix and may differ in the last bits, which a byte comparison would
    // notice.
    pose.GetFixedAngles(angles);
    const auto expected = RecordBytes({1.5, -2.0, 100.0, double(angles.x), double(angles.y), double(angles.z)});
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    // 1.5 is 0x3FF8000000000000: lowest byte first.
    EXPECT_EQ(bytes[7], 0x3F);
    EXPECT_EQ(bytes[6], 0xF8);
    EXPECT_EQ(bytes[0], 0x00);

    TransformLinkRecord back;
    ASSERT_TRUE(TransformLinkRecord::Decode(bytes.data(), bytes.size(), back));
    Transform restored;
    ASSERT_TRUE(back.ToTransform(restored));
    ExpectSamePose(restored, pose, 1e-6f, 0.0f);
    // Six doubles take 48 bytes, so 47 is one short of a whole record.
    EXPECT_FALSE(TransformLinkRecord::Decode(bytes.data(), 47, back));
}

TEST(TransformLinkRecord, RefusesValuesThatAreNotFiniteFloats) {
    // 1e300 is a finite double but far beyond the range of a float, so checking the double alone
    // would let it through.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300};
    for (double v : bad) {
        for (int field = 0; field < 6; ++field) {
            TransformLinkRecord r;
            // Lets the loop place the bad value in each of the six fields in turn, with the others
            // at their defaults.
            double* f[] = {&r.x, &r.y, &r.z, &r.rx, &r.ry, &r.rz};
            *f[field] = v;
            Transform pose(1, 2, 3);
            const Transform before = pose;
            EXPECT_FALSE(r.ToTransform(pose)) << field;
            // A refused record must leave the caller's pose exactly as it was, hence the zero
            // tolerances.
            ExpectSamePose(pose, before, 0.0f, 0.0f);
        }
    }
}

TEST(TransformLink, SendWritesExactlyOneRecordOnEveryApply) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    TempFolder dir;
    const std::string file = dir.File(TransformLinkFile::kDefaultName);
    // Longer than one record, so old bytes would remain behind the new ones if the file were
    // overwritten without being truncated.
    WriteBytes(file, std::vector<std::uint8_t>(100, 0xAB));
    LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
    // Mode 2 sends and mode 1 receives; true means that a file is still to be chosen and StartLink
    // should follow.
    ASSERT_TRUE(dlg.ChooseLink(2.0f, 2));
    dlg.StartLink(&file);
    EXPECT_EQ(dlg.Link(), TransformDialogCore::LinkMode::Send);
    EXPECT_TRUE(dlg.timerStarts.empty());
    EXPECT_EQ(ReadBytes(file).size(), 0u) << "sending truncates the file";
    dlg.OnUpdate({{"1", "2", "3"}, {"0", "0", "90", "0"}});
    EXPECT_EQ(ReadBytes(file), RecordBytes({1, 2, 3, 0, 0, 90}));
    dlg.OnUpdate({{"4", "5", "6"}, {"0", "0", "0", "0"}});
    // The second record replaces the first: the file holds 48 bytes again, not 96.
    EXPECT_EQ(ReadBytes(file), RecordBytes({4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(BoxTexts(host), (std::vector<std::string>{"Sending Socket Activated."}));

    // A new choice closes the old link first.
    EXPECT_FALSE(dlg.ChooseLink(1.0f, 0));
    EXPECT_EQ(BoxTexts(host).back(), "Existing Socket Connection Closed.");
    dlg.OnUpdate({{"7", "7", "7"}, {"0", "0", "0", "0"}});
    // The last pose sent before closing is still there, so the update after it no longer reached
    // the file.
    EXPECT_EQ(ReadBytes(file), RecordBytes({4, 5, 6, 0, 0, 0}));
}

TEST(TransformLink, ReceiveWaitsForAWholeRecordAndIgnoresADamagedOne) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    TempFolder dir;
    const std::string file = dir.File("pose.txt");
    const auto record = RecordBytes({10, 20, 30, 0, 0, 90});
    // Stands for a file whose sender is still writing: one byte is missing from the record.
    WriteBytes(file, std::vector<std::uint8_t>(record.begin(), record.begin() + 47));

    RecordingOwner owner;
    LoggingTransformDialog dlg(kNotifyBaseTransform, &owner);
    ASSERT_TRUE(dlg.ChooseLink(0.25f, 1));
    dlg.StartLink(&file);
    EXPECT_EQ(dlg.timerStarts, (std::vector<std::uint32_t>{250}));
    dlg.OnTimer();
    // A short file is skipped without a note, and the list of boxes further down shows that it
    // raises no message either.
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(dlg.Current().m[0][3], 0.0f);

    WriteBytes(file, record);
    dlg.OnTimer();
    ASSERT_EQ(owner.notes.size(), 1u);
    Transform expected(0, 0, 90);
    expected.SetPosition(Vector(10, 20, 30));
    ExpectSamePose(dlg.Current(), expected, 1e-6f, 0.0f);
    // One start from StartLink and one from each of the two ticks, even though the first tick
    // found no whole record.
    EXPECT_EQ(dlg.timerStarts.size(), 3u) << "every tick starts the timer again";

    // Update in receive mode: typed pose, then the file's pose; two notes.
    dlg.OnUpdate({{"1", "1", "1"}, {"0", "0", "0", "0"}});
    // One note from the earlier tick plus two from this update. The file's pose is applied second
    // and so replaces the typed one.
    EXPECT_EQ(owner.notes.size(), 3u);
    ExpectSamePose(dlg.Current(), expected, 1e-6f, 0.0f);

    // A record with a NaN changes nothing; it is reported once, not on every tick.
    auto damaged = record;
    const auto nan = RecordBytes({std::numeric_limits<double>::quiet_NaN()});
    // Byte 8 begins the second double, so only y is damaged and the other five values remain
    // valid.
    std::copy(nan.begin(), nan.end(), damaged.begin() + 8);
    WriteBytes(file, damaged);
    dlg.OnTimer();
    dlg.OnTimer();
    EXPECT_EQ(owner.notes.size(), 3u);
    ExpectSamePose(dlg.Current(), expected, 1e-6f, 0.0f);
    EXPECT_EQ(BoxTexts(host),
              (std::vector<std::string>{"Receiving Socket Activated.", "Socket File Holds No Valid Pose."}));

    dlg.OnClose();
    // Closing has to stop the timer as well as drop the link, or ticks would go on reaching a
    // closed dialog.
    EXPECT_EQ(dlg.timerStops, 1);
    EXPECT_EQ(dlg.Link(), TransformDialogCore::LinkMode::None);
    Vector reset;
    dlg.ResetTransform().GetPosition(reset);
    EXPECT_EQ(reset.x, 0.0f) << "the link never changes the reset pose";
}

TEST(TransformLink, FailedOrCancelledChoicesLeaveTheLinkOff) {
    struct Case {
        int mode;
        bool cancel;
        const char* message;  // null: no message
    };
    const Case cases[] = {
        {1, true, nullptr},
        {2, true, nullptr},
        {1, false, "Could Not Open Socket File for Receiving!"},
        {2, false, "Could Not Open Socket File for Sending!"},
        {-1, false, nullptr},
    };
    for (const Case& c : cases) {
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        TempFolder dir;
        // The folders do not exist, and opening a file does not create them, so both reading and
        // writing fail.
        const std::string missing = dir.File("no/such/dir/transock.txt");
        LoggingTransformDialog dlg(kNotifyObjectTransform, nullptr);
        // A null file name stands for a cancelled file choice, which ends without a message,
        // unlike a file that cannot be opened.
        if (dlg.ChooseLink(1.0f, c.mode)) dlg.StartLink(c.cancel ? nullptr : &missing);
        EXPECT_EQ(dlg.Link(), TransformDialogCore::LinkMode::None) << c.mode;
        EXPECT_TRUE(dlg.timerStarts.empty());
        dlg.OnUpdate(dlg.Texts());
        EXPECT_EQ(BoxTexts(host), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// Fractions of a millisecond are cut off, so 2.9999 s gives 2999. Zero, negative and NaN periods
// become 1 ms, and 1e12 s is held at 4294967295, the largest 32-bit value, where a plain
// conversion would be undefined.
TEST(TransformLink, TimerPeriodInWholeMilliseconds) {
    struct Case {
        float seconds;
        std::uint32_t ms;
    };
    const Case cases[] = {{1.0f, 1000}, {0.5f, 500}, {0.0015f, 1}, {2.9999f, 2999},
                          {0.0f, 1},    {-3.0f, 1}, {std::nanf(""), 1}, {1e12f, 4294967295u}};
    for (const Case& c : cases) EXPECT_EQ(TransformDialogCore::TimerMilliseconds(c.seconds), c.ms) << c.seconds;
}
