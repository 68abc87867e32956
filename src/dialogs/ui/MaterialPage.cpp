/*
 * Edits the material named by the inherited materialIndex and offers actions on the whole
 * inventory. The handlers for applying, choosing, adding and deleting pass the typed name and
 * number texts to the core; if it returns false, the typed texts stay in the controls. After a
 * success the list or the controls are refreshed as far as the action can have changed them.
 * Reassigning instead asks for a target in a modal chooser.
 */
#include "dialogs/ui/MaterialPage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/ColourButton.h"
#include "dialogs/ui/MaterialDialog.h"

MaterialPage::MaterialPage(QWidget* parent) : PropertyPage("Material Inventory", parent) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);
    list_ = new QListWidget(this);
    list_->setObjectName("Materials");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(list_);
    auto* nameForm = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName("Name:");
    nameForm->addRow("Name:", name_);
    left->addLayout(nameForm);

    const NumberFields fields = Fields();
    // Each colour's group holds its reflectivity button and alpha field.
    struct Group {
        const char* title;
        std::uint32_t* colour;
        const char* alpha;
    };
    const Group groups[] = {{"Ambient and Diffuse", &colour, "Ambient and Diffuse Alpha Value"},
                            {"Specular", &specular, "Specular Alpha Value"},
                            {"Emissive", &emission, "Emissive Alpha Value"}};
    // The edits are made in exchange order; the groups place them.
    std::vector<QLineEdit*> made;
    // made runs parallel to fields, so an index from FindField is valid for both. That lets the
    // edits be placed in any box while Texts() still follows the exchange order.
    for (const NumberField& field : fields) made.push_back(edits_.Add(field, this));
    for (const Group& g : groups) {
        auto* box = new QGroupBox(g.title, this);
        auto* form = new QFormLayout(box);
        // The button is given the address of the page's own colour field, not a copy of its value.
        auto* button = new ColourButton("Reflectivity", g.colour, box);
        button->setObjectName(QString(g.title) + " Reflectivity");
        form->addRow(button);
        // The result indexes made directly, so each alpha name in groups must match a field name
        // exactly.
        form->addRow("Alpha Value", made[std::size_t(FindField(fields, g.alpha))]);
        // The group is recognised by the address of its colour; only the Specular box gets this
        // extra row.
        if (g.colour == &specular) form->addRow("Shininess", made[std::size_t(FindField(fields, "Shininess"))]);
        right->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"Apply", "Add New Material", "Delete Material", "Reassign Material"};
    QPushButton* actions[4] = {};
    for (int i = 0; i < 4; ++i) {
        actions[i] = new QPushButton(captions[i], this);
        buttons->addWidget(actions[i]);
    }
    left->addLayout(buttons);
    right->addStretch();
    connect(actions[0], &QPushButton::clicked, this, [this] { OnApply(); });
    connect(actions[1], &QPushButton::clicked, this, [this] { OnAddNew(); });
    connect(actions[2], &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(actions[3], &QPushButton::clicked, this, [this] { OnReassign(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling the list and putting its row back also emit this signal, and neither is a
        // choice by the user.
        if (!refilling_) OnChoose(row);
    });
}

void MaterialPage::FillList() {
    refilling_ = true;
    list_->clear();
    for (const std::string& text : ListTexts()) list_->addItem(QString::fromStdString(text));
    // An index that names no material, as with an empty inventory, leaves the list without a
    // current row.
    if (Names(materialIndex)) list_->setCurrentRow(materialIndex);
    refilling_ = false;
}

void MaterialPage::ShowFieldsInControls() {
    name_->setText(QString::fromStdString(name));
    edits_.Show(Fields());
}

void MaterialPage::OnInitDialog() {
    // The index comes first because FillList selects the row it names.
    materialIndex = 0;
    FillList();
    LoadMaterial(0);
    ShowFieldsInControls();
}

void MaterialPage::OnApply() {
    if (!MaterialPageCore::OnApply(name_->text().toStdString(), edits_.Texts())) return;
    // The name may have changed, so the list is rebuilt. The controls already show what was
    // applied and are not rewritten.
    FillList();
}

void MaterialPage::OnChoose(int row) {
    if (ChooseMaterial(row, name_->text().toStdString(), edits_.Texts())) {
        ShowFieldsInControls();
        return;
    }
    // The choice was turned down, so the list goes back to the material still shown. The flag
    // keeps this step from calling OnChoose again.
    refilling_ = true;
    list_->setCurrentRow(materialIndex);
    refilling_ = false;
}

void MaterialPage::OnAddNew() {
    if (!OnAdd(name_->text().toStdString(), edits_.Texts())) return;
    FillList();
    // The controls still hold the texts typed before the add, so they are rewritten from the
    // core's fields.
    ShowFieldsInControls();
}

void MaterialPage::OnDelete() {
    // The core also gets the typed texts here, and a false result leaves both the list and the
    // controls as they were.
    if (!MaterialPageCore::OnDelete(name_->text().toStdString(), edits_.Texts())) return;
    FillList();
    ShowFieldsInControls();
}

void MaterialPage::OnReassign() {
    if (!Names(materialIndex)) return;
    MaterialDialog chooser(this);
    chooser.document = document;
    // selectedIndex works both ways: it goes in as the row to open on, which the chooser reads
    // when shown, and after acceptance it is the target. With material 2 current and row 5
    // accepted, ReassignTo receives 5.
    chooser.selectedIndex = materialIndex;
    // The chooser was opened from this page: no second sheet from it.
    chooser.MaterialsButton()->setEnabled(false);
    if (chooser.exec() != QDialog::Accepted) return;
    ReassignTo(chooser.selectedIndex);
}

bool MaterialPage::OnKillActive() {
    // Only the number texts are tested, against the fields of a temporary copy of the core. The
    // name plays no part in whether the page may be left.
    MaterialPageCore check = static_cast<const MaterialPageCore&>(*this);
    return ReadFields(check.Fields(), edits_.Texts());
}
