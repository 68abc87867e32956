/*
 * Two stacked arrow buttons turn clicks into the Spun signal; the widget holds no value of its
 * own.
 */
#include "dialogs/ui/SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // Holding an arrow down repeats clicked, and so Spun.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // The keyboard focus stays in the edit field while the arrows are used.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    // With value 5 and increment 0.5, up gives 5 - (-1 × 0.5) = 5.5.
    connect(up_, &QToolButton::clicked, this, [this] { emit Spun(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Spun(+1); });
}
