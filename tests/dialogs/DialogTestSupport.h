// Shared helpers of the dialog tests: a recording owner, a transform window
// core that logs its hooks, and pose comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/TransformDialogCore.h"
#include "foundation/Transform.h"
#include "support/TempFolder.h"

struct RecordingOwner : TransformDialogOwner {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notes;
    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override {
        notes.emplace_back(message, wParam);
    }
};

class LoggingTransformDialog : public TransformDialogCore {
public:
    using TransformDialogCore::TransformDialogCore;
    int refreshes = 0;
    std::vector<std::uint32_t> timerStarts;
    int timerStops = 0;

protected:
    void RefreshControls() override { ++refreshes; }
    void StartLinkTimer(std::uint32_t ms) override { timerStarts.push_back(ms); }
    void StopLinkTimer() override { ++timerStops; }
};

// Rows 1 to 3 of the two poses agree: rotation within rotTol, translation within posTol.
inline void ExpectSamePose(const Transform& a, const Transform& b, float rotTol, float posTol) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], rotTol) << "R" << r << c;
        EXPECT_NEAR(a.m[r][3], b.m[r][3], posTol) << "t" << r;
    }
}
