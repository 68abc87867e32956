// The modal choice of which of the first six series a joint-motion graph
// draws: one check box per series, exchanged through six int fields.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

class GraphSeriesDialog : public QDialog {
public:
    explicit GraphSeriesDialog(QWidget* parent = nullptr);

    // Shows the fields in the boxes, runs the dialog and, on OK, reads the boxes back.
    int exec() override;

    std::array<int, 6> series{};  // 1 = drawn

private:
    std::array<QCheckBox*, 6> boxes_{};
};
