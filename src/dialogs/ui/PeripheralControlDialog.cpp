/*
 * Binds one group to a device and a pose component. The core supplies the list entries and
 * starting values, the widgets hold the edits, and nothing goes back to the core until OK calls
 * accept().
 */
#include "dialogs/ui/PeripheralControlDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PeripheralControlDialog::PeripheralControlDialog(CKovDoc& doc, int group, QWidget* parent)
    : QDialog(parent), core_(doc, group) {
    setWindowTitle("Peripheral Device Control");
    components_ = new QComboBox(this);
    components_->setObjectName("Parameter");
    // Entries keep the order of kComponents, because the row index itself is what the core reads
    // and receives.
    for (const char* entry : PeripheralControlDialogCore::kComponents) components_->addItem(entry);
    components_->setCurrentIndex(core_.component);
    devices_ = new QComboBox(this);
    devices_->setObjectName("Controlled by:");
    for (const std::string& entry : core_.DeviceEntries()) devices_->addItem(QString::fromStdString(entry));
    // The channel is used directly as a row of DeviceEntries, so the list must be filled first; on
    // an empty list the index would not take.
    devices_->setCurrentIndex(core_.channel);
    offset_ = new QLineEdit(QString::fromStdString(core_.offsetText), this);
    offset_->setObjectName("Offset");
    scale_ = new QLineEdit(QString::fromStdString(core_.scaleText), this);
    scale_->setObjectName("Scale");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Parameter", this), 0, 0);
    grid->addWidget(components_, 0, 1);
    grid->addWidget(new QLabel("Controlled by:", this), 1, 0);
    grid->addWidget(devices_, 1, 1);
    grid->addWidget(new QLabel("Offset", this), 2, 0);
    grid->addWidget(offset_, 2, 1);
    grid->addWidget(new QLabel("Scale", this), 3, 0);
    grid->addWidget(scale_, 3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches the override below although it names QDialog's
    // method.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void PeripheralControlDialog::accept() {
    // The device index comes before the component index; both are int, so a swap would compile
    // unnoticed. When the core returns false the dialog stays open with the typed text intact.
    if (!core_.Ok(devices_->currentIndex(), components_->currentIndex(), offset_->text().toStdString(),
                  scale_->text().toStdString()))
        return;
    QDialog::accept();
}
