// A model document with a generated robot under a recording host, made the
// active model, with a view that logs the first joint at every redraw and
// helpers for files in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "document/DocumentViews.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"

class ModelServices : public DocumentServices {
public:
    CKovDoc* active = nullptr;
    int joints = 3;
    float length = 10.0f;
    int calibrationRuns = 0;
    CKovDoc* ActiveModelDoc() override { return active; }
    bool AskRobotGenerator(int& n, float& l) override {
        n = joints;
        l = length;
        return true;
    }
    void RunCalibration(CKovDoc&) override { ++calibrationRuns; }
    void StartPeerSockets(Robot&) override {}
};

// Logs the robot's first joint value whenever the model is redrawn.
class JointLogView : public DocumentView {
public:
    explicit JointLogView(CKovDoc& doc) : doc_(doc) {}
    void OnUpdate(DocumentView*, int, void*) override {
        const float j1 = doc_.robot.links.empty() ? 0.0f : doc_.robot.links[0]->GetUserValue();
        poses.push_back(j1);
        if (onPose) onPose(j1);
    }
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector&) override {}

    std::vector<float> poses;
    std::function<void(float)> onPose;

private:
    CKovDoc& doc_;
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "armivo-motion-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MotionToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StopFlag::Clear();
        ASSERT_TRUE(doc.OnNewDocument());
        services.active = &doc;
    }
    void TearDown() override {
        doc.RemoveView(&view);
        platform::StopFlag::Clear();
    }
    // A robot of n revolute joints from the robot generator, shown in the view.
    void Generate(int n) {
        services.joints = n;
        doc.RobotGenerator();
        ASSERT_EQ(doc.robot.LinkCount(), n);
        doc.AddView(&view);
    }

    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    ModelServices services;
    ScopedDocumentServices scopedServices{services};
    CKovDoc doc;
    JointLogView view{doc};
    TempFolder folder;
};

inline void ExpectNearVector(const Vector& actual, const Vector& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
