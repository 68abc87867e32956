// The sheet's plain preference pages ("Inverse Solver Parameters",
// "Trajectory Parameters", "Increments"): one form driven by a field table
// and a list of check boxes, exchanged with the sheet's fields.
#pragma once

#include <utility>
#include <vector>

#include "dialogs/ui/PropertyPage.h"

class PreferencePage : public PropertyPage {
public:
    struct Check {
        const char* text;
        int* value;
    };
    PreferencePage(const char* title, NumberFields fields, std::vector<Check> checks, QWidget* parent = nullptr);

    bool OnKillActive() override;

protected:
    void OnInitDialog() override;

private:
    NumberFields fields_;
    std::vector<Check> checks_;
    FieldEdits edits_;
    std::vector<QCheckBox*> boxes_;
};
