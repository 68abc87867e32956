/*
 * Edits one light at a time, the one named by the inherited lightIndex. Applying, or choosing
 * another light, takes the ON box into its field and hands the number texts to the core. The
 * controls are rewritten from the core's fields only after a light has been loaded. refilling_
 * separates the list changes made by the code from those made by the user.
 */
#include "dialogs/ui/LightPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/ui/ColourButton.h"

LightPage::LightPage(QWidget* parent) : PropertyPage("Light Conditions", parent) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);
    list_ = new QComboBox(this);
    list_->setObjectName("Light");
    // The list is filled before its signal is connected. A combo box makes its first item current
    // by itself, which would otherwise reach OnChooseLight during construction.
    for (const std::string& text : ListTexts()) list_->addItem(QString::fromStdString(text));
    left->addWidget(list_);
    on_ = MakeCheck("ON", this);
    left->addWidget(on_);

    const NumberFields fields = Fields();
    auto* form = new QFormLayout;
    edits_.AddRows(form, fields, this);
    // The alpha fields stand hidden, as their labels do.
    for (const char* hidden : {"Ambient Alpha Value", "Diffuse Alpha Value", "Specular Alpha Value"}) {
        // The field's index serves as the form's row number, so the form must hold one row per
        // field, in field order, with nothing added before them.
        const int at = FindField(fields, hidden);
        form->setRowVisible(at, false);
    }
    left->addLayout(form);

    std::uint32_t* colours[] = {&ambient, &diffuse, &specular};
    const char* const groups[] = {"Ambient", "Diffuse", "Specular"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(groups[i], this);
        auto* boxLayout = new QVBoxLayout(box);
        auto* source = new ColourButton("Source", colours[i], box);
        source->setObjectName(QString(groups[i]) + " Source");
        boxLayout->addWidget(source);
        right->addWidget(box);
    }
    auto* apply = new QPushButton("Apply Now", this);
    right->addWidget(apply);
    right->addStretch();
    connect(apply, &QPushButton::clicked, this, [this] { OnApplyNow(); });
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The page also sets the index itself, and those changes must not store or load a light.
        if (!refilling_) OnChooseLight(index);
    });
}

void LightPage::ShowFieldsInControls() {
    on_->setChecked(on != 0);
    edits_.Show(Fields());
    refilling_ = true;
    list_->setCurrentIndex(lightIndex);
    refilling_ = false;
}

void LightPage::TakeChecks() { on = on_->isChecked() ? 1 : 0; }

void LightPage::OnInitDialog() {
    lightIndex = 0;
    LoadLight();
    ShowFieldsInControls();
}

void LightPage::OnApplyNow() {
    // The ON box is not among the edit texts, so it has to be in its field before the light is
    // stored.
    TakeChecks();
    StoreLight(edits_.Texts());
}

void LightPage::OnChooseLight(int index) {
    TakeChecks();
    // At this point lightIndex still names the light shown so far, while the list already stands
    // on the new one.
    if (ChooseLight(index, edits_.Texts())) {
        ShowFieldsInControls();
        return;
    }
    // The read failed: the list returns to the light shown so far, and the
    // typed values stay for the user to correct.
    refilling_ = true;
    list_->setCurrentIndex(lightIndex);
    refilling_ = false;
}

bool LightPage::OnKillActive() {
    // A copy of the core takes the read, so testing the texts does not need the page's own fields
    // as its target.
    LightPageCore check = static_cast<const LightPageCore&>(*this);
    return ReadFields(check.Fields(), edits_.Texts());
}
