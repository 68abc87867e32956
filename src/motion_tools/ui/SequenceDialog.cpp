/*
 * Lays out the sequence form and ties it to the SequencePlayer it holds. Values go to the widgets
 * through ShowFields, which the player triggers by onShow, and come back through ReadFields when
 * Enter calls accept. Handlers of the player buttons are counted in runDepth_, because a run pumps
 * messages and the window can be closed while one is still on the stack. Closing goes through Go,
 * which detaches the document first and then either deletes the window or leaves that to the
 * outermost counted handler.
 */
#include "motion_tools/ui/SequenceDialog.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/ui/FileDialogs.h"
#include "dialogs/ui/SpinButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SequenceDialog::SequenceDialog(CKovDoc& doc, QWidget* parent) : ModelWindow<ToolWindow>(doc, nullptr, parent) {
    setWindowTitle(QStringLiteral("Sequence Control"));
    // The window deletes itself in Go, never under a run it is holding.
    setAttribute(Qt::WA_DeleteOnClose, false);
    player_.document = &doc;
    player_.onShow = [this] { ShowFields(); };
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    fields->addWidget(new QLabel(QStringLiteral("Step"), this), 0, 0);
    step_ = new QLineEdit(this);
    fields->addWidget(step_, 1, 0);
    spin_ = new SpinButton(this);
    fields->addWidget(spin_, 1, 1);
    connect(spin_, &SpinButton::Spun, this, [this](int delta) {
        if (Document()) player_.OnSpinStep(delta);
    });
    for (int i = 0; i < 6; ++i) {
        fields->addWidget(new QLabel(QStringLiteral("J%1").arg(i + 1), this), 0, 2 + i);
        joints_[std::size_t(i)] = new QLineEdit(this);
        fields->addWidget(joints_[std::size_t(i)], 1, 2 + i);
    }
    fields->addWidget(new QLabel(QStringLiteral("Speed"), this), 0, 8);
    speed_ = new QLineEdit(this);
    fields->addWidget(speed_, 1, 8);
    // The step, joint and speed fields all exist by now, so the search finds each of them. accept
    // is virtual and reads the whole form, whichever field had the focus.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        connect(field, &QLineEdit::returnPressed, this, [this] { accept(); });
    command_ = new QComboBox(this);
    for (const char* name : kSequenceMotionCommands) command_->addItem(QString::fromLatin1(name));
    fields->addWidget(command_, 2, 0, 1, 9);

    buttonGrid_ = new QGridLayout;
    layout->addLayout(buttonGrid_);
    // The order of these calls fixes the places in the grid. A null handler means that the click
    // is connected from playerButtons below.
    AddButton("Run", nullptr);
    AddButton("Pause", nullptr);
    AddButton("+", nullptr);
    AddButton("-", nullptr);
    AddButton("Resume", nullptr);
    AddButton("Save", &SequenceDialog::OnSave);
    AddButton("Load", &SequenceDialog::OnLoad);
    AddButton("New", nullptr);
    AddButton("Insert", &SequenceDialog::OnInsertFile);
    AddButton("Append", &SequenceDialog::OnAppend);
    AddButton("Insert After", nullptr);
    AddButton("Insert Before", nullptr);
    AddButton("Update Using Current Values", nullptr);
    AddButton("Delete", nullptr);
    // Each caption must match one given to AddButton exactly, since Button finds the widget by its
    // text and returns null for any other.
    const std::pair<const char*, void (SequencePlayer::*)()> playerButtons[] = {
        {"Run", &SequencePlayer::OnRun},
        {"Pause", &SequencePlayer::OnPause},
        {"+", &SequencePlayer::OnForward},
        {"-", &SequencePlayer::OnBackward},
        {"Resume", &SequencePlayer::OnResume},
        {"New", &SequencePlayer::OnNew},
        {"Insert After", &SequencePlayer::OnInsertAfter},
        {"Insert Before", &SequencePlayer::OnInsertBefore},
        {"Update Using Current Values", &SequencePlayer::OnUpdateCurrent},
        {"Delete", &SequencePlayer::OnDelete},
    };
    for (const auto& [caption, handler] : playerButtons) {
        connect(Button(caption), &QPushButton::clicked, this, [this, handler] {
            if (!Document()) return;
            // A run pumps messages: the window that is closed meanwhile goes
            // only once the run has returned here.
            ++runDepth_;
            (player_.*handler)();
            // Handlers can nest: Pause clicked while Run pumps messages raises the depth to 2, and
            // its return lowers it to 1. Only when Run itself returns does it reach 0, and a
            // pending deletion goes ahead.
            if (--runDepth_ == 0 && goPending_) deleteLater();
        });
    }
    // Set before ShowFields, so the form opens with the default speed.
    player_.speed = SequenceStep::kDefaultSpeed;
    ShowFields();
}

