/*
 * Runs a modal tabbed sheet in which one page at a time is active. Leaving a tab asks the current
 * page's OnKillActive for permission, and entering one calls SetActive; OK asks the current page
 * the same question and then calls OnOK on the pages that were shown, while Cancel calls OnCancel
 * on them. Both endings pass through done, which closes the working-frame window and gives up the
 * place as the current sheet.
 */
#include "dialogs/ui/CMonsterPropSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/ui/DisplayPage.h"
#include "dialogs/ui/InterferencePage.h"
#include "dialogs/ui/JointParametersPage.h"
#include "dialogs/ui/LightPage.h"
#include "dialogs/ui/MaterialPage.h"
#include "dialogs/ui/MotionPage.h"
#include "dialogs/ui/PreferencePage.h"

namespace {

CMonsterPropSheet* g_current = nullptr;

}  // namespace

CMonsterPropSheet::CMonsterPropSheet(int robot, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    setModal(true);
    // The first sheet keeps the place; a second one made meanwhile does not replace it.
    if (g_current == nullptr) g_current = this;
    tabs_ = new QTabWidget(this);
    SystemParameters& f = fields;
    display_ = new DisplayPage(f);
    // The preference pages receive addresses inside the sheet's own fields, so what they write
    // lands there without a copying step.
    inverseSolver_ = new PreferencePage("Inverse Solver Parameters", InverseSolverNumberFields(f),
                                        {{"Position", &f.stopOnPosition}, {"Orientation", &f.stopOnOrientation}});
    motion_ = new MotionPage(f);
    trajectory_ = new PreferencePage("Trajectory Parameters", TrajectoryNumberFields(f),
                                     {{"Expand Time as needed", &f.expandTime},
                                      {"Compress Time as needed", &f.compressTime},
                                      {"Only Show Via Points", &f.onlyViaPoints}});
    increments_ = new PreferencePage("Increments", IncrementsNumberFields(f), {});
    light_ = new LightPage;
    material_ = new MaterialPage;
    joint_ = new JointParametersPage;
    noRobot_ = new NoRobotPage;
    interference_ = new InterferencePage(f);
    // This order, not the order of creation, gives the page numbers: trajectory is page 2 and
    // motion page 3.
    tabPages_ = {display_, inverseSolver_, trajectory_, motion_, increments_, light_, material_,
                 robot != 0 ? static_cast<PropertyPage*>(joint_) : static_cast<PropertyPage*>(noRobot_),
                 interference_};
    for (PropertyPage* page : tabPages_) tabs_->addTab(page, page->Title());
    // The joint page not added as a tab still belongs to the sheet.
    (robot != 0 ? static_cast<QWidget*>(noRobot_) : static_cast<QWidget*>(joint_))->setParent(this);
    (robot != 0 ? static_cast<QWidget*>(noRobot_) : static_cast<QWidget*>(joint_))->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMonsterPropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMonsterPropSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // Connected last, because adding the first tab already emits currentChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
}

CMonsterPropSheet::~CMonsterPropSheet() {
    // The pages are child widgets, deleted only by the base class destructor, so motion_ is still
    // valid here.
    motion_->CloseWorkingFrame();
    if (g_current == this) g_current = nullptr;
}

CMonsterPropSheet* CMonsterPropSheet::Current() { return g_current; }

void CMonsterPropSheet::SetDocument(CKovDoc* doc) {
    display_->document = doc;
    light_->document = doc;
    material_->document = doc;
    joint_->document = doc;
    interference_->document = doc;
}

// With nine pages, 8 is kept while 9 and -1 both become 0. The choice takes effect when the sheet
// is shown.
void CMonsterPropSheet::SetActivePage(int page) { firstPage_ = page >= 0 && page < kPageCount ? page : 0; }

PropertyPage* CMonsterPropSheet::Page(int page) const {
    return page >= 0 && page < kPageCount ? tabPages_[std::size_t(page)] : nullptr;
}

void CMonsterPropSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show event must not throw the user back to the first page.
    if (tabPages_[std::size_t(firstPage_)]->WasShown()) return;
    // The flag keeps OnTabChanged out, which would otherwise ask page 0 for permission to leave
    // although it was never activated.
    switching_ = true;
    tabs_->setCurrentIndex(firstPage_);
    switching_ = false;
    current_ = firstPage_;
    tabPages_[std::size_t(current_)]->SetActive();
}

void CMonsterPropSheet::OnTabChanged(int index) {
    if (switching_ || index == current_ || index < 0) return;
    // The tab widget has already switched when this runs, so a refusal has to switch it back. That
    // emits the signal again, and switching_ stops the second call from asking the page once more.
    if (!tabPages_[std::size_t(current_)]->OnKillActive()) {
        // The page refuses to be left: back to it.
        switching_ = true;
        tabs_->setCurrentIndex(current_);
        switching_ = false;
        return;
    }
    current_ = index;
    tabPages_[std::size_t(current_)]->SetActive();
}

void CMonsterPropSheet::accept() {
    // Asking the current page is enough, since the other shown pages had to agree when they were
    // left.
    if (!tabPages_[std::size_t(current_)]->OnKillActive()) return;
    // Pages that were never shown are skipped.
    for (PropertyPage* page : tabPages_)
        if (page->WasShown()) page->OnOK();
    QDialog::accept();
}

void CMonsterPropSheet::reject() {
    for (PropertyPage* page : tabPages_)
        if (page->WasShown()) page->OnCancel();
    QDialog::reject();
}

// Reached from accept and reject alike, since QDialog ends both through done.
void CMonsterPropSheet::done(int result) {
    // The working-frame window goes with the sheet: its edits could reach
    // no page afterwards.
    motion_->CloseWorkingFrame();
    // Cleared here as well as in the destructor, because a closed sheet may live on for a while.
    if (g_current == this) g_current = nullptr;
    QDialog::done(result);
}
