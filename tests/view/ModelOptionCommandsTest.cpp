/*
 * Checks that scaling the whole model turns down unusable factors with one message box, and that a
 * usable factor modifies the document only after the user answers Yes.
 */
#include "view/ModelOptionCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestModel.h"
#include "platform/RecordingHost.h"

TEST(ScaleEntireModel, RefusesFactorsThatCannotBeUndoneBeforeAsking) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    auto doc = NewTestDocument();
    AddTestBox(*doc, Vector(), Vector(2, 2, 2));
    // Zero, negative and non-finite factors are joined by 1e-7, which is positive and finite but
    // still too small to be accepted.
    for (float bad : {0.0f, -1.0f, 1e-7f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        host.boxes.clear();
        EXPECT_FALSE(ScaleEntireModel(*doc, bad)) << bad;
        ASSERT_EQ(host.boxes.size(), 1u) << bad;
        EXPECT_EQ(host.boxes[0].text, kBadScaleFactorText);
    }
    EXPECT_FALSE(doc->IsModified());

    host.boxes.clear();
    // The answer is scripted before the call because the question is asked and answered inside
    // ScaleEntireModel.
    host.answers = {platform::Answer::No};
    EXPECT_FALSE(ScaleEntireModel(*doc, 2.0f));
    EXPECT_EQ(host.boxes.at(0).text, kReallyScaleText);
    EXPECT_EQ(host.boxes.at(0).caption, "Really?");

    host.answers = {platform::Answer::Yes};
    EXPECT_TRUE(ScaleEntireModel(*doc, 2.0f));
    EXPECT_TRUE(doc->IsModified());
}
