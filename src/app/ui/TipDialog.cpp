/*
 * Builds a dialog that shows one tip and lets the user step to the next or choose whether tips
 * appear at start-up. The TipReader supplies the texts and the stored choice; the constructor
 * copies both into the widgets, and OnNextTip advances the reader and copies the text again. Only
 * accept, reached by the Close button, hands the check box back to the reader and has it saved, so
 * leaving with Escape drops a changed choice.
 */
#include "app/ui/TipDialog.h"

#include "platform/Host.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A light bulb, drawn here.
QPixmap BulbPicture() {
    QPixmap pixmap(40, 48);
    // The transparent ground lets the white frame show around the bulb.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 20), 1.5));
    p.setBrush(QColor(255, 230, 90));
    p.drawEllipse(QRectF(6, 2, 28, 28));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(13, 30, 14, 10));
    p.drawLine(QPointF(13, 34), QPointF(27, 34));
    p.drawLine(QPointF(13, 37), QPointF(27, 37));
    return pixmap;
}

}  // namespace

TipDialog::TipDialog(const std::string& tipsPath, QWidget* parent)
    : QDialog(parent), reader_(std::make_unique<TipReader>(tipsPath, platform::GetHost())) {
    setWindowTitle("Tip of the Day");
    auto* layout = new QVBoxLayout(this);

    auto* frame = new QFrame(this);
    frame->setObjectName("tipFrame");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Without this the frame would not paint its own ground and the white set below would not
    // show.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    // The text colour is fixed together with the ground, since a dark desktop theme's light text
    // would be hard to read on white.
    white.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(white);
    auto* inner = new QHBoxLayout(frame);
    auto* bulb = new QLabel(frame);
    bulb->setPixmap(BulbPicture());
    bulb->setAlignment(Qt::AlignTop);
    inner->addWidget(bulb);
    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel("Did you know...", frame);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    texts->addWidget(heading);
    tip_ = new QLabel(frame);
    tip_->setObjectName("tipText");
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip_->setMinimumSize(320, 100);
    texts->addWidget(tip_, 1);
    inner->addLayout(texts, 1);
    layout->addWidget(frame, 1);

    auto* bottom = new QHBoxLayout;
    startUp_ = new QCheckBox("&Show Tips on StartUp", this);
    startUp_->setChecked(reader_->ShowOnStartUp());
    bottom->addWidget(startUp_);
    bottom->addStretch();
    next_ = new QPushButton("&Next Tip", this);
    // Push buttons in a dialog are auto-default and take Enter when focused; turning that off here
    // keeps Enter on Close.
    next_->setAutoDefault(false);
    // Without an open tips file there is nothing to step to, so the button stays grey.
    next_->setEnabled(reader_->IsOpen());
    connect(next_, &QPushButton::clicked, this, &TipDialog::OnNextTip);
    bottom->addWidget(next_);
    auto* close = new QPushButton("&Close", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TipDialog::accept);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    tip_->setText(QString::fromStdString(reader_->TipText()).trimmed());
}

TipDialog::~TipDialog() = default;

QString TipDialog::TipText() const { return tip_->text(); }

void TipDialog::OnNextTip() {
    reader_->ReadNextTip();
    tip_->setText(QString::fromStdString(reader_->TipText()).trimmed());
}

void TipDialog::accept() {
    // The base call hides the dialog and sets its result; the check box still exists afterwards
    // and can be read.
    QDialog::accept();
    reader_->SetShowOnStartUp(startUp_->isChecked());
    reader_->SaveStartUpChoice();
}
