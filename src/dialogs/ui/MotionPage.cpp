/*
 * Moves the interpolation choice and the working frame between the page's controls and a
 * SystemParameters object held by reference. The radio choice is loaded in OnInitDialog and stored
 * in OnKillActive, while the frame is written as soon as the transform window reports an applied
 * pose.
 */
#include "dialogs/ui/MotionPage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ui/TransformDialog.h"

MotionPage::MotionPage(SystemParameters& fields, QWidget* parent) : PropertyPage("Motion", parent), f_(fields) {
    auto* layout = new QVBoxLayout(this);
    // The buttons have two different parents, and Qt makes radio buttons exclusive only among
    // siblings. The group makes all four exclude one another.
    auto* group = new QButtonGroup(this);
    interpolation_[0] = new QRadioButton("Joint", this);
    layout->addWidget(interpolation_[0]);
    auto* position = new QGroupBox("Position", this);
    auto* positionLayout = new QVBoxLayout(position);
    const char* const names[] = {"Cartesian", "Cylindric", "Spheric"};
    for (int i = 0; i < 3; ++i) {
        // Joint holds index 0, so the names shift by one: Cylindric, at i = 1, becomes button 2,
        // which is also its stored value.
        interpolation_[std::size_t(i + 1)] = new QRadioButton(names[i], position);
        positionLayout->addWidget(interpolation_[std::size_t(i + 1)]);
    }
    layout->addWidget(position);
    for (std::size_t i = 0; i < interpolation_.size(); ++i) {
        interpolation_[i]->setObjectName(interpolation_[i]->text());
        group->addButton(interpolation_[i], int(i));
    }
    auto* frame = new QPushButton("Working Frame", this);
    layout->addWidget(frame);
    layout->addStretch();
    connect(frame, &QPushButton::clicked, this, [this] { OnWorkingFrame(); });
}

MotionPage::~MotionPage() { CloseWorkingFrame(); }

TransformDialog* MotionPage::WorkingFrameWindow() const { return window_.data(); }

void MotionPage::OnInitDialog() {
    for (std::size_t i = 0; i < interpolation_.size(); ++i)
        interpolation_[i]->setChecked(int(i) == f_.positionInterpolation);
}

bool MotionPage::OnKillActive() {
    // With no button checked the field keeps its value. The page never refuses to be left.
    for (std::size_t i = 0; i < interpolation_.size(); ++i)
        if (interpolation_[i]->isChecked()) f_.positionInterpolation = int(i);
    return true;
}

void MotionPage::OnWorkingFrame() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    window_ = new TransformDialog(kNotifyObjectTransform, this, this);
    window_->setWindowTitle("Working Frame");
    window_->SetTransform(f_.workingFrame);
    window_->show();
}

void MotionPage::CloseWorkingFrame() {
    if (!window_) return;
    TransformDialog* window = window_.data();
    // Cleared before the window is destroyed, so an apply notice sent meanwhile fails the window_
    // test and leaves the field alone.
    window_ = nullptr;
    window->DestroyWindow();
}

void MotionPage::OnTransformNotify(std::uint32_t message, std::uint32_t wParam) {
    if (message != kNotifyObjectTransform) return;
    if (wParam == kApplyPose && window_) window_->GetTransform(f_.workingFrame);
    if (wParam == kWindowClosing) window_ = nullptr;
}
