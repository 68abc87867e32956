// The peripheral device windows, without a display.
#include "dialogs/PeripheralControlDialogCore.h"
#include "dialogs/PeripheralDevicesDialogCore.h"
#include "dialogs/PeripheralInputDialogCore.h"

#include <gtest/gtest.h>

#include "platform/RecordingHost.h"
#include "support/TestModel.h"

namespace {

class PeripheralDialogsTest : public ::testing::Test {
protected:
    // Two user groups are made under WORLD and their indices kept, so a test can bind either one
    // to a device.
    PeripheralDialogsTest() : scoped_(host_), doc_(NewTestDocument()) {
        g1_ = doc_->AddUserGroup(0);
        g2_ = doc_->AddUserGroup(0);
        doc_->ResolveGroupTable();
    }
    void AddDevices(PeripheralDevicesDialogCore& window, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Add is given the name and value on show, so the device being left is stored
            // unchanged. The new device is then current, and Apply names it.
            window.Add(window.name, window.valueText);
            window.Apply(name, "0");
        }
    }
    // Reads the group's rotation about z from its relative transform, which is where a device
    // bound to that rotation has its effect.
    float AngleZ(int g) const {
        Vector angles;
        doc_->groups[std::size_t(g)]->relativeTransform.GetFixedAngles(angles);
        return angles.z;
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
    std::uint16_t g1_ = 0, g2_ = 0;
};

}  // namespace

TEST_F(PeripheralDialogsTest, DeviceListAddsRenamesAndRemoves) {
    PeripheralDevicesDialogCore window(*doc_);
    window.Show();
    EXPECT_EQ(window.name, "No Devices Exist");
    // With no device in the list this returns without touching anything, and the adding that
    // follows works as usual.
    window.Remove();  // nothing to remove
    AddDevices(window, {"Table", "Slide", "Door"});
    EXPECT_EQ(PeripheralDeviceLines(*doc_)[1], "2 Slide");
    // A typed value is stored but moves nothing until the device is applied.
    doc_->groups[g1_]->peripheral.channel = 3;
    // A binding has two sides that must agree: the group's channel, counted from 1, and the
    // device's list of groups. Channel 3 is therefore peripherals[2], the door.
    doc_->groups[g1_]->peripheral.component = 5;
    doc_->peripherals[2]->groups.push_back(g1_);
    doc_->ResolveGroupTable();
    window.Apply("Door", "45");
    EXPECT_FLOAT_EQ(doc_->peripherals[2]->value, 45.0f);
    // The device is not marked as pending, so the stored 45 does not turn the group at the next
    // resolve.
    EXPECT_EQ(doc_->peripherals[2]->pending, 0);
    EXPECT_FLOAT_EQ(AngleZ(g1_), 0.0f);
    // A value that does not read keeps the one shown.
    window.Apply("Door", "wide");
    EXPECT_EQ(host_.boxes.back().text, "Please enter a number.");
    EXPECT_FLOAT_EQ(doc_->peripherals[2]->value, 45.0f);

    // The text arguments belong to the door, which is being left; index 0 then makes the table the
    // device to remove.
    window.Choose(0, "Door", "45");
    window.Remove();
    EXPECT_EQ(doc_->peripherals.size(), 2u);
    // Channels are positions in the list. Removing the first device turns channel 3 into 2, or the
    // group would follow a device that is not there.
    EXPECT_EQ(doc_->groups[g1_]->peripheral.channel, 2);  // the door moved down
    EXPECT_EQ(window.name, "Slide");
}

