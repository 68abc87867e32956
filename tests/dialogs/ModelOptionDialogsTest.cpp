// The logic of the model-wide option windows: faceting with its exact
// Cancel, the export options' group, the residual file and the merge choices.
#include "dialogs/ExportOptionsDialogCore.h"
#include "dialogs/FacetingDialogCore.h"
#include "dialogs/MergeOptionsDialogCore.h"
#include "dialogs/ResidualsDialogCore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "DialogTestSupport.h"
#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/Ball.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"

namespace {

// The document holds a cylinder, a ball and a box, in that order. The faceting tests compare the
// facet counts of the first two before and after the window's actions.
class ModelOptionDialogs : public ::testing::Test {
protected:
    ModelOptionDialogs() : scoped_(host_) {
        doc_.OnNewDocument();
        auto cylinder = std::make_unique<Cylinder>();
        // Seven facets make rounding visible: a count that has been truncated on the way does not
        // return to 7 by dividing.
        cylinder->facetCount = 7;
        cylinder->Regenerate();
        doc_.objects.push_back(std::move(cylinder));
        auto ball = std::make_unique<Ball>();
        ball->Regenerate();
        doc_.objects.push_back(std::move(ball));
        doc_.objects.push_back(std::make_unique<Box>());
    }
    // The casts rest on the order in which the constructor adds the shapes. Anything put before
    // them would make both accessors wrong.
    Cylinder& TheCylinder() { return static_cast<Cylinder&>(*doc_.objects[0]); }
    Ball& TheBall() { return static_cast<Ball&>(*doc_.objects[1]); }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    CKovDoc doc_;
};

TEST_F(ModelOptionDialogs, FacetingUpdatesInTurnAndCancelRestoresTheOpeningCountsExactly) {
    const std::uint16_t theta = TheBall().thetaFacets, phi = TheBall().phiFacets;
    const std::size_t vertices = TheCylinder().vertices.size();
    FacetingDialogCore faceting(doc_);
    ASSERT_TRUE(faceting.Update("2"));
    ASSERT_TRUE(faceting.Update("3"));
    EXPECT_EQ(TheCylinder().facetCount, 42);
    // Each factor applies to the current counts, so 7 becomes 14 and then 42, and the product of
    // the factors is kept as 6.
    EXPECT_FLOAT_EQ(faceting.cumulative, 6.0f);
    // A factor that truncates would not come back by its reciprocal.
    ASSERT_TRUE(faceting.Update("0.33"));
    // 42 times 0.33 is 13.86, cut to 13. Dividing 13 by the whole factor of 1.98 gives 6.57 and so
    // 6 facets, which is why Cancel needs the counts saved at opening.
    faceting.Cancel();
    EXPECT_EQ(TheCylinder().facetCount, 7);
    // The vertex count is back as well, so Cancel rebuilds the mesh and does not just reset the
    // number.
    EXPECT_EQ(TheCylinder().vertices.size(), vertices);
    EXPECT_EQ(TheBall().thetaFacets, theta);
    EXPECT_EQ(TheBall().phiFacets, phi);
}

TEST_F(ModelOptionDialogs, FacetingOkKeepsWhatWasAppliedAndBadFactorsChangeNothing) {
    {
        FacetingDialogCore faceting(doc_);
        // Zero, a negative, a text and infinity are each refused with one message before a shape
        // is touched. The third message is the one for "abc".
        for (const char* bad : {"0", "-2", "abc", "inf"}) {
            EXPECT_FALSE(faceting.Update(bad)) << bad;
            EXPECT_EQ(TheCylinder().facetCount, 7) << bad;
        }
        EXPECT_EQ(host_.boxes.size(), 4u);
        EXPECT_EQ(host_.boxes[2].text, "Please enter a number.");
        ASSERT_TRUE(faceting.Update("2"));
    }  // OK: the window closes and nothing is undone
    EXPECT_EQ(TheCylinder().facetCount, 14);
}

// The window knows the shapes that were there when it opened. A shape added later has no saved
// count, and Cancel must neither change it nor lose its place in matching the others.
TEST_F(ModelOptionDialogs, FacetingCancelKeepsObjectsAddedMeanwhile) {
    FacetingDialogCore faceting(doc_);
    ASSERT_TRUE(faceting.Update("2"));
    auto added = std::make_unique<Cylinder>();
    added->facetCount = 30;
    doc_.objects.push_back(std::move(added));
    faceting.Cancel();
    EXPECT_EQ(TheCylinder().facetCount, 7);
    EXPECT_EQ(static_cast<Cylinder&>(*doc_.objects.back()).facetCount, 30);
}

TEST_F(ModelOptionDialogs, ExportOptionsTakeTheSelectedGroupOrAllObjects) {
    ExportOptionsDialogCore options;
    options.doc = &doc_;
    // Extension and file type are supplied by the caller; the browse filter and the initial name
    // are built from them.
    options.extension = "igs";
    options.fileType = "IGES File";
    options.Open();
    EXPECT_EQ(options.groupIndex, 0);
    EXPECT_EQ(options.groupName, "WORLD");
    EXPECT_EQ(options.BrowseFilter(), "IGES File (*.igs) | *.igs | All Files (*.*) | (*.*)||");
    EXPECT_EQ(options.BrowseInitialName(), "*.igs");

    const std::uint16_t g = doc_.AddUserGroup(0);
    // The selection is an object, not a group. Open finds the group through it, so a member of the
    // new group is selected here.
    doc_.selectedObject = doc_.groups[g]->members[0];
    options.Open();
    EXPECT_EQ(options.groupIndex, g);
    EXPECT_EQ(options.groupName, doc_.groups[g]->name);
    options.Accept();
    EXPECT_EQ(options.groupIndex, g);
    // Contents 0 asks for all objects, and Accept turns that into a group index of -1. Before
    // this, Accept kept the group that Open had found.
    options.contents = 0;
    options.Accept();
    EXPECT_EQ(options.groupIndex, -1);
}

TEST_F(ModelOptionDialogs, ResidualFileHoldsExactlyTheLinesAndFailuresAreReported) {
    TempFolder dir;
    const std::vector<std::string> lines = {"first 1.5", "second", "third  x"};
    ResidualsDialogCore residuals(lines, "IGES Import Results:");
    const std::string path = dir.File("out.err");
    ASSERT_TRUE(residuals.SaveToFile(path));
    // Binary mode keeps the line ends as they are in the file, so the comparison covers each byte,
    // including the double space and the final newline.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "first 1.5\nsecond\nthird  x\n");
    EXPECT_TRUE(host_.boxes.empty());

    // The folder does not exist, so the file cannot be opened and the message appears before any
    // writing.
    EXPECT_FALSE(residuals.SaveToFile(dir.File("missing/out.err")));
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Could not open file!");
    // A device that takes nothing: the write fails and says so.
    if (std::filesystem::exists("/dev/full")) {
        // This device can be opened but refuses the data. Three short lines fit in a stream's
        // buffer, so the error shows only on flushing, and success may not be reported before
        // that. Systems without the device skip the check.
        EXPECT_FALSE(residuals.SaveToFile("/dev/full"));
        EXPECT_EQ(host_.boxes.size(), 2u);
    }
}

TEST(MergeOptions, ClearedAtFirstAndTheViewSetsTheFirstTwo) {
    MergeOptionsDialogCore merge;
    for (std::uint8_t option : merge.options) EXPECT_EQ(option, 0);
    // The view's defaults turn on options 0 and 1 and leave the other five at 0.
    merge.SetViewDefaults();
    const std::array<std::uint8_t, 7> expected = {1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(merge.options, expected);
    EXPECT_STREQ(merge.kChoices[2].label, "Import Robot Base Group");
    EXPECT_STREQ(merge.kChoices[2].groupBox, "Robot");
}

}  // namespace
