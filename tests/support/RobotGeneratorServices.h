// Document services that answer the robot generator dialog with a set joint
// count and typical link length, so a test's document can generate its
// robot without a window. Every other service keeps its headless default.
#pragma once

#include "document/DocumentServices.h"

class RobotGeneratorServices : public DocumentServices {
public:
    explicit RobotGeneratorServices(int jointCount = 6, float typicalLength = 10.0f)
        : joints(jointCount), linkLength(typicalLength) {}

    bool AskRobotGenerator(int& n, float& length) override {
        ++asked;
        n = joints;
        length = linkLength;
        return true;
    }

    int joints;
    float linkLength;
    int asked = 0;  // times the dialog was asked for
};
