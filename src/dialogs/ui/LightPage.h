// The sheet's "Light Conditions" page: the form over LightPageCore, which
// writes the document's lights in place ("Apply Now", or another light
// chosen in the list). The "Source" buttons change the page's field only.
#pragma once

#include "dialogs/LightPageCore.h"
#include "dialogs/ui/PropertyPage.h"

class ColourButton;
class QCheckBox;
class QComboBox;

class LightPage : public PropertyPage, public LightPageCore {
public:
    explicit LightPage(QWidget* parent = nullptr);

    bool OnKillActive() override;
    void OnApplyNow();
    void OnChooseLight(int index);
    QComboBox* List() const { return list_; }

protected:
    void OnInitDialog() override;

private:
    void ShowFieldsInControls();
    void TakeChecks();

    QComboBox* list_ = nullptr;
    QCheckBox* on_ = nullptr;
    FieldEdits edits_;
    bool refilling_ = false;
};
