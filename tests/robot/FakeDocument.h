// A stand-in for the model document behind a robot: a group tree resolved
// parent first (world = parent's world × relative), the update that writes
// dirty links into their groups, interference settings with a scriptable
// result, linkages, and a shared log of what the robot asked for and sent.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LinkParameters.h"
#include "foundation/Transform.h"
#include "robot/PeerLink.h"
#include "robot/Robot.h"
#include "robot/RobotHost.h"
#include "scene/Group.h"
#include "scene/Linkage.h"

class FakeDocument : public RobotHost {
public:
    FakeDocument() { AddGroup(0); }  // the root

    int AddGroup(int parent) {
        auto group = std::make_unique<Group>();
        group->parent = static_cast<std::uint16_t>(parent);
        groups.push_back(std::move(group));
        const int index = static_cast<int>(groups.size()) - 1;
        if (index != 0) groups[parent]->children.push_back(static_cast<std::uint16_t>(index));
        return index;
    }

    // Builds the robot's chain: base under the root, one group per link,
    // the tool under the last link; the robot's document becomes this one.
    void BuildRobot(Robot& robot, const std::vector<LinkParameters>& joints) {
        robot.document = this;
        robot.baseGroup = static_cast<std::uint16_t>(AddGroup(0));
        int parent = robot.baseGroup;
        for (const LinkParameters& p : joints) {
            auto link = std::make_unique<Link>();
            link->parameters = p;
            link->SetDefaults();
            link->group = static_cast<std::uint16_t>(AddGroup(parent));
            parent = link->group;
            robot.links.push_back(std::move(link));
        }
        robot.toolGroup = static_cast<std::uint16_t>(AddGroup(parent));
        robot_ = &robot;
        Resolve();
    }

    void Resolve() {
        for (std::size_t i = 0; i < groups.size(); ++i) ResolveFrom(static_cast<int>(i));
    }

    int GroupCount() const override { return static_cast<int>(groups.size()); }
    Group& GetGroup(int index) override { return *groups.at(static_cast<std::size_t>(index)); }

    void UpdateRobot(RobotUpdate kind) override {
        log.push_back(kind == RobotUpdate::Trial ? "trial-update" : "update");
        if (robot_ != nullptr) {
            for (auto& link : robot_->links) {
                if (link->dirty == 0 || link->group >= groups.size()) continue;
                Group& group = *groups[link->group];
                group.relativeTransform.SetDH(link->parameters);
                group.changed = 1;
                link->dirty = 0;
            }
            FloatArray joints;
            robot_->GetJoints(joints);
            updatedJoints.push_back(joints);
        }
        Resolve();
        if (interferenceFor) lastInterference = interferenceFor(*this);
    }
    void ResolveGroupTable() override {
        log.push_back("resolve");
        Resolve();
    }
    void Redraw() override { log.push_back("redraw"); }

    bool InterferenceCheckingEnabled() const override { return interferenceEnabled; }
    bool AbortPathsWithInterferences() const override { return abortPaths; }
    bool LastInterferenceResult() const override { return lastInterference; }

    int LinkageCount() const override { return static_cast<int>(linkages.size()); }
    const Linkage& GetLinkage(int index) const override {
        ++linkageReads;
        return *linkages.at(static_cast<std::size_t>(index));
    }

    std::vector<std::unique_ptr<Group>> groups;
    std::vector<std::unique_ptr<Linkage>> linkages;
    bool interferenceEnabled = false;
    bool abortPaths = true;
    bool lastInterference = false;
    // When set, every update computes the interference result from the model.
    std::function<bool(FakeDocument&)> interferenceFor;
    mutable int linkageReads = 0;
    std::vector<std::string> log;
    std::vector<FloatArray> updatedJoints;  // the robot's joints at each update

private:
    void ResolveFrom(int index) {
        Group& group = *groups[static_cast<std::size_t>(index)];
        if (index == 0) {
            group.worldTransform = group.relativeTransform;
        } else {
            // Parents first: a parent's world is computed before its child's.
            ResolveFrom(group.parent);
            group.worldTransform.Product(groups[group.parent]->worldTransform, group.relativeTransform);
        }
        group.changed = 0;
    }

    Robot* robot_ = nullptr;
};

// A peer that writes what it is sent into a log (shared with the document's).
class FakePeer : public PeerLink {
public:
    explicit FakePeer(std::vector<std::string>& log) : log_(log) {}
    void SendStatus(std::uint16_t status, std::uint16_t requestId) override {
        log_.push_back("status " + std::to_string(status) + " id " + std::to_string(requestId));
    }
    void SendRobotDescription(const Robot&) override { log_.push_back("description"); }

private:
    std::vector<std::string>& log_;
};

inline LinkParameters Revolute(float alpha, float a, float d, float theta = 0.0f) {
    LinkParameters p;
    p.alpha = alpha;
    p.a = a;
    p.d = d;
    p.theta = theta;
    p.jointType = 1;
    return p;
}

inline LinkParameters Prismatic(float alpha, float a, float d, float theta = 0.0f) {
    LinkParameters p = Revolute(alpha, a, d, theta);
    p.jointType = 0;
    return p;
}

// A six-joint arm with an offset shoulder and a spherical wrist (modified
// parameters: twist and length of the previous link, offset of this joint).
inline std::vector<LinkParameters> SixJointArm() {
    return {Revolute(0, 0, 0),      Revolute(-90, 0, 0), Revolute(0, 10, 2),
            Revolute(-90, 1, 10),   Revolute(90, 0, 0),  Revolute(-90, 0, 0)};
}

inline FloatArray Joints(std::initializer_list<float> values) {
    FloatArray a;
    int i = 0;
    for (float v : values) a.SetAtGrow(i++, v);
    return a;
}

// Rotation angle (degrees) of a⁻¹·b, from both the symmetric and the skew
// part so that small angles keep their precision.
inline double AngleBetween(const Transform& a, const Transform& b) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = 0.0;
            for (int k = 0; k < 3; ++k) r[i][j] += double(a.m[k][i]) * b.m[k][j];
        }
    const double c = (r[0][0] + r[1][1] + r[2][2] - 1.0) / 2.0;
    const double sx = r[2][1] - r[1][2], sy = r[0][2] - r[2][0], sz = r[1][0] - r[0][1];
    const double s = std::sqrt(sx * sx + sy * sy + sz * sz) / 2.0;
    return std::atan2(s, c) * 180.0 / std::acos(-1.0);
}

inline double DistanceBetween(const Transform& a, const Transform& b) {
    const double dx = double(a.m[0][3]) - b.m[0][3], dy = double(a.m[1][3]) - b.m[1][3],
                 dz = double(a.m[2][3]) - b.m[2][3];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A robot built on the document with a base placed away from the world
// origin and a tool 2 units along the last link's z axis.
struct ArmFixture {
    FakeDocument doc;
    Robot robot;

    explicit ArmFixture(const std::vector<LinkParameters>& joints = SixJointArm()) {
        doc.BuildRobot(robot, joints);
        Transform base(10.0f, -5.0f, 30.0f);
        base.SetPosition(Vector(1.0f, 2.0f, 3.0f));
        doc.groups[robot.baseGroup]->relativeTransform = base;
        doc.groups[robot.toolGroup]->relativeTransform.SetPosition(Vector(0.0f, 0.0f, 2.0f));
        doc.Resolve();
    }
};
