/*
 * Provides three tool windows on one document: an editor for the table of link parameters, a
 * read-only view of a matrix and a running statistic of robustness samples. The editor works on
 * one current link held in its core object: typed values are read into the core, the core makes
 * the change, and the fields are then filled from it again. The matrix view builds its text anew
 * from the robot at each refresh. The statistic is fed through AddSample and shows its figures
 * after each sample.
 */
#include "motion_tools/ui/KinematicsDialogs.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/ui/SpinButton.h"
#include "platform/Host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Any answer other than Yes counts as a refusal, so the callers then leave the table as it is.
bool AskYes(const char* text) {
    return platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::YesNo) == platform::Answer::Yes;
}

QPushButton* MakeButton(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    // Keeps Enter in an edit field from clicking the button; in the table window it could
    // otherwise start an insertion.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// ---------------------------------------------------------------- Denavit-Hartenberg table

DhParametersDialog::DhParametersDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<RefreshToolWindow>(doc, &doc.dhTableWindow, parent) {
    setWindowTitle(QStringLiteral("Denavit-Hartenberg Parameters"));
    core_.document = &doc;
    auto* layout = new QGridLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_, 0, 0, 1, 4);
    // Connected to clicks and not to changes of the current row, so setCurrentRow in ShowFields
    // does not select a link a second time.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { OnSelectLink(list_->row(item)); });
    linkSpin_ = new SpinButton(this);
    layout->addWidget(linkSpin_, 0, 4);
    connect(linkSpin_, &SpinButton::Spun, this, [this](int delta) { OnSpinLink(delta); });
    const char* names[4] = {"Alpha", "a", "d", "Theta"};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(names[i]), this), 1 + i, 0);
        auto* field = new QLineEdit(this);
        layout->addWidget(field, 1 + i, 1);
        auto* spin = new SpinButton(this);
        layout->addWidget(spin, 1 + i, 2);
        connect(spin, &SpinButton::Spun, this, [this, i](int delta) { OnSpinParameter(i, delta); });
        connect(field, &QLineEdit::returnPressed, this, [this] { OnOK(); });
        // textEdited is raised by typing but not by setText, so filling the fields does not mark
        // them. The flags tell OnSpinLink and OnSelectLink whether there is typed text to read
        // first.
        connect(field, &QLineEdit::textEdited, this, [this, i] {
            (i == 0 ? core_.editedAlpha : i == 1 ? core_.editedA : i == 2 ? core_.editedD : core_.editedTheta) = 1;
        });
        fields_[std::size_t(i)] = field;
        spins_[std::size_t(i)] = spin;
    }
    revolute_ = new QRadioButton(QStringLiteral("Revolute"), this);
    prismatic_ = new QRadioButton(QStringLiteral("Prismatic"), this);
    auto* types = new QButtonGroup(this);
    types->addButton(revolute_, 0);
    types->addButton(prismatic_, 1);
    layout->addWidget(revolute_, 1, 3);
    layout->addWidget(prismatic_, 2, 3);
    // A click on a joint type applies the whole form at once. clicked is not raised by setChecked,
    // so ShowFields can set the type without applying anything.
    connect(revolute_, &QRadioButton::clicked, this, [this] { OnOK(); });
    connect(prismatic_, &QRadioButton::clicked, this, [this] { OnOK(); });
    regenerate_ = new QCheckBox(QStringLiteral("Regenerate Default Robot"), this);
    layout->addWidget(regenerate_, 3, 3);
    const std::pair<const char*, void (DhParametersDialog::*)()> buttons[] = {
        {"Insert Link Before", &DhParametersDialog::OnInsertBefore},
        {"Add Link After", &DhParametersDialog::OnAddAfter},
        {"Remove Link", &DhParametersDialog::OnRemoveLink},
        {"Build Default Robot", &DhParametersDialog::OnBuildDefault},
    };
    int column = 0;
    for (const auto& [caption, handler] : buttons) {
        QPushButton* button = MakeButton(caption, this);
        button->setObjectName(QString::fromLatin1(caption));
        layout->addWidget(button, 5, column++);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    // Comes last because it fills the widgets made above and works through the core, which needs
    // its document by then.
    Refresh();
}

