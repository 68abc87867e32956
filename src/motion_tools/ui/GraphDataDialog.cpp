/*
 * Shows nine radio buttons as one choice and turns the checked one into a number, its place in the
 * array. The caller sets selection, calls exec and reads selection again when the result is
 * Accepted; a cancelled dialog leaves it as it was.
 */
#include "motion_tools/ui/GraphDataDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

GraphDataDialog::GraphDataDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph Data"));
    auto* layout = new QVBoxLayout(this);
    // Radio buttons exclude one another by themselves only under the same parent, and these sit in
    // two boxes. The shared group makes the nine of them a single choice.
    auto* group = new QButtonGroup(this);
    const char* allJoints[] = {"Position", "Velocity", "Acceleration"};
    auto* all = new QGroupBox(QStringLiteral("All Joints"), this);
    auto* allLayout = new QVBoxLayout(all);
    for (std::size_t i = 0; i < 3; ++i) {
        buttons_[i] = new QRadioButton(QString::fromLatin1(allJoints[i]), all);
        allLayout->addWidget(buttons_[i]);
    }
    auto* one = new QGroupBox(QStringLiteral("Pos, Vel, Accel"), this);
    auto* oneLayout = new QVBoxLayout(one);
    for (std::size_t i = 3; i < buttons_.size(); ++i) {
        // Indices 3 to 8 become Joint 1 to Joint 6, as 3 - 2 = 1 and 8 - 2 = 6.
        buttons_[i] = new QRadioButton(QStringLiteral("Joint %1").arg(i - 2), one);
        oneLayout->addWidget(buttons_[i]);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) group->addButton(buttons_[i], int(i));
    layout->addWidget(all);
    layout->addWidget(one);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

int GraphDataDialog::exec() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(int(i) == selection);
    const int result = QDialog::exec();
    if (result == QDialog::Accepted) {
        selection = -1;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i]->isChecked()) selection = int(i);
    }
    return result;
}
