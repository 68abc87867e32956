/*
 * Builds a two-field form from the starting values of linkLength and joints, and on OK reads both
 * back through one FieldExchange. The dialog closes as accepted only if both readings pass, while
 * Cancel closes it without reading. The texts are set in the constructor, so changing the members
 * afterwards does not alter what is shown.
 */
#include "motion_tools/ui/RobotGeneratorDialog.h"

#include "dialogs/FieldExchange.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

RobotGeneratorDialog::RobotGeneratorDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Robot Generator"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Length of Typical Link = "), this), 0, 0);
    length_ = new QLineEdit(QString::fromStdString(FieldExchange::FloatText(linkLength)), this);
    length_->setObjectName(QStringLiteral("linkLength"));
    layout->addWidget(length_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Total Number of DOF = "), this), 1, 0);
    joints_ = new QLineEdit(QString::fromStdString(FieldExchange::IntText(joints)), this);
    joints_->setObjectName(QStringLiteral("jointCount"));
    layout->addWidget(joints_, 1, 1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this still reaches the override below and its range checks.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box, 2, 0, 1, 2);
}

void RobotGeneratorDialog::accept() {
    FieldExchange exchange;
    exchange.ReadFloat(length_->text().toStdString(), linkLength, kMinLength, kMaxLength);
    exchange.ReadInt(joints_->text().toStdString(), joints, kMinJoints, kMaxJoints);
    // With 51 joints, above the limit of 50, Ok() is false and the dialog stays open.
    if (exchange.Ok()) QDialog::accept();
}
