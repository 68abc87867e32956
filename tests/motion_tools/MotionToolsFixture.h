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
#include "support/RobotGeneratorServices.h"
#include "support/TempFolder.h"

class ModelServices : public RobotGeneratorServices {
public:
    ModelServices() : RobotGeneratorServices(3) {}
    CKovDoc* active = nullptr;
    int calibrationRuns = 0;
    CKovDoc* ActiveModelDoc() override { return active; }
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
