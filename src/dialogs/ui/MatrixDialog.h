// The modal view of one pose's matrix: sixteen read-only fields, grid row r
// and column c holding matrix row r and column c, so the translation stands
// in the fourth column. It changes nothing.
#pragma once

#include <QDialog>
#include <array>

#include "foundation/Transform.h"

class QLineEdit;

class MatrixDialog : public QDialog {
    Q_OBJECT
public:
    MatrixDialog(QWidget* parent, const Transform& pose);
    QLineEdit* Field(int row, int column) const { return fields_[std::size_t(row)][std::size_t(column)]; }

private:
    float elements_[4][4];
    std::array<std::array<QLineEdit*, 4>, 4> fields_{};
};
