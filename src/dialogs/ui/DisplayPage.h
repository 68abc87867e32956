// The sheet's "Display" page: the preset view angles (and the view's
// current ones, shown only), the graphics mode, background, axis labels,
// auto-scale, window usage factor, the three bars, field of view, update
// period and automatic opening, plus "Display All" / "Hide All", which show
// or hide every coordinate frame of the document at once.
#pragma once

#include "dialogs/SystemParameters.h"
#include "dialogs/ui/PropertyPage.h"

class CKovDoc;
class QCheckBox;
class QComboBox;
class QRadioButton;

class DisplayPage : public PropertyPage {
public:
    DisplayPage(SystemParameters& fields, QWidget* parent = nullptr);

    CKovDoc* document = nullptr;  // set by the launcher

    bool OnKillActive() override;
    void OnDisplayAll();
    void OnHideAll();

protected:
    void OnInitDialog() override;

private:
    SystemParameters& f_;
    NumberFields numbers_;
    FieldEdits edits_;
    QComboBox* graphicsMode_ = nullptr;
    QCheckBox* whiteBackground_ = nullptr;
    QCheckBox* labelAxes_ = nullptr;
    QRadioButton* always_ = nullptr;
    QRadioButton* onRotation_ = nullptr;
    QRadioButton* whenDirected_ = nullptr;
    QCheckBox* drawToolbar_ = nullptr;
    QCheckBox* mainToolbar_ = nullptr;
    QCheckBox* statusBar_ = nullptr;
    QCheckBox* autoOpen_ = nullptr;
};
