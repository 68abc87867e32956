// "Track Group Origin": the modeless tracker of one group's origin, kept in
// its document's slot. "Finished" keeps the path in the model; "Clear", the
// close box and Escape delete it.
#pragma once

#include "dialogs/TrackGroupDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QPushButton;

class TrackGroupDialog : public ModelWindow<TrackToolWindow> {
public:
    // The tracker of group g drawing into object path, stored in the slot.
    TrackGroupDialog(CKovDoc& doc, int group, int path, QWidget* parent);

    TrackGroupDialogCore& Core() { return core_; }
    QPushButton* Button(const char* caption) const;

    void AddTrackPoint() override { core_.AddTrackPoint(); }
    int PathObject() const override { return core_.PathIndex(); }
    void DestroyWindow() override;

    void OnFinished();
    void OnClear();
    void reject() override { OnClear(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearPath();

    TrackGroupDialogCore core_;
    bool done_ = false;
};
