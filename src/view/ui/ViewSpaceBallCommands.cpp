// The SpaceBall entries of the View menu, and the view's end of the serial
// line: complete lines from the device reach the view that opened the line.
#include <QPointer>

#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "links/SpaceBallProperties.h"
#include "links/ui/SerialPortLine.h"
#include "links/ui/SpaceBallDialog.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

void CKovView::OnSpaceBallActive() {
    SerialPortLine& line = SerialPortLine::Instance();
    spaceBall_.ToggleActive(line, this);
    // The toggle may have switched the device off, or the line may belong to another view; in both
    // cases the handler in place is left alone.
    if (spaceBall_.active == 0 || line.Owner() != this) return;
    // QPointer turns null when the view is destroyed, so the handler, which holds its own copy,
    // can outlast the view and still test it.
    QPointer<CKovView> view(this);
    line.SetLineHandler([view](const std::uint8_t* bytes, std::size_t length, bool overlong) {
        SerialPortLine& own = SerialPortLine::Instance();
        if (!view || view->GetDocument() == nullptr) {
            // The packet is dropped, yet the line is armed again.
            own.Rearm();
            return;
        }
        view->SpaceBall().HandlePacket(own, view->GetDocument()->robot, bytes, length, overlong);
    });
}

namespace {

void Properties(CKovView& v) {
    SpaceBallProperties properties = SpaceBallProperties::From(v.SpaceBall());
    SpaceBallDialog dialog(properties, &v);
    // The dialog edits a separate set of properties, so cancelling leaves the view's settings as
    // they were.
    if (dialog.exec() == QDialog::Accepted) properties.StoreInto(v.SpaceBall());
}

// The null third member means no enabling condition; the fourth reports the on state. Robot
// control is stored inverted, so it reads as on when robotControlOff is 0.
const ViewCommand kSpaceBallCommands[] = {
    {cmd::kSpaceBallProperties, Properties},
    {cmd::kSpaceBallActive, [](CKovView& v) { v.OnSpaceBallActive(); }, nullptr,
     [](CKovView& v) { return v.SpaceBall().active != 0; }},
    {cmd::kSpaceBallRobotControl, [](CKovView& v) { v.SpaceBall().ToggleRobotControl(SerialPortLine::Instance()); },
     nullptr, [](CKovView& v) { return v.SpaceBall().robotControlOff == 0; }},
};

}  // namespace

ViewCommandTable SpaceBallCommands() { return kSpaceBallCommands; }
