/*
 * Builds the pendant form and relays its controls to the Pendant it holds. Choosing a mode stores
 * it in the core and rereads the six axis captions from there, while spins of an axis or of the
 * speed are passed on with their delta. Axes are numbered 1 to 6 for the core and the grid rows,
 * but 0 to 5 in the widget arrays.
 */
#include "motion_tools/ui/PendantDialog.h"

#include "dialogs/ui/SpinButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

PendantDialog::PendantDialog(CKovDoc& doc, QWidget* parent) : ModelWindow<ToolWindow>(doc, nullptr, parent) {
    setWindowTitle(QStringLiteral("Pendant"));
    core_.document = &doc;
    auto* layout = new QGridLayout(this);
    modes_ = new QComboBox(this);
    for (int m = 0; m < Pendant::kModeCount; ++m) modes_->addItem(QString::fromLatin1(Pendant::ModeName(m)));
    layout->addWidget(modes_, 0, 0, 1, 2);
    // Connected after the items are added: the first addItem already changes the index, and
    // OnModeChange would then use labels that are still null.
    connect(modes_, &QComboBox::currentIndexChanged, this, [this] { OnModeChange(); });
    for (int k = 1; k <= 6; ++k) {
        auto* label = new QLabel(this);
        auto* spin = new SpinButton(this);
        layout->addWidget(label, k, 0);
        layout->addWidget(spin, k, 1);
        connect(spin, &SpinButton::Spun, this, [this, k](int delta) { OnSpinAxis(k, delta); });
        labels_[std::size_t(k - 1)] = label;
        axes_[std::size_t(k - 1)] = spin;
    }
    layout->addWidget(new QLabel(QStringLiteral("Speed"), this), 7, 0);
    speed_ = new SpinButton(this);
    layout->addWidget(speed_, 7, 1);
    connect(speed_, &SpinButton::Spun, this, [this](int delta) { OnSpinSpeed(delta); });
    // Fills the captions for the first mode, whose index change came before the connection.
    OnModeChange();
}

void PendantDialog::OnModeChange() {
    // An empty list or no selection gives -1, which becomes mode 0.
    core_.mode = modes_->currentIndex() < 0 ? 0 : modes_->currentIndex();
    const std::array<std::string, 6> texts = core_.AxisLabels();
    for (std::size_t i = 0; i < texts.size(); ++i) labels_[i]->setText(QString::fromStdString(texts[i]));
}

void PendantDialog::OnSpinAxis(int k, int delta) {
    if (!Document()) return;
    core_.OnSpinAxis(k, delta);
}

void PendantDialog::OnSpinSpeed(int delta) { core_.OnSpinSpeed(delta); }
