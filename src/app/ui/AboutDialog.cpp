/*
 * Builds the box once, in the constructor: the title, memory and disk figures are read there and
 * stay as they were while it is open. The getters hand back what the labels show. OK closes the
 * dialog, while the splash button leads to OnSplashScreen and leaves it open.
 */
#include "app/ui/AboutDialog.h"

#include "app/SystemFigures.h"
#include "app/ui/CKovApp.h"
#include "app/ui/SplashWindow.h"
#include "platform/NumberText.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Armivo");
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(SplashWindow::MakePicture().scaled(104, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(icon);
    title_ = new QLabel(this);
    title_->setObjectName("titleText");
    // Without an application object the title is composed here from the same constants, so the box
    // can also be built on its own; both forms must stay alike.
    std::string title = CKovApp::Instance() ? CKovApp::Instance()->TitleText()
                                            : platform::Format("Armivo %s, Build %d", CKovApp::kVersionText,
                                                               CKovApp::kBuildNumber);
    title_->setText(QString::fromStdString(title));
    top->addWidget(title_, 1);
    layout->addLayout(top);

    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel("Free Memory", this), 0, 0);
    memory_ = new QLabel(QString::fromStdString(MemoryFigureText()), this);
    memory_->setObjectName("memoryText");
    figures->addWidget(memory_, 0, 1);
    figures->addWidget(new QLabel("Disk Space", this), 1, 0);
    disk_ = new QLabel(QString::fromStdString(DiskFigureText(QDir::currentPath().toStdString())), this);
    disk_->setObjectName("diskText");
    figures->addWidget(disk_, 1, 1);
    layout->addLayout(figures);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* splash = buttons->addButton("Splash Screen", QDialogButtonBox::ActionRole);
    splash->setObjectName("splashButton");
    // An auto-default button would take over Return while it has the focus; without that, Return
    // stays with OK.
    splash->setAutoDefault(false);
    connect(splash, &QPushButton::clicked, this, &AboutDialog::OnSplashScreen);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString AboutDialog::TitleText() const { return title_->text(); }
QString AboutDialog::MemoryText() const { return memory_->text(); }
QString AboutDialog::DiskText() const { return disk_->text(); }

void AboutDialog::OnSplashScreen() {
    // Start-up sets this switch from the command line, so it is turned on again before the window
    // is asked to show.
    SplashWindow::Enable(true);
    SplashWindow::Show(this);
}
