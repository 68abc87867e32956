// A Teach Pendant window: the form over Pendant. A new one opens for every
// command, bound to its document; each keeps its own mode and speed.
#pragma once

#include "dialogs/ui/ModelWindow.h"
#include "motion_tools/Pendant.h"

#include <array>

class QComboBox;
class QLabel;
class SpinButton;

class PendantDialog : public ModelWindow<ToolWindow> {
public:
    PendantDialog(CKovDoc& doc, QWidget* parent);

    void OnModeChange();
    void OnSpinAxis(int k, int delta);
    void OnSpinSpeed(int delta);

    QComboBox* ModeList() const { return modes_; }
    SpinButton* AxisSpin(int k) const { return axes_[std::size_t(k - 1)]; }
    QLabel* AxisLabel(int k) const { return labels_[std::size_t(k - 1)]; }
    SpinButton* SpeedSpin() const { return speed_; }
    Pendant& Core() { return core_; }

private:
    Pendant core_;
    QComboBox* modes_ = nullptr;
    std::array<SpinButton*, 6> axes_{};
    std::array<QLabel*, 6> labels_{};
    SpinButton* speed_ = nullptr;
};
