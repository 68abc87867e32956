// A Sequence Control window: the form over SequencePlayer. A new one opens
// for every command, bound to its document, with a sequence of its own that
// goes with the window.
#pragma once

#include "dialogs/ui/ModelWindow.h"
#include "motion_tools/SequencePlayer.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class SpinButton;

class SequenceDialog : public ModelWindow<ToolWindow> {
public:
    SequenceDialog(CKovDoc& doc, QWidget* parent);

    void DestroyWindow() override;
    void accept() override;
    void reject() override;

    SequencePlayer& Player() { return player_; }
    QLineEdit* StepField() const { return step_; }
    QLineEdit* JointField(int i) const { return joints_[std::size_t(i)]; }
    QLineEdit* SpeedField() const { return speed_; }
    SpinButton* StepSpin() const { return spin_; }
    // The button with the caption ("Run", "Pause", "+", "Save", ...).
    QPushButton* Button(const char* caption) const;

private:
    void ShowFields();
    // Esc, the close box or the document's closing: the window goes, after
    // a run in progress has returned.
    void Go();
    // False (after the prompt) when a field is out of its range.
    bool ReadFields();
    void AddButton(const char* caption, void (SequenceDialog::*handler)());
    void OnSave();
    void OnLoad();
    void OnAppend();
    void OnInsertFile();

    SequencePlayer player_;
    QLineEdit* step_ = nullptr;
    std::array<QLineEdit*, 6> joints_{};
    QLineEdit* speed_ = nullptr;
    QComboBox* command_ = nullptr;
    SpinButton* spin_ = nullptr;
    std::vector<QPushButton*> buttons_;
    class QGridLayout* buttonGrid_ = nullptr;
    int runDepth_ = 0;
    bool goPending_ = false;
};
