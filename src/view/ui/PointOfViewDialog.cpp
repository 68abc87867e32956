/*
 * Lays out six spins and sends each one's clicks to the static OnSpin. The panel stores no view:
 * OnSpin looks up the active one at each click, changes its camera and repaints it. Changes show
 * at once, so both buttons merely close the panel and Cancel undoes nothing.
 */
#include "view/ui/PointOfViewDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/ui/SpinButton.h"
#include "view/ui/CKovView.h"

PointOfViewDialog::PointOfViewDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Point of View");
    // Closing deletes the object, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const struct {
        PointOfViewSpin spin;
        const char* label;
    } rows[] = {
        {PointOfViewSpin::Zoom, "Zoom"},     {PointOfViewSpin::TurnX, "Turn X"}, {PointOfViewSpin::TurnY, "Turn Y"},
        {PointOfViewSpin::TurnZ, "Turn Z"},  {PointOfViewSpin::PanX, "Pan X"},   {PointOfViewSpin::PanY, "Pan Y"},
    };
    int row = 0;
    for (const auto& r : rows) {
        auto* spin = new SpinButton(this);
        // Stored by enum value and not by row, so Spin finds it however the rows are ordered.
        spins_[static_cast<int>(r.spin)] = spin;
        // Each label sits above its spin, three pairs across: row 4 gives 4 / 3 * 2 = 2 and 4 % 3
        // = 1, so grid row 2, column 1, with the spin in row 3.
        grid->addWidget(new QLabel(QString::fromLatin1(r.label), this), row / 3 * 2, row % 3);
        grid->addWidget(spin, row / 3 * 2 + 1, row % 3);
        const PointOfViewSpin which = r.spin;
        connect(spin, &SpinButton::Spun, this, [which](int delta) { OnSpin(which, delta); });
        ++row;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void PointOfViewDialog::OnSpin(PointOfViewSpin spin, int delta) {
    CKovView* view = GetActiveModelView();
    if (view == nullptr || view->GetDocument() == nullptr) return;
    ApplyPointOfViewSpin(view->Camera(), *view->GetDocument(), spin, delta);
    view->Repaint();
}
