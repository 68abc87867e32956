// The modeless transform window: the form over TransformDialogCore, which
// keeps the pose, the display values and the link. The window never touches
// the model; its owner hears of every applied pose and of the window's
// closing through TransformDialogOwner, and forgets the window on closing.
// The window deletes itself once it is gone.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <cstdint>

#include "dialogs/TransformDialogCore.h"
#include "document/ToolWindowHooks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinButton;

class TransformDialog : public QDialog, public TransformDialogCore, public TransformToolWindow {
    Q_OBJECT
public:
    // The owner creates the window with its own window as parent and sets
    // the title ("Transform" until it does).
    TransformDialog(std::uint32_t notifyMessage, TransformDialogOwner* owner, QWidget* parent = nullptr);
    ~TransformDialog() override;

    // TransformToolWindow: the pose refreshed by the update pipeline.
    void SetTransform(const Transform& pose) override { TransformDialogCore::SetTransform(pose); }
    // Closes the link and goes without the closing notification.
    void DestroyWindow() override;

    // ---- the controls, for the owner's tests
    QLineEdit* PositionField(int i) const { return position_[std::size_t(i)]; }
    QLineEdit* OrientationField(int i) const { return orientation_[std::size_t(i)]; }
    QLabel* PositionLabel(int i) const { return positionLabels_[std::size_t(i)]; }
    QLabel* OrientationLabel(int i) const { return orientationLabels_[std::size_t(i)]; }
    SpinButton* Spin(int field) const { return spins_[std::size_t(field)]; }
    QComboBox* PositionList() const { return positionList_; }
    QComboBox* OrientationList() const { return orientationList_; }
    QPushButton* Button(const char* caption) const;

    // Button handlers.
    void OnUpdate();
    void OnViewMatrix();
    void OnSocket();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void RefreshControls() override;
    void StartLinkTimer(std::uint32_t milliseconds) override;
    void StopLinkTimer() override;

private:
    FieldTexts TypedTexts() const;
    void ShowLabels();

    std::array<QLineEdit*, 3> position_{};
    std::array<QLineEdit*, 4> orientation_{};
    std::array<QLabel*, 3> positionLabels_{};
    std::array<QLabel*, 4> orientationLabels_{};
    std::array<SpinButton*, kFieldCount> spins_{};
    QComboBox* positionList_ = nullptr;
    QComboBox* orientationList_ = nullptr;
    QTimer linkTimer_;
    bool closing_ = false;
};
