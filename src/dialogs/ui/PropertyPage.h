// One tab of a property sheet: its fields are shown when the page is first
// made the active one, read back when the user leaves it (a failed read
// keeps the user on the page) and when OK is pressed, and every page that
// was shown hears of OK and Cancel. The edit fields of a page are laid out
// from its field table, one labelled line each, named after the label.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "dialogs/PreferenceFields.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;

class PropertyPage : public QWidget {
public:
    explicit PropertyPage(const char* title, QWidget* parent = nullptr);

    const char* Title() const { return title_; }
    bool WasShown() const { return shown_; }

    // The page becomes the shown one.
    void SetActive();
    // The user leaves the page (or presses OK): false keeps the page shown.
    virtual bool OnKillActive() { return true; }
    // The sheet closes with OK or Cancel; only pages that were shown hear it.
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    // The framework's initial exchange: the fields into the controls.
    virtual void OnInitDialog() {}

private:
    const char* title_;
    bool shown_ = false;
};

// The edit fields of a field table: one labelled line per field, each
// named after its label; shown-only fields are read-only.
class FieldEdits {
public:
    void AddRows(QFormLayout* form, const NumberFields& fields, QWidget* parent);
    QLineEdit* Add(const NumberField& field, QWidget* parent);
    void Show(const NumberFields& fields);
    std::vector<std::string> Texts() const;
    const std::vector<QLineEdit*>& Edits() const { return edits_; }

private:
    std::vector<QLineEdit*> edits_;
};

// A check box named after its text.
QCheckBox* MakeCheck(const char* text, QWidget* parent);