TEST_F(PeripheralDialogsTest, BindingToDeviceTwoOnRzThenInputTurnsTheGroup) {
    PeripheralDevicesDialogCore devices(*doc_);
    AddDevices(devices, {"Table", "Turntable"});

    PeripheralControlDialogCore binding(*doc_, g1_);
    EXPECT_EQ(binding.channel, 0);
    const std::vector<std::string> entries = binding.DeviceEntries();
    // The entry for no control comes first, so an entry's position equals the channel number it
    // stands for.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "No Peripheral Control");
    EXPECT_EQ(entries[2], "2 Turntable");
    // Device 2 drives rotation about z with an offset of 10 and a factor of 2. Ok writes the
    // group's side and adds the group to the device's list.
    ASSERT_TRUE(binding.Ok(2, 5, "10", "2"));
    EXPECT_EQ(doc_->groups[g1_]->peripheral.channel, 2);
    EXPECT_EQ(doc_->peripherals[1]->groups, std::vector<std::uint16_t>{g1_});

    PeripheralInputDialogCore input(*doc_);
    input.Refill();
    ASSERT_EQ(input.lines.size(), 2u);
    input.Choose(1);
    input.Apply("5");
    // The angle is 10 + 2 * 5 = 20. Apply here moves the group at once, unlike Apply in the device
    // list.
    EXPECT_NEAR(AngleZ(g1_), 20.0f, 1e-4f);
    // A spin step down with the default increment of 3.
    input.Spin(1);
    // A positive step lowers the value: 5 - 3 = 2, and the angle becomes 10 + 2 * 2 = 14.
    EXPECT_EQ(input.valueText, "2");
    EXPECT_NEAR(AngleZ(g1_), 14.0f, 1e-4f);
}

TEST_F(PeripheralDialogsTest, BindingRefusalsAndUnbinding) {
    PeripheralDevicesDialogCore devices(*doc_);
    AddDevices(devices, {"Table"});
    PeripheralControlDialogCore binding(*doc_, g2_);
    ASSERT_TRUE(binding.Ok(1, 0, "0", "1"));
    // A field that is no number writes nothing; positions outside the lists
    // keep the binding's values.
    PeripheralControlDialogCore again(*doc_, g2_);
    EXPECT_EQ(again.channel, 1);
    // Entry 0 would have released the group, but the unreadable number stops the call before the
    // channel is written.
    EXPECT_FALSE(again.Ok(0, 3, "x", "1"));
    EXPECT_EQ(doc_->groups[g2_]->peripheral.channel, 1);
    // Positions -1 and 9 are not errors. Ok succeeds and keeps channel 1 and component 0.
    EXPECT_TRUE(again.Ok(-1, 9, "0", "1"));
    EXPECT_EQ(doc_->groups[g2_]->peripheral.channel, 1);
    EXPECT_EQ(doc_->groups[g2_]->peripheral.component, 0);
    // Back to no control: out of the device's list.
    PeripheralControlDialogCore off(*doc_, g2_);
    EXPECT_TRUE(off.Ok(0, 0, "0", "1"));
    EXPECT_EQ(doc_->groups[g2_]->peripheral.channel, 0);
    // Both sides of the binding are undone, so the device no longer drives this group.
    EXPECT_TRUE(doc_->peripherals[0]->groups.empty());
}

TEST_F(PeripheralDialogsTest, InputRefillsAndChecksBeforeItWrites) {
    PeripheralInputDialogCore input(*doc_);
    input.Refill();
    EXPECT_EQ(input.selected, -1);
    input.Apply("5");
    input.Spin(-1);  // nothing selected: nothing happens
    PeripheralDevicesDialogCore devices(*doc_);
    AddDevices(devices, {"A", "B"});
    input.Refill();
    input.Choose(1);
    // The device is deleted behind the window, whose selection still says 1. Apply has to check
    // that index against the document before it writes.
    doc_->DeletePeripheral(1);
    input.Apply("7");  // the device is gone
    // The 7 did not land on the remaining device in place of the deleted one.
    EXPECT_FLOAT_EQ(doc_->peripherals[0]->value, 0.0f);
    input.Refill();
    // Refill brings the selection back into range, from 1 to the one device left at 0.
    EXPECT_EQ(input.selected, 0);
    EXPECT_EQ(input.lines.size(), 1u);
}
