// Printing, the clipboard bitmap and the AVI and BMP capture of the view.
#include "app/ui/CommandIds.h"
#include "view/ViewCapture.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

const ViewCommand kCaptureCommands[] = {
    {cmd::kFilePrint, [](CKovView& v) { v.PrintView(); }},
    {cmd::kEditCopy, [](CKovView& v) { v.CopyBitmapToClipboard(); }},
    {cmd::kCaptureAvi, [](CKovView& v) { v.OnCaptureAvi(); }, nullptr,
     [](CKovView& v) { return v.Capture().AviOn(); }},
    {cmd::kCaptureBitmaps, [](CKovView& v) { v.OnCaptureBitmaps(); }, nullptr,
     [](CKovView& v) { return v.Capture().BmpOn(); }},
};

}  // namespace

ViewCommandTable CaptureCommands() { return kCaptureCommands; }
