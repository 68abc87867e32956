// The model window's File commands: merge, backup, the robot generator, exports and import.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/ExportOptionsDialog.h"
#include "dialogs/ui/FileDialogs.h"
#include "dialogs/ui/MergeOptionsDialog.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/ModelFileSteps.h"
#include "view/MotionCommandSteps.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"
#include "view/ui/ViewRobotWindows.h"

namespace {

// Each filter alternates a shown description with its pattern, separated by bars, and ends with a
// double bar.
constexpr const char* kModelFilter = "Velmor Model (*.kov) | *.kov | All Files (*.*) | *.* ||";
constexpr const char* kDxfFilter = "DXF File (*.dxf) | *.dxf | All Files (*.*) | *.* ||";
constexpr const char* kPointsFilter = "Points File (*.txt) | *.txt | All Files (*.*) | *.* ||";
constexpr const char* kLinesFilter = "Text File (*.txt) | *.txt | All Files (*.*) | *.* ||";
constexpr const char* kNbxFilter = "NBX File (*.nbx) | *.nbx | All Files (*.*) | *.* ||";

// Dereferences without a check: the view's command dispatch returns before any handler or state
// rule runs when there is no document.
CKovDoc& Doc(CKovView& v) { return *v.GetDocument(); }

// Asks for the file first and the options second; giving up at either step returns before the
// document is touched.
void Merge(CKovView& v) {
    const std::string path = AskOpenFileName(&v, "Open", kModelFilter, "kov", "*.kov").toStdString();
    if (path.empty()) return;
    MergeOptionsDialog options(&v);
    options.SetViewDefaults();
    if (options.exec() != QDialog::Accepted) return;
    CKovDoc& doc = Doc(v);
    doc.Merge(path, options.options);
    doc.Redraw();
}

// Uses its own dialog instead of ExportTo because the export also needs a group index. Accepting
// with an empty file name exports nothing.
void ExportIges(CKovView& v) {
    ExportOptionsDialog options(&v);
    options.heading = "IGES Export";
    options.extension = "igs";
    options.fileType = "IGES File";
    options.doc = &Doc(v);
    if (options.exec() != QDialog::Accepted || options.fileName.empty()) return;
    Doc(v).ExportIgesLines(options.fileName, options.groupIndex);
}

void RobotGenerator(CKovView& v) {
    CKovDoc& doc = Doc(v);
    // Set before the generator runs, so a drawing made during it already sees the request, and
    // whether a robot results makes no difference to it.
    v.Camera().autoScalePending = 1;
    doc.RobotGenerator();
    // A cancelled generator leaves no robot: there is no table to show then.
    if (!doc.robot.links.empty()) ShowDhParameters(v);
}

// A save dialog of the filter; the export on the chosen path.
template <class Export>
void ExportTo(CKovView& v, const char* extension, const char* filter, Export exportTo) {
    // The extension also forms the starting name: "dxf" gives "*.dxf". An empty path means no file
    // was chosen, and the export is not called.
    const std::string initial = std::string("*.") + extension;
    const std::string path = AskSaveFileName(&v, "Save As", filter, extension, QString::fromStdString(initial)).toStdString();
    if (!path.empty()) exportTo(Doc(v), path);
}

// The group is settled before the file dialog, so nobody picks a file for an export that cannot
// run. Index 0 is accepted; only a negative one stops here.
void ExportNbx(CKovView& v) {
    const int g = RequireSelectedGroup(Doc(v));
    if (g < 0) return;
    ExportTo(v, "nbx", kNbxFilter, [g](CKovDoc& doc, const std::string& path) { doc.ExportGroupNbx(path, g); });
}

// Merge and the robot generator are disabled during a long operation, and RunCommand tests the
// same rule again before running them. The other entries give no rule and stay enabled.
const ViewCommand kFileCommands[] = {
    {cmd::kFileMerge, Merge, [](CKovView& v) { return !LongOperationRunning(Doc(v)); }},
    {cmd::kFileBackup, [](CKovView& v) { BackupModel(Doc(v)); }},
    {cmd::kFileRobotGenerator, RobotGenerator, [](CKovView& v) { return !LongOperationRunning(Doc(v)); }},
    {cmd::kExportIges, ExportIges},
    {cmd::kExportDxf,
     [](CKovView& v) {
         // ExportTo takes any callable, so this plain lambda and the one in ExportNbx that
         // captures a group both fit.
         ExportTo(v, "dxf", kDxfFilter, [](CKovDoc& doc, const std::string& path) { doc.ExportDxf(path); });
     }},
    {cmd::kExportPoints,
     [](CKovView& v) {
         ExportTo(v, "txt", kPointsFilter, [](CKovDoc& doc, const std::string& path) { doc.ExportPoints(path); });
     }},
    {cmd::kExportLines,
     [](CKovView& v) {
         ExportTo(v, "txt", kLinesFilter, [](CKovDoc& doc, const std::string& path) { doc.ExportLines(path); });
     }},
    {cmd::kExportNbx, ExportNbx},
    {cmd::kFileImport, [](CKovView&) { platform::GetHost().MessageBox(kImportText); }},
};

}  // namespace

// The span points into the constant table above, which lasts as long as the program, so nothing is
// copied.
ViewCommandTable FileCommands() { return kFileCommands; }
