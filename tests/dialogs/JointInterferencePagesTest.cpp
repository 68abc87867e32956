// The joint and interference pages of the system-parameters sheet, which
// write the robot's links and the document's interference pairs in place.
#include "dialogs/InterferencePageCore.h"
#include "dialogs/JointPageCore.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "platform/RecordingHost.h"

namespace {

// The fixture gives a new document three links and puts the joint page on joint 1. Tests type by
// changing a copy of the page's texts and handing it back, as the window would with its edit
// fields.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnNewDocument());
        for (int i = 0; i < 3; ++i) {
            auto link = std::make_unique<Link>();
            // Upper limits of 10, 20 and 30 let a test tell from the limit which joint the page
            // has loaded.
            link->upperLimit = float(10 * (i + 1));
            doc.robot.links.push_back(std::move(link));
        }
        joint.document = &doc;
        // Joint numbers count from 1, so joint 1 is links[0]. LoadJoint comes after the links are
        // in place because it copies from them into the page.
        joint.jointNumber = 1;
        joint.LoadJoint();
    }
    std::vector<std::string> JointTexts() { return ShowFields(joint.Fields()); }

    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    CKovDoc doc;
    JointPageCore joint;
};

TEST_F(Pages, TheJointSpinWrapsAtBothEndsAndStoresTheJointItLeaves) {
    std::vector<std::string> texts = JointTexts();
    texts[std::size_t(FindField(joint.Fields(), "Max"))] = "55";
    // The type is no text field, so it is set on the page's member. The store behind OnSpin writes
    // it to the link together with the texts.
    joint.jointType = JointPageCore::kPrismatic;
    ASSERT_TRUE(joint.OnSpin(+1, texts));  // down from joint 1
    EXPECT_EQ(joint.jointNumber, 3);
    EXPECT_FLOAT_EQ(doc.robot.links[0]->upperLimit, 55.0f);
    EXPECT_EQ(doc.robot.links[0]->parameters.jointType, 2);
    EXPECT_FLOAT_EQ(joint.upperLimit, 30.0f);
    ASSERT_TRUE(joint.OnSpin(-1, JointTexts()));  // up from joint 3
    EXPECT_EQ(joint.jointNumber, 1);
    EXPECT_EQ(joint.jointType, JointPageCore::kPrismatic);
    joint.jointType = JointPageCore::kRevolute;
    EXPECT_TRUE(joint.StoreJoint(JointTexts()));
    EXPECT_EQ(doc.robot.links[0]->parameters.jointType, 1);
}

TEST_F(Pages, AJointFieldThatDoesNotReadIsNeitherStoredNorLeft) {
    std::vector<std::string> texts = JointTexts();
    texts[std::size_t(FindField(joint.Fields(), "Max"))] = "70";
    // Max reads and Offset does not. That the limit stays 10 in the link and on the page shows
    // that one bad text holds back the good ones too.
    texts[std::size_t(FindField(joint.Fields(), "Offset"))] = "abc";
    EXPECT_FALSE(joint.OnSpin(+1, texts));
    EXPECT_EQ(host.LastBoxText(), "Please enter a number.");
    EXPECT_EQ(joint.jointNumber, 1);
    EXPECT_FLOAT_EQ(doc.robot.links[0]->upperLimit, 10.0f);
    EXPECT_FLOAT_EQ(joint.upperLimit, 10.0f);
}

TEST_F(Pages, WithoutLinksNoJointIsShown) {
    doc.robot.links.clear();
    joint.LoadJoint();
    EXPECT_EQ(joint.jointNumber, 0);
    // With joint number 0 there is nothing to store. This counts as success, and the empty text
    // list is not an error.
    EXPECT_TRUE(joint.StoreJoint({}));
}

// Answers the group picker without a window and counts how often it was asked. An answer of -1
// means the user cancelled.
struct PickingServices : DocumentServices {
    int answer = -1;
    int calls = 0;
    int PickGroup(CKovDoc&) override {
        ++calls;
        return answer;
    }
};

TEST_F(Pages, InterferencePairsAreListedAddedPickedAndRemovedInPlace) {
    doc.AddUserGroup(0);
    doc.AddUserGroup(0);
    const int g3 = doc.AddUserGroup(0);
    const std::string g3Name = doc.groups[std::size_t(g3)]->name;
    PickingServices services;
    ScopedDocumentServices scopedServices(services);
    InterferencePageCore page;
    page.document = &doc;
    EXPECT_TRUE(page.ListTexts().empty());
    page.OnPick(false, {});  // no pair: nothing asked
    EXPECT_EQ(services.calls, 0);

    page.OnAdd({"0"});
    // A new pair has group 0 at both ends. The list writes that group as dashes, while the two
    // group fields show it by number and name.
    EXPECT_EQ(page.ListTexts(), (std::vector<std::string>{"--- and --- "}));
    EXPECT_EQ(page.groupAText, "(0) WORLD");
    EXPECT_EQ(page.groupBText, "(0) WORLD");

    services.answer = g3;
    // True picks the second group of the pair. The typed clearance is stored by the same call.
    page.OnPick(true, {"2.5"});
    EXPECT_EQ(page.ListTexts(), (std::vector<std::string>{"--- and (3) " + g3Name + " "}));
    EXPECT_FLOAT_EQ(doc.interferences[0]->clearance, 2.5f);
    page.active = 0;
    page.OnApply({"2.5"});
    EXPECT_EQ(page.ListTexts()[0], "--- and (3) " + g3Name + " (inactive)");
    services.answer = -1;  // the picker cancelled
    page.OnPick(true, {"2.5"});
    // A cancelled pick does not keep the old group: the -1 ends up as group 0, WORLD.
    EXPECT_EQ(doc.interferences[0]->groupB, 0);

    page.OnRemove();
    EXPECT_TRUE(doc.interferences.empty());
    EXPECT_EQ(page.checkIndex, 0);
    const int before = services.calls;
    // The list is empty again while checkIndex is 0, so the page must look at the list and not at
    // the index before it asks for a group.
    page.OnPick(false, {});
    EXPECT_EQ(services.calls, before);
}

}  // namespace
