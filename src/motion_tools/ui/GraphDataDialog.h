// The modal choice of what a joint-motion graph plots: the positions,
// velocities or accelerations of all joints (selections 0 to 2), or the
// position, velocity and acceleration of joint 1 to 6 (selections 3 to 8).
#pragma once

#include <QDialog>
#include <array>

class QRadioButton;

class GraphDataDialog : public QDialog {
public:
    explicit GraphDataDialog(QWidget* parent = nullptr);

    // Shows the selection, runs the dialog and, on OK, reads it back
    // (−1 when no button is chosen).
    int exec() override;

    int selection = -1;

private:
    std::array<QRadioButton*, 9> buttons_{};
};
