// "Point of View": a small modeless panel of six spins that zoom, turn and
// pan whichever model view is active when a spin is used. Made anew by each
// command; OK and Cancel close it and it deletes itself.
#pragma once

#include <QDialog>

#include "view/PointOfView.h"

class SpinButton;

class PointOfViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PointOfViewDialog(QWidget* parent = nullptr);

    SpinButton* Spin(PointOfViewSpin spin) const { return spins_[static_cast<int>(spin)]; }
    // One click of a spin on the active model view.
    static void OnSpin(PointOfViewSpin spin, int delta);

private:
    SpinButton* spins_[6] = {};
};
