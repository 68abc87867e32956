// The modal "Robot Generator" dialog: the number of joints and the typical
// link length of a new robot, read within their ranges on OK.
#pragma once

#include <QDialog>

class QLineEdit;

class RobotGeneratorDialog : public QDialog {
public:
    static constexpr int kMinJoints = 1;
    static constexpr int kMaxJoints = 50;
    // A link of no length builds no robot: the length starts above 0.
    static constexpr float kMinLength = 0.001f;
    static constexpr float kMaxLength = 1000000.0f;

    explicit RobotGeneratorDialog(QWidget* parent = nullptr);
    void accept() override;

    float linkLength = 10.0f;
    int joints = 6;

    QLineEdit* LengthField() const { return length_; }
    QLineEdit* JointsField() const { return joints_; }

private:
    QLineEdit* length_ = nullptr;
    QLineEdit* joints_ = nullptr;
};
