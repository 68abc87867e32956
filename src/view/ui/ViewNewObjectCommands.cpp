// The New menu's commands, which place a new shape, and the editing of the selected object.
#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "view/NewObject.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

// The class name is a template argument so that each instantiation is a plain function taking only
// the view, which is what a table entry holds. New<kBox>, for example, calls
// view.NewObject("Box").
template <const char* ClassName>
void New(CKovView& view) {
    view.NewObject(ClassName);
}

// A string literal cannot be a template argument, but a named array with static storage can, so
// each class name needs its own array here. The text is what reaches NewObject; the array's name
// matters only inside this file.
constexpr char kArchedBox[] = "ArchedBox";
constexpr char kBall[] = "Ball";
constexpr char kBox[] = "Box";
constexpr char kBoxHole[] = "BoxHole";
constexpr char kCustom[] = "Custom";
constexpr char kCylinder[] = "Cylinder";
constexpr char kCylinderSlice[] = "CylinderSlice";
constexpr char kElbow[] = "Elbow";
constexpr char kExtrusion[] = "Extrusion";
constexpr char kFrame[] = "Frame";
constexpr char kPieWedge[] = "PieWedge";
constexpr char kPipe[] = "Pipe";
constexpr char kPyramid[] = "Pyramid";
constexpr char kRoundPlate[] = "RoundPlate";
constexpr char kRotation[] = "Rotation";
constexpr char kRoundBox[] = "RoundBox";
constexpr char kSphere[] = "Sphere";
constexpr char kTapBox[] = "TapBox";
constexpr char kTapPipe[] = "TapPipe";

// Command and class names do not always agree: kNewTaperedBox makes "TapBox" and kNewRoundedPlate
// makes "RoundPlate". The last two entries place nothing new and work on the document instead.
const ViewCommand kNewObjectCommands[] = {
    {cmd::kNewCylinder, &New<kCylinder>},
    {cmd::kNewCylinderSlice, &New<kCylinderSlice>},
    {cmd::kNewPieWedge, &New<kPieWedge>},
    {cmd::kNewPipe, &New<kPipe>},
    {cmd::kNewTaperedPipe, &New<kTapPipe>},
    {cmd::kNewBox, &New<kBox>},
    {cmd::kNewTaperedBox, &New<kTapBox>},
    {cmd::kNewRoundedBox, &New<kRoundBox>},
    {cmd::kNewArchedBox, &New<kArchedBox>},
    {cmd::kNewRoundedPlate, &New<kRoundPlate>},
    {cmd::kNewBoxHole, &New<kBoxHole>},
    {cmd::kNewBall, &New<kBall>},
    {cmd::kNewSphere, &New<kSphere>},
    {cmd::kNewExtrusion, &New<kExtrusion>},
    {cmd::kNewRotation, &New<kRotation>},
    {cmd::kNewCustom, &New<kCustom>},
    {cmd::kNewElbow, &New<kElbow>},
    {cmd::kNewPyramid, &New<kPyramid>},
    {cmd::kNewFrame, &New<kFrame>},
    {cmd::kObjectModify, [](CKovView& v) { ObjectModify(*v.GetDocument()); }},
    {cmd::kObjectCopy, [](CKovView& v) { ObjectCopy(*v.GetDocument()); }},
};

}  // namespace

ViewCommandTable NewObjectCommands() { return kNewObjectCommands; }
