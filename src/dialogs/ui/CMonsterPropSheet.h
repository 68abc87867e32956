// The modal "Armivo System Options" sheet: nine tabs over the sheet's
// fields (SystemParameters) and the pages that edit the document in place.
// A page's fields are read when the user leaves it and when OK is pressed;
// a field that fails keeps the user on the page (and the sheet open). Only
// one sheet runs at a time. The working-frame window of the Motion page
// closes with the sheet.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "dialogs/SystemParameters.h"

class CKovDoc;
class DisplayPage;
class InterferencePage;
class JointParametersPage;
class LightPage;
class MaterialPage;
class MotionPage;
class NoRobotPage;
class PreferencePage;
class PropertyPage;
class QTabWidget;

class CMonsterPropSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Armivo System Options";
    static constexpr int kPageCount = 9;
    static constexpr int kMaterialInventoryPage = 6;

    // With robot non-zero page 7 is "Joint Parameters", else "No Robot".
    explicit CMonsterPropSheet(int robot, QWidget* parent = nullptr);
    ~CMonsterPropSheet() override;

    // The fields the launcher fills before the sheet opens and reads on OK.
    SystemParameters fields;
    // Gives the pages that edit the document in place their document.
    void SetDocument(CKovDoc* doc);
    // The page shown first; a number past the last page shows the first.
    void SetActivePage(int page);

    // The sheet now open, or null.
    static CMonsterPropSheet* Current();

    QTabWidget* Tabs() const { return tabs_; }
    PropertyPage* Page(int page) const;
    MotionPage* Motion() const { return motion_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void OnTabChanged(int index);

    QTabWidget* tabs_ = nullptr;
    // The ten pages, in the sheet's order; page 7 is one of the two joint pages.
    DisplayPage* display_ = nullptr;
    PreferencePage* inverseSolver_ = nullptr;
    MotionPage* motion_ = nullptr;
    PreferencePage* trajectory_ = nullptr;
    PreferencePage* increments_ = nullptr;
    LightPage* light_ = nullptr;
    MaterialPage* material_ = nullptr;
    JointParametersPage* joint_ = nullptr;
    NoRobotPage* noRobot_ = nullptr;
    InterferencePage* interference_ = nullptr;
    std::array<PropertyPage*, kPageCount> tabPages_{};
    int current_ = 0;
    int firstPage_ = 0;
    bool switching_ = false;
};