void DhParametersDialog::Refresh() {
    if (!Document()) return;
    core_.Refresh();
    ShowFields();
}

void DhParametersDialog::ShowFields() {
    // While this is set OnSelectLink returns at once, so the rebuilding of the list cannot be
    // taken for a choice by the user.
    showing_ = true;
    list_->clear();
    for (const std::string& line : core_.LinkLines()) list_->addItem(QString::fromStdString(line));
    if (core_.HasLinks()) {
        // Emptying the list lost its current row, so it is set again from the core's link index.
        list_->setCurrentRow(core_.currentLink);
        const float values[4] = {core_.alpha, core_.a, core_.d, core_.theta};
        for (int i = 0; i < 4; ++i) fields_[std::size_t(i)]->setText(QString::fromStdString(FieldExchange::FloatText(values[i])));
        (core_.jointType == 0 ? revolute_ : prismatic_)->setChecked(true);
    } else {
        // Nothing to show: the last link has gone.
        for (QLineEdit* field : fields_) field->clear();
    }
    regenerate_->setChecked(core_.regenerate != 0);
    showing_ = false;
}

// The numbers are read into the core before Ok() is asked, but the joint type and the regenerate
// flag are stored only when the four reads succeed. On false the callers return before the core
// applies, steps or changes the link.
bool DhParametersDialog::ReadFields() {
    FieldExchange exchange;
    exchange.ReadFloat(fields_[0]->text().toStdString(), core_.alpha);
    exchange.ReadFloat(fields_[1]->text().toStdString(), core_.a);
    exchange.ReadFloat(fields_[2]->text().toStdString(), core_.d);
    exchange.ReadFloat(fields_[3]->text().toStdString(), core_.theta);
    if (!exchange.Ok()) return false;
    // 0 is revolute and 1 is prismatic, the same coding that ShowFields uses to choose the button.
    core_.jointType = prismatic_->isChecked() ? 1 : 0;
    core_.regenerate = regenerate_->isChecked() ? 1 : 0;
    return true;
}

void DhParametersDialog::OnOK() {
    // A table without links has its fields cleared, so HasLinks is asked before anything is read
    // from them.
    if (!Document() || !core_.HasLinks() || !ReadFields()) return;
    core_.Apply();
}

void DhParametersDialog::OnSpinLink(int delta) {
    if (!Document() || !core_.HasLinks()) return;
    // Typed text is taken over before the core moves to another link, and a failed read keeps the
    // current one. With nothing edited, the core keeps its own values instead of reading back the
    // text shown for them.
    if (core_.AnyEdited() && !ReadFields()) return;
    core_.SpinLink(delta);
    ShowFields();
}

void DhParametersDialog::OnSpinParameter(int which, int delta) {
    // Here the fields are read whether edited or not, so the step starts from what the user sees.
    // The index which follows the field rows: 0 alpha, 1 a, 2 d, 3 theta.
    if (!Document() || !core_.HasLinks() || !ReadFields()) return;
    core_.SpinParameter(which, delta);
    ShowFields();
}

void DhParametersDialog::OnSelectLink(int row) {
    if (!Document() || !core_.HasLinks() || showing_) return;
    if (core_.AnyEdited() && !ReadFields()) return;
    core_.SelectLink(row);
    ShowFields();
}

void DhParametersDialog::OnInsertBefore() {
    // Unlike OnRemoveLink, this and OnAddAfter do not ask HasLinks, so the core is also called for
    // an empty table.
    if (!Document() || !AskYes(DhParameters::kInsertBeforeText)) return;
    core_.InsertBefore();
    ShowFields();
}

void DhParametersDialog::OnAddAfter() {
    if (!Document() || !AskYes(DhParameters::kAddAfterText)) return;
    core_.AddAfter();
    ShowFields();
}

