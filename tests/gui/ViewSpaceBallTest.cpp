// The SpaceBall entries of a model window over a pseudo-terminal standing in
// for the serial port: the device's side of the line is the test's.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "foundation/FloatArray.h"
#include "links/ui/SerialPortLine.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using shelltest::ModelWindowTest;

// The test holds both ends of a pseudo-terminal: it reads and writes device_ as the hardware
// would, while the program opens the other end by its name. The test keeps port_ open as well, so
// the terminal stays usable while the program has no line open.
class ViewSpaceBall : public ModelWindowTest {
protected:
    void SetUp() override {
        ModelWindowTest::SetUp();
        char name[256] = {};
        // A failure here skips the test body but still runs TearDown, which is why both
        // descriptors start at -1 and are checked before being closed.
        ASSERT_EQ(::openpty(&device_, &port_, name, nullptr, nullptr), 0);
        // Raw mode keeps the terminal from echoing bytes or turning carriage returns into
        // newlines, either of which would spoil the protocol. Non-blocking reads let Received()
        // return once the line is drained.
        termios raw{};
        ::tcgetattr(device_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(device_, TCSANOW, &raw);
        ::fcntl(device_, F_SETFL, ::fcntl(device_, F_GETFL) | O_NONBLOCK);
        // The line object is shared by the whole process, so the override has to be in place
        // before a command opens the port and has to be taken back in TearDown.
        SerialPortLine::Instance().SetDeviceOverride(QString::fromLatin1(name));
        const std::string sample = std::string(ARMIVO_TEST_DATA) + "/../../samples/robot-cell.kov";
        ASSERT_NE(app_.OpenDocumentFile(sample), nullptr);
        ASSERT_GT(Doc()->robot.LinkCount(), 0);
    }
    // The program's line is destroyed before the terminal under it is closed, and the base fixture
    // goes last, in the reverse of SetUp.
    void TearDown() override {
        SerialPortLine::Instance().Destroy();
        SerialPortLine::Instance().SetDeviceOverride(QString());
        if (port_ >= 0) ::close(port_);
        if (device_ >= 0) ::close(device_);
        ModelWindowTest::TearDown();
    }
    // What the program wrote to the device so far.
    std::string Received() {
        std::string bytes;
        char chunk[256];
        for (;;) {
            // With nothing waiting, the non-blocking read returns -1 and ends the loop.
            const ssize_t got = ::read(device_, chunk, sizeof chunk);
            if (got <= 0) break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    void Send(const std::string& bytes) { ASSERT_EQ(::write(device_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Big-endian two's complement: 40 becomes 00 28 and -2 becomes FF FE. The string has a length
    // of two even when a byte is zero.
    static std::string Word(int v) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        return {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
    }
    FloatArray Joints() const {
        FloatArray joints;
        Doc()->robot.GetJoints(joints);
        return joints;
    }
    // The comparison is exact, so the smallest joint change counts as movement.
    static bool Same(const FloatArray& a, const FloatArray& b) {
        if (a.GetSize() != b.GetSize()) return false;
        for (int i = 0; i < a.GetSize(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    int device_ = -1;
    int port_ = -1;
};

TEST_F(ViewSpaceBall, InitialisesTheDeviceMovesTheToolAndButtonsOnlyChangeGains) {
    // Robot control needs an active SpaceBall.
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kSpaceBallRobotControl);
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("The SpaceBall must be active in order to control the robot!"));
    EXPECT_FALSE(IsChecked(cmd::kSpaceBallRobotControl));

    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kSpaceBallActive);
    ASSERT_EQ(driver_.boxTexts.size(), 2u);
    ASSERT_EQ(driver_.boxTexts[1], QString("SpaceBall Initialized!"));
    EXPECT_TRUE(IsChecked(cmd::kSpaceBallActive));
    std::string init;
    // Received() removes what it returns, so the pieces are gathered across polls until the 33
    // bytes of the expected string are there.
    ASSERT_TRUE(shelltest::WaitFor([&] {
        init += Received();
        return init.size() >= 33;
    }));
    EXPECT_EQ(init, "\rCB\rNT\rFT?\rFR?\rP@r@r\rMSSV\rZ\rBcCc\r");

    Choose(cmd::kSpaceBallRobotControl);
    EXPECT_TRUE(IsChecked(cmd::kSpaceBallRobotControl));
    const FloatArray before = Joints();
    const Vector toolBefore = [this] {
        Vector p;
        Doc()->robot.GetToolWorld().GetPosition(p);
        return p;
    }();
    // A motion report: two bytes, six values, the carriage return.
    Send("D" + std::string("\x01\x02", 2) + Word(40) + Word(0) + Word(0) + Word(0) + Word(0) + Word(0) + "\r");
    // The report arrives asynchronously, so the joints are polled instead of being read straight
    // after Send.
    ASSERT_TRUE(shelltest::WaitFor([&] { return !Same(Joints(), before); })) << "the tool did not move";
    Vector toolAfter;
    Doc()->robot.GetToolWorld().GetPosition(toolAfter);
    EXPECT_GT(std::abs(toolAfter.x - toolBefore.x) + std::abs(toolAfter.y - toolBefore.y) +
                  std::abs(toolAfter.z - toolBefore.z),
              0.1f);

    // A gain button: the gains change, nothing moves.
    const FloatArray moved = Joints();
    const double gain = View()->SpaceBall().translationGain;
    // The zero byte is appended as a char; inside a plain literal it would end the string early.
    Send(std::string("K") + '\x02' + '\x00' + "\r");
    ASSERT_TRUE(shelltest::WaitFor([&] { return View()->SpaceBall().translationGain != gain; }));
    EXPECT_DOUBLE_EQ(View()->SpaceBall().translationGain, gain * 1.25);
    // The pause gives an unwanted movement time to show; comparing at once could pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(Same(Joints(), moved));

    // The command is a toggle: chosen while active, it closes the connection and removes the line
    // object.
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kSpaceBallActive);
    EXPECT_EQ(driver_.boxTexts.back(), QString("SpaceBall Connection Closed."));
    EXPECT_FALSE(SerialPortLine::Instance().Exists());
}

TEST_F(ViewSpaceBall, ClosingTheViewClosesTheLineItOpened) {
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kSpaceBallActive);
    ASSERT_TRUE(SerialPortLine::Instance().Exists());
    app_.CloseAllDocuments();
    // Closing the documents may leave the view's deletion pending, so it is carried out before the
    // line is checked.
    shelltest::FlushDeletes();
    EXPECT_FALSE(SerialPortLine::Instance().Exists());
}

}  // namespace
