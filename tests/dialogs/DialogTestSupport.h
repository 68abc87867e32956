// Shared helpers of the dialog tests: a recording owner, a transform window
// core that logs its hooks, a scratch directory and pose comparison.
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

class ScratchDir {
public:
    ScratchDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("armivo-dialogs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows 1 to 3 of the two poses agree: rotation within rotTol, translation within posTol.
inline void ExpectSamePose(const Transform& a, const Transform& b, float rotTol, float posTol) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], rotTol) << "R" << r << c;
        EXPECT_NEAR(a.m[r][3], b.m[r][3], posTol) << "t" << r;
    }
}