void DhParametersDialog::OnRemoveLink() {
    // The links are checked before the question, so the user is not asked about removing a link
    // when there is none.
    if (!Document() || !core_.HasLinks() || !AskYes(DhParameters::kRemoveText)) return;
    core_.RemoveLink();
    ShowFields();
}

void DhParametersDialog::OnBuildDefault() {
    if (!Document() || !AskYes(DhParameters::kBuildDefaultText)) return;
    core_.RegenerateGeometry(1);
    // A full Refresh, where the link commands above call just ShowFields: the core is refreshed
    // too before the fields are filled.
    Refresh();
}

// ---------------------------------------------------------------- Jacobian

JacobianDialog::JacobianDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<RefreshToolWindow>(doc, &doc.jacobianWindow, parent) {
    setWindowTitle(QStringLiteral("Jacobian"));
    auto* layout = new QGridLayout(this);
    const char* rows[6] = {"V x", "V y", "V z", "W x", "W y", "W z"};
    for (int i = 0; i < 6; ++i) layout->addWidget(new QLabel(QString::fromLatin1(rows[i]), this), i, 0);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    // Without wrapping, a long matrix row stays on one line, and the fixed-pitch font below keeps
    // its columns under one another.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_, 0, 1, 6, 1);
    Refresh();
}

void JacobianDialog::Refresh() {
    // Document() can be null, and the old text then stays in the window.
    CKovDoc* doc = Document();
    if (!doc) return;
    // The edit control shows one row per "\r\r\n"; the rows are shown as lines.
    QString text = QString::fromStdString(JacobianText(doc->robot));
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    text_->setPlainText(text);
}

// ---------------------------------------------------------------- robustness tracker

RobustnessDialog::RobustnessDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<RobustnessToolWindow>(doc, &doc.robustnessWindow, parent) {
    setWindowTitle(QStringLiteral("Robustness Tracker"));
    core_.document = &doc;
    // Takes the robot's present setting, so the check box opens in the robot's state when
    // ShowFields copies it from the core.
    core_.truss = doc.robot.trussJacobian;
    auto* layout = new QGridLayout(this);
    truss_ = new QCheckBox(QStringLiteral("Use Truss Jacobian"), this);
    layout->addWidget(truss_, 0, 0, 1, 2);
    // clicked comes from the user and not from setChecked, so ShowFields can update the box
    // without setting the flag again.
    connect(truss_, &QCheckBox::clicked, this, [this] { OnTruss(); });
    const char* names[5] = {"Minimum", "Maximum", "Average", "Robustness", "Samples"};
    for (int i = 0; i < 5; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(names[i]), this), 1 + i, 0);
        fields_[std::size_t(i)] = new QLineEdit(this);
        fields_[std::size_t(i)]->setReadOnly(true);
        layout->addWidget(fields_[std::size_t(i)], 1 + i, 1);
    }
    reset_ = MakeButton("Reset", this);
    layout->addWidget(reset_, 6, 0);
    connect(reset_, &QPushButton::clicked, this, [this] { OnReset(); });
    ShowFields();
}

void RobustnessDialog::ShowFields() {
    truss_->setChecked(core_.truss != 0);
    // The core's texts 0 to 4 must keep the order of the captions in the constructor, from Minimum
    // to Samples.
    for (int i = 0; i < 5; ++i) fields_[std::size_t(i)]->setText(QString::fromStdString(core_.Text(i)));
}

// Unlike OnTruss, this and OnReset do not ask for a document: they pass straight to the core's
// statistic and show the result.
void RobustnessDialog::AddSample(float robustness) {
    core_.AddSample(robustness);
    ShowFields();
}

void RobustnessDialog::OnReset() {
    core_.Reset();
    ShowFields();
}

void RobustnessDialog::OnTruss() {
    if (!Document()) return;
    core_.SetTruss(truss_->isChecked());
    // Fills the box and the figures from the core again, so the window shows what the core holds
    // after the switch.
    ShowFields();
}