void SequenceDialog::AddButton(const char* caption, void (SequenceDialog::*handler)()) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    // Push buttons in a QDialog are auto-default; without this, Enter in a field could also click
    // one of them.
    button->setAutoDefault(false);
    const int n = static_cast<int>(buttons_.size());
    // Seven buttons make a row: the tenth has n = 9 and lands in row 1, column 2.
    buttonGrid_->addWidget(button, n / 7, n % 7);
    buttons_.push_back(button);
    if (handler != nullptr) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (Document()) (this->*handler)();
        });
    }
}

QPushButton* SequenceDialog::Button(const char* caption) const {
    for (QPushButton* button : buttons_)
        if (button->text() == QLatin1String(caption)) return button;
    return nullptr;
}

void SequenceDialog::ShowFields() {
    step_->setText(QString::fromStdString(FieldExchange::IntText(player_.stepNumber)));
    for (int i = 0; i < 6; ++i)
        joints_[std::size_t(i)]->setText(QString::fromStdString(FieldExchange::FloatText(player_.joints[i])));
    speed_->setText(QString::fromStdString(FieldExchange::FloatText(player_.speed)));
    command_->setCurrentIndex(player_.command);
}

bool SequenceDialog::ReadFields() {
    FieldExchange exchange;
    exchange.ReadInt(step_->text().toStdString(), player_.stepNumber, 0, SequencePlayer::kMaxStepNumber);
    for (int i = 0; i < 6; ++i) exchange.ReadFloat(joints_[std::size_t(i)]->text().toStdString(), player_.joints[i]);
    exchange.ReadFloat(speed_->text().toStdString(), player_.speed, SequenceStep::kMinSpeed, SequenceStep::kMaxSpeed);
    // The choice in the list is taken over only when every number has passed, so a refused form
    // leaves the player's command as it was.
    if (exchange.Ok()) player_.command = command_->currentIndex();
    return exchange.Ok();
}

void SequenceDialog::accept() {
    // The document is tested first, so a detached window does not prompt about its fields.
    if (!Document() || !ReadFields()) return;
    player_.OnOK();
}

// Does not call the inherited reject; Go does the hiding and the deletion itself.
void SequenceDialog::reject() { Go(); }

void SequenceDialog::DestroyWindow() { Go(); }

void SequenceDialog::Go() {
    // A run in progress ends at its next pose and moves nothing more.
    player_.pauseRequest = 1;
    // Cleared before the window goes, so a run that resumes after this finds no document to work
    // on.
    player_.document = nullptr;
    Unbind();
    hide();
    // A handler is still using player_ further up the stack. The window is only hidden here, and
    // that handler deletes it on its way out.
    if (runDepth_ > 0) {
        goPending_ = true;
        return;
    }
    player_.OnCancel();
    // Deferred to the event loop, since Go may be running inside one of this window's own events.
    deleteLater();
}

void SequenceDialog::OnSave() {
    const std::string path = AskSaveFileName(this, "Save As", SequencePlayer::kFileFilter, SequencePlayer::kFileExtension).toStdString();
    // An empty path leaves the player untouched; the three handlers below keep the same rule.
    if (!path.empty()) player_.OnSave(path);
}

void SequenceDialog::OnLoad() {
    const std::string path = AskOpenFileName(this, "Open", SequencePlayer::kFileFilter, SequencePlayer::kFileExtension).toStdString();
    if (!path.empty()) player_.OnLoad(path);
}

void SequenceDialog::OnAppend() {
    const std::string path = AskOpenFileName(this, "Open", SequencePlayer::kFileFilter, SequencePlayer::kFileExtension).toStdString();
    if (!path.empty()) player_.OnAppend(path);
}

void SequenceDialog::OnInsertFile() {
    const std::string path = AskOpenFileName(this, "Open", SequencePlayer::kFileFilter, SequencePlayer::kFileExtension).toStdString();
    if (!path.empty()) player_.OnInsertFile(path);
}
