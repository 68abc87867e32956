/*
 * Builds a fixed four by four grid of texts from a pose. The texts are made once in the
 * constructor, so a later change of the pose does not show in an open dialog.
 */
#include "dialogs/ui/MatrixDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/TransformDialogCore.h"

MatrixDialog::MatrixDialog(QWidget* parent, const Transform& pose) : QDialog(parent) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) elements_[r][c] = pose.m[r][c];
    setWindowTitle("Transformation Matrix");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto texts = MatrixFieldTexts(pose);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* field = new QLineEdit(QString::fromStdString(texts[std::size_t(r)][std::size_t(c)]), this);
            field->setReadOnly(true);
            // A read-only edit could still take the focus and have its text selected; disabling it
            // rules out both.
            field->setEnabled(false);
            grid->addWidget(field, r, c);
            fields_[std::size_t(r)][std::size_t(c)] = field;
        }
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
