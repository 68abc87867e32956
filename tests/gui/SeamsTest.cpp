// The application installs every hook the core reaches it through: a real
// application object is started and each seam is asserted set, so none is
// left to the tests alone.
#include "ModelWindowSupport.h"

#include "control/Language.h"
#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/PickGroupDialog.h"
#include "document/DocumentServices.h"
#include "links/PeerInterpreter.h"
#include "motion_tools/ui/CalibrationDialog.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"
#include "view/ui/ViewToolWindows.h"

#include <typeinfo>

namespace {

using shelltest::ModelWindowTest;

class Seams : public ModelWindowTest {};

TEST_F(Seams, TheApplicationInstallsEveryHook) {
    // Control programs: the spawned program's runner, the observer window of
    // every run, the model view that view statements move.
    EXPECT_TRUE(app_.HasProgramRunner());
    EXPECT_TRUE(static_cast<bool>(Language::makeObserverWindow));
    ASSERT_TRUE(static_cast<bool>(Language::defaultActiveModelView));
    EXPECT_EQ(Language::defaultActiveModelView(), static_cast<ModelViewTarget*>(View()));
    ASSERT_NE(Doc()->robot.interpreter, nullptr);
    EXPECT_EQ(Doc()->robot.interpreter->ActiveModelView(), static_cast<ModelViewTarget*>(View()));
    EXPECT_NE(PeerInterpreter::viewCameraHook, nullptr);

    // The windows the model view's commands open.
    const ViewToolWindowFactories& windows = ToolWindowFactories();
    EXPECT_NE(windows.jointControl, nullptr);
    EXPECT_NE(windows.pendant, nullptr);
    EXPECT_NE(windows.sequence, nullptr);
    EXPECT_NE(windows.dhParameters, nullptr);
    EXPECT_NE(windows.jacobian, nullptr);
    EXPECT_NE(windows.robustness, nullptr);
    EXPECT_NE(windows.peripheralInput, nullptr);
    EXPECT_TRUE(MaterialDialog::HasSheetLauncher());

    // The document services are the application's, and their dialogs are real.
    DocumentServices& services = GetDocumentServices();
    EXPECT_NE(typeid(services), typeid(DocumentServices));
    EXPECT_EQ(services.ActiveModelDoc(), Doc());
    driver_.Expect([](QWidget* w) {
        EXPECT_NE(dynamic_cast<RobotGeneratorDialog*>(w), nullptr) << w->windowTitle().toStdString();
        qobject_cast<QDialog*>(w)->reject();
    });
    int joints = 6;
    float length = 10.0f;
    EXPECT_FALSE(services.AskRobotGenerator(joints, length));
    driver_.Expect([](QWidget* w) {
        EXPECT_NE(dynamic_cast<CalibrationDialog*>(w), nullptr) << w->windowTitle().toStdString();
        qobject_cast<QDialog*>(w)->reject();
    });
    services.RunCalibration(*Doc());
    driver_.Expect([](QWidget* w) {
        EXPECT_NE(dynamic_cast<PickGroupDialog*>(w), nullptr) << w->windowTitle().toStdString();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(services.PickGroup(*Doc()), -1);
    EXPECT_TRUE(driver_.AllHandled());
}

}  // namespace
