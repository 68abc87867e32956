/*
 * The window shows a position and an orientation in a choice of representations and passes user
 * input to TransformDialogCore, which does the conversions and notifies the owner. Texts flow in
 * through TypedTexts and back out through RefreshControls. Socket links the pose to a text file,
 * paced by a timer this class provides to the core. A user's close reports to the owner through
 * OnClose, whereas DestroyWindow goes silently.
 */
#include "dialogs/ui/TransformDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/MatrixDialog.h"
#include "dialogs/ui/SpinButton.h"
#include "dialogs/ui/TransformLinkDialog.h"

namespace {

// Each caption also becomes the button's object name, which is how Button finds it; a changed
// caption must be changed in the lookups too.
const char* const kButtons[] = {"Update", "View Matrix", "Reset", "Socket", "Copy", "Paste"};

}  // namespace

TransformDialog::TransformDialog(std::uint32_t notifyMessage, TransformDialogOwner* owner, QWidget* parent)
    : QDialog(parent), TransformDialogCore(notifyMessage, owner) {
    setWindowTitle("Transform");
    setModal(false);
    // Closing deletes the window, so it has to be created with new, and holders need a pointer
    // that notices the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    // One start gives one OnTimer call; a further tick needs StartLinkTimer again.
    linkTimer_.setSingleShot(true);
    connect(&linkTimer_, &QTimer::timeout, this, [this] { OnTimer(); });

    // Builds one row of label, edit and spin. Label and field are references to the member arrays,
    // so the row fills those slots directly. spinField is the number handed to the core's OnSpin
    // and the index into spins_.
    auto makeRow = [this](QGridLayout* grid, int row, QLabel*& label, QLineEdit*& field, int spinField) {
        label = new QLabel(this);
        field = new QLineEdit(this);
        auto* spin = new SpinButton(this);
        spins_[std::size_t(spinField)] = spin;
        connect(spin, &SpinButton::Spun, this, [this, spinField](int delta) { OnSpin(spinField, delta); });
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(spin, row, 2);
    };

    auto* positionBox = new QGroupBox("Position", this);
    auto* positionGrid = new QGridLayout(positionBox);
    for (int i = 0; i < 3; ++i) makeRow(positionGrid, i, positionLabels_[std::size_t(i)], position_[std::size_t(i)], i);
    positionList_ = new QComboBox(this);
    for (const char* entry : kPositionEntries) positionList_->addItem(entry);
    // Row 4 is used in both boxes although this one has just three field rows; the list spans the
    // label, edit and spin columns.
    positionGrid->addWidget(positionList_, 4, 0, 1, 3);

    auto* orientationBox = new QGroupBox("Orientation", this);
    auto* orientationGrid = new QGridLayout(orientationBox);
    // Orientation fields follow the three position fields in the spin numbering, so i = 0 gives 3
    // and i = 3 gives 6.
    for (int i = 0; i < 4; ++i)
        makeRow(orientationGrid, i, orientationLabels_[std::size_t(i)], orientation_[std::size_t(i)], 3 + i);
    orientationList_ = new QComboBox(this);
    for (const char* entry : kOrientationEntries) orientationList_->addItem(entry);
    orientationGrid->addWidget(orientationList_, 4, 0, 1, 3);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(positionBox);
    boxes->addWidget(orientationBox);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : kButtons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(caption);
        // Keeps Enter on Update, which is made the default below, even when another button has the
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    Button("Update")->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(Button("Update"), &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(Button("View Matrix"), &QPushButton::clicked, this, [this] { OnViewMatrix(); });
    connect(Button("Reset"), &QPushButton::clicked, this, [this] { OnReset(); });
    connect(Button("Socket"), &QPushButton::clicked, this, [this] { OnSocket(); });
    connect(Button("Copy"), &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(Button("Paste"), &QPushButton::clicked, this, [this] { OnPaste(); });
    // activated: only the user's choice, not the programme's own selection.
    connect(positionList_, &QComboBox::activated, this,
            [this](int index) { ChangePositionRepresentation(index, TypedTexts()); });
    connect(orientationList_, &QComboBox::activated, this,
            [this](int index) { ChangeOrientationRepresentation(index, TypedTexts()); });

    ShowLabels();
    RefreshControls();
}

TransformDialog::~TransformDialog() {
    // The link file and timer go with the core; the owner was told on closing.
    linkTimer_.stop();
}

QPushButton* TransformDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

// Collects the texts exactly as typed; reading them as numbers is left to the core.
TransformDialogCore::FieldTexts TransformDialog::TypedTexts() const {
    FieldTexts texts;
    for (std::size_t i = 0; i < 3; ++i) texts.position[i] = position_[i]->text().toStdString();
    for (std::size_t i = 0; i < 4; ++i) texts.orientation[i] = orientation_[i]->text().toStdString();
    return texts;
}

// Names the fields for the current representations. Position and the first three orientation
// labels share one loop, and the fourth orientation field is handled apart because some
// representations do without it.
void TransformDialog::ShowLabels() {
    const auto p = PositionLabels();
    const auto o = OrientationLabels();
    for (std::size_t i = 0; i < 3; ++i) {
        positionLabels_[i]->setText(QString::fromStdString(p[i]));
        orientationLabels_[i]->setText(QString::fromStdString(o[i]));
    }
    orientationLabels_[3]->setText(QString::fromStdString(FourthLabel()));
    const bool shown = FourthFieldShown();
    orientation_[3]->setVisible(shown);
    // Spin 6 belongs to the fourth orientation field and is hidden with it; the label stays and
    // shows whatever FourthLabel returns.
    spins_[6]->setVisible(shown);
}

// Overwrites every field with the core's texts, so typed text must have been passed to the core
// before this if it is to count.
void TransformDialog::RefreshControls() {
    const FieldTexts texts = Texts();
    for (std::size_t i = 0; i < 3; ++i) position_[i]->setText(QString::fromStdString(texts.position[i]));
    for (std::size_t i = 0; i < 4; ++i) orientation_[i]->setText(QString::fromStdString(texts.orientation[i]));
    // Setting the index from code does not emit activated, so no change of representation is
    // started from here.
    positionList_->setCurrentIndex(PositionRepresentation());
    orientationList_->setCurrentIndex(OrientationRepresentation());
    ShowLabels();
}

void TransformDialog::showEvent(QShowEvent* event) {
    // The initial exchange: what the owner seeded before showing.
    RefreshControls();
    QDialog::showEvent(event);
}

// The qualified name is needed: this class's OnUpdate without arguments hides the core's version
// that takes the texts.
void TransformDialog::OnUpdate() { TransformDialogCore::OnUpdate(TypedTexts()); }

void TransformDialog::OnViewMatrix() {
    // The matrix is made from the core's current pose; text typed but not yet applied is not part
    // of it.
    MatrixDialog matrix(this, Current());
    matrix.exec();
}

void TransformDialog::OnSocket() {
    TransformLinkDialog choice(this);
    // The choice dialog starts from the present link mode and period, so accepting it unchanged
    // passes the same settings on.
    choice.mode = int(Link());
    choice.rate = linkPeriod;
    if (choice.exec() != QDialog::Accepted) return;
    // When the core returns false there is no link to set up, and no file is asked for.
    if (!ChooseLink(choice.rate, choice.mode)) return;

    QFileDialog files(this, "Velmor Transform Socket");
    files.setAcceptMode(QFileDialog::AcceptSave);
    // Receiving reads from a file that must already exist, while the other modes may name a new
    // one. The mode is taken from the core after ChooseLink has run.
    files.setFileMode(Link() == LinkMode::Receive ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Picking an existing file is normal for a link, so no overwrite question is asked.
    files.setOption(QFileDialog::DontConfirmOverwrite);
    files.setNameFilters({"Text File (*.txt)", "All Files (*.*)"});
    files.setDefaultSuffix("txt");
    files.selectFile(TransformLinkFile::kDefaultName);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        // A null name tells the core that no file was chosen, after it has already been given the
        // mode and rate.
        StartLink(nullptr);
        return;
    }
    const std::string fileName = files.selectedFiles().front().toStdString();
    // The pointer refers to a local string and is valid only during this call.
    StartLink(&fileName);
}

void TransformDialog::StartLinkTimer(std::uint32_t milliseconds) {
    // Starting a timer that is already running restarts it, so at most one tick is pending.
    linkTimer_.start(std::chrono::milliseconds(milliseconds));
}

void TransformDialog::StopLinkTimer() { linkTimer_.stop(); }

// Escape is sent through close, so it reaches closeEvent and the owner is told just as with the
// close box.
void TransformDialog::reject() { close(); }

void TransformDialog::closeEvent(QCloseEvent* event) {
    // The flag lets OnClose run once at most, and not at all after DestroyWindow.
    if (!closing_) {
        closing_ = true;
        OnClose();
    }
    // QDialog's own handler would reject, which closes again: accept here.
    event->accept();
}

void TransformDialog::DestroyWindow() {
    // Set first so that a later close event does not call OnClose.
    closing_ = true;
    CloseLink();
    // The caller may be an owner that is itself being destroyed, as ShapeEditor does from its
    // destructor, so the pointer to it is dropped here.
    SetOwner(nullptr);
    hide();
    // Deletion waits for the event loop, so a handler of this window that is still running can
    // return first.
    deleteLater();
}
