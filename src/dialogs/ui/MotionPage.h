// The sheet's "Motion" page: the position interpolation of path moves and
// the robot's working frame, edited in a "Working Frame" transform window.
// The window belongs to the page: its poses go into the sheet's field, and
// it closes with the sheet, so no edit ever reaches a page that is gone.
#pragma once

#include <QPointer>
#include <array>

#include "dialogs/SystemParameters.h"
#include "dialogs/TransformDialogCore.h"
#include "dialogs/ui/PropertyPage.h"

class QRadioButton;
class TransformDialog;

class MotionPage : public PropertyPage, public TransformDialogOwner {
public:
    explicit MotionPage(SystemParameters& fields, QWidget* parent = nullptr);
    ~MotionPage() override;

    bool OnKillActive() override;
    // "Working Frame": activates the open window or opens one on the field.
    void OnWorkingFrame();
    TransformDialog* WorkingFrameWindow() const;
    // Closes the window, if open, without touching the field.
    void CloseWorkingFrame();

    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override;

protected:
    void OnInitDialog() override;

private:
    SystemParameters& f_;
    std::array<QRadioButton*, 4> interpolation_{};
    QPointer<TransformDialog> window_;
};
