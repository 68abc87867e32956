/*
 * Builds the page's widgets in the constructor, fills them from the shared SystemParameters when
 * the page is initialised, and writes them back in OnKillActive. Numeric values go through
 * numbers_, which ties labels and fields to the parameters, and edits_, which holds the matching
 * line edits; the edits are added in the index order of numbers_, and both lists are handed over
 * whole when showing and reading. The two coordinate frame buttons bypass the parameters and act
 * on the document at once.
 */
#include "dialogs/ui/DisplayPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/CKovDoc.h"

DisplayPage::DisplayPage(SystemParameters& fields, QWidget* parent)
    : PropertyPage("Display", parent), f_(fields), numbers_(DisplayNumberFields(fields)) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);

    // The angle columns: four presets and the view's current angles.
    auto* angles = new QGridLayout;
    const char* const heads[] = {"Rx", "Ry", "Rz"};
    for (int c = 0; c < 3; ++c) angles->addWidget(new QLabel(heads[c], this), 0, c + 1);
    // Grid row 0 and column 0 hold the headings, so cells shift by one: row 1, column c = 2 is
    // number 1 * 3 + 2 = 5 and lands at grid row 2, column 3. Adding row by row keeps edits_ in
    // the order of numbers_.
    for (int row = 0; row < SystemParameters::kAngleRows; ++row) {
        angles->addWidget(new QLabel(kAngleRowNames[std::size_t(row)], this), row + 1, 0);
        for (int c = 0; c < 3; ++c) angles->addWidget(edits_.Add(numbers_[std::size_t(row * 3 + c)], this), row + 1, c + 1);
    }
    left->addLayout(angles);

    auto* form = new QFormLayout;
    graphicsMode_ = new QComboBox(this);
    graphicsMode_->setObjectName("Graphics Mode");
    for (const char* name : kGraphicsModeNames) graphicsMode_->addItem(name);
    form->addRow("Graphics Mode", graphicsMode_);
    left->addLayout(form);
    whiteBackground_ = MakeCheck("White background", this);
    labelAxes_ = MakeCheck("Label Axes", this);
    auto* bw = MakeCheck("Display WireFrame in B&&W", this);
    bw->setEnabled(false);
    left->addWidget(whiteBackground_);
    left->addWidget(labelAxes_);
    left->addWidget(bw);

    auto* scale = new QGroupBox("Auto-Scale", this);
    auto* scaleLayout = new QVBoxLayout(scale);
    always_ = new QRadioButton("Always", scale);
    onRotation_ = new QRadioButton("On View Rotation", scale);
    whenDirected_ = new QRadioButton("Only When Directed", scale);
    // With this button disabled the user can pick only the other two, and those are the two that
    // OnInitDialog sets and OnKillActive reads.
    always_->setEnabled(false);
    // The three share one parent, so Qt makes them exclude each other without a button group.
    for (QRadioButton* b : {always_, onRotation_, whenDirected_}) {
        b->setObjectName(b->text());
        scaleLayout->addWidget(b);
    }
    auto* numbers = new QFormLayout;
    // Index of the first number after the angles, three per row; with 5 rows it would be 15.
    const std::size_t firstOther = 3 * SystemParameters::kAngleRows;
    numbers->addRow(numbers_[firstOther].label, edits_.Add(numbers_[firstOther], this));
    right->addWidget(scale);
    right->addLayout(numbers);

    drawToolbar_ = MakeCheck("Drawing Toolbar", this);
    mainToolbar_ = MakeCheck("Main Toolbar", this);
    statusBar_ = MakeCheck("Status Bar", this);
    for (QCheckBox* b : {drawToolbar_, mainToolbar_, statusBar_}) right->addWidget(b);
    auto* more = new QFormLayout;
    // Starts one later because firstOther already sits under the auto-scale box. A number added to
    // the list's end gets its row here without further code.
    for (std::size_t i = firstOther + 1; i < numbers_.size(); ++i)
        more->addRow(numbers_[i].label, edits_.Add(numbers_[i], this));
    right->addLayout(more);
    autoOpen_ = MakeCheck("Auto-Open last kov file when program is started", this);
    right->addWidget(autoOpen_);

    auto* frames = new QGroupBox("Coordinate Frames", this);
    auto* framesLayout = new QHBoxLayout(frames);
    auto* showAll = new QPushButton("Display All", frames);
    auto* hideAll = new QPushButton("Hide All", frames);
    framesLayout->addWidget(showAll);
    framesLayout->addWidget(hideAll);
    right->addWidget(frames);
    right->addStretch();
    connect(showAll, &QPushButton::clicked, this, [this] { OnDisplayAll(); });
    connect(hideAll, &QPushButton::clicked, this, [this] { OnHideAll(); });
}

// Every widget that OnKillActive reads must be set before the call at the end. One left out would
// write its initial state over the stored parameter.
void DisplayPage::OnInitDialog() {
    edits_.Show(numbers_);
    // An index of -1 leaves the box without a choice, so a mode outside the list is neither shown
    // as another one nor used as an index.
    graphicsMode_->setCurrentIndex(f_.graphicsMode >= 0 && f_.graphicsMode < graphicsMode_->count() ? f_.graphicsMode : -1);
    whiteBackground_->setChecked(f_.whiteBackground != 0);
    labelAxes_->setChecked(f_.labelAxes != 0);
    onRotation_->setChecked(f_.autoScale == SystemParameters::kAutoScaleOnRotation);
    whenDirected_->setChecked(f_.autoScale == SystemParameters::kAutoScaleWhenDirected);
    drawToolbar_->setChecked(f_.drawToolbar != 0);
    mainToolbar_->setChecked(f_.mainToolbar != 0);
    statusBar_->setChecked(f_.statusBar != 0);
    autoOpen_->setChecked(f_.autoOpen != 0);
    // The values shown are read straight back, so each takes its shown form
    // and a value the page cannot take is reported at once.
    OnKillActive();
}

bool DisplayPage::OnKillActive() {
    // With no current entry the stored mode stays, so an out-of-range value survives the page
    // untouched.
    if (graphicsMode_->currentIndex() >= 0) f_.graphicsMode = graphicsMode_->currentIndex();
    f_.whiteBackground = whiteBackground_->isChecked() ? 1 : 0;
    f_.labelAxes = labelAxes_->isChecked() ? 1 : 0;
    // Two separate tests rather than an else: when neither button is on, autoScale keeps the value
    // it came with.
    if (onRotation_->isChecked()) f_.autoScale = SystemParameters::kAutoScaleOnRotation;
    if (whenDirected_->isChecked()) f_.autoScale = SystemParameters::kAutoScaleWhenDirected;
    f_.drawToolbar = drawToolbar_->isChecked() ? 1 : 0;
    f_.mainToolbar = mainToolbar_->isChecked() ? 1 : 0;
    f_.statusBar = statusBar_->isChecked() ? 1 : 0;
    f_.autoOpen = autoOpen_->isChecked() ? 1 : 0;
    // The choices above are stored before the number texts are read, so they stay stored whatever
    // result is passed on here.
    return ReadFields(numbers_, edits_.Texts());
}

void DisplayPage::OnDisplayAll() {
    // The pointer starts null and is set from outside after construction; until then a click does
    // nothing.
    if (document == nullptr) return;
    document->ShowFrames(1);
    document->Redraw();
}

void DisplayPage::OnHideAll() {
    if (document == nullptr) return;
    document->ShowFrames(0);
    document->Redraw();
}
