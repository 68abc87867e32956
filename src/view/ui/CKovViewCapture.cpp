// The model view on paper, on the clipboard and in files: printing through
// an off-screen render at the chosen resolution, the window's picture as a
// clipboard bitmap, and the two captures that take a picture of the window
// after every drawing.
#include "view/ui/CKovView.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QOffscreenSurface>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "app/ui/Shell.h"
#include "document/CKovDoc.h"
#include "foundation/SaveBitmapFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "view/PrintLayout.h"
#include "view/ViewCapture.h"
#include "view/ui/AviOptionsDialog.h"
#include "view/ui/PrintResolutionDialog.h"

namespace {

// The cursor is held for the life of the object, so PrintView gets the old one back on whichever
// return it leaves by. Qt keeps override cursors on a stack, so each set needs exactly one
// restore; a copy would restore twice, which is why copying is deleted.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void Tell(const std::string& text) {
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::None);
}

// The save dialog of a capture; "" when cancelled. It asks before overwriting.
QString AskSaveFile(QWidget* parent, const char* title, const char* suffix, const char* filter) {
    QFileDialog dialog(parent, QString::fromLatin1(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(suffix));
    dialog.setNameFilters({QString::fromLatin1(filter), "All Files (*)"});
    // The name field starts as a pattern such as "*.avi", so the user has to type or pick a name.
    dialog.selectFile(QString("*.") + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// A picture as a 24-bit bottom-up bitmap.
BitmapImage ToBitmap(const QImage& picture) {
    // Converting first fixes the byte order at red, green, blue, three bytes a pixel, whatever
    // format the picture came in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    BitmapImage bitmap;
    bitmap.width = rgb.width();
    bitmap.height = rgb.height();
    bitmap.bitsPerPixel = 24;
    // The row length comes from the bitmap and may exceed three times the width; the zero fill
    // below gives any leftover bytes at a row's end a defined value.
    const std::size_t row = bitmap.RowBytes();
    bitmap.pixels.assign(row * static_cast<std::size_t>(bitmap.height), 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* in = rgb.constScanLine(y);
        // Rows are stored in reverse: with a height of 4, picture row 0 goes to bitmap row 3 and
        // picture row 3 to bitmap row 0.
        std::uint8_t* out = bitmap.pixels.data() + row * static_cast<std::size_t>(rgb.height() - 1 - y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Red and blue change places here, because the bitmap holds each pixel as blue, green,
            // red.
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return bitmap;
}

}  // namespace

void CKovView::ReportPrintError(const char* text) {
    Tell(platform::Format("%s\n\nError %d", text, errno));
}

// Before the first completed print this refers to a shared null image. Otherwise the reference
// lasts only until the next completed print replaces the image, so a caller that keeps it longer
// must copy it.
const QImage& CKovView::LastPrintImage() const {
    static const QImage none;
    return lastPrintImage_ ? *lastPrintImage_ : none;
}

// ---------------------------------------------------------------- printing

QImage CKovView::RenderOffscreen(int w, int h, std::string* failure) {
    auto fail = [failure](const char* text) {
        if (failure != nullptr) *failure = text;
        return QImage();
    };
    if (doc_ == nullptr || glFailed_ || w <= 0 || h <= 0 || width() <= 0 || height() <= 0) return fail(kPrintNoSurface);
    // A view that was never shown (a print from the command line) has no
    // context of its own yet: it draws in one made for this print.
    QOffscreenSurface surface;
    // Declared after the surface, so the context is destroyed before the surface it was made
    // current on.
    std::unique_ptr<QOpenGLContext> own;
    // gl_ is pointed at the temporary context's functions during an off-screen draw. Those belong
    // to that context and die with it, so the old pointer is kept here and must be put back before
    // returning.
    QOpenGLFunctions_2_1* const viewFunctions = gl_;
    if (context() == nullptr || gl_ == nullptr) {
        surface.setFormat(format());
        surface.create();
        if (!surface.isValid()) return fail(kPrintNoSurface);
        own = std::make_unique<QOpenGLContext>();
        own->setFormat(format());
        if (!own->create()) return fail(kPrintNoContext);
        if (!own->makeCurrent(&surface)) return fail(kPrintNoSelect);
        gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(own.get());
        if (gl_ == nullptr || !gl_->initializeOpenGLFunctions()) {
            gl_ = viewFunctions;
            return fail(kPrintNoFormat);
        }
    } else {
        makeCurrent();
        // makeCurrent returns nothing, so success is judged by asking which context is current
        // now.
        if (QOpenGLContext::currentContext() != context()) return fail(kPrintNoSelect);
    }
    // From here on every return must run this first: it releases the context and, for a temporary
    // one, restores gl_.
    auto finish = [&] {
        if (own) {
            own->doneCurrent();
            gl_ = viewFunctions;
        } else {
            doneCurrent();
        }
    };
    // The largest image the graphics system draws in one piece; a larger one
    // is made smaller, keeping its shape, and stretched onto the page.
    GLint maxTexture = 0;
    GLint maxViewport[2] = {0, 0};
    gl_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    gl_->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The smallest of the three limits binds both sides: a texture limit of 16384 with viewport
    // limits of 16384 and 8192 gives 8192. The outer max keeps the divisor and sizes usable if a
    // query leaves zero.
    const int limit = std::max(1, std::min({maxTexture, maxViewport[0], maxViewport[1]}));
    if (w > limit || h > limit) {
        // One factor, taken from the longer side, serves both. With a limit of 4096, a request for
        // 8192 x 6000 gives 0.5 and becomes 4096 x 3000. The max with 1 keeps a very thin image
        // from losing a side.
        const double scale = static_cast<double>(limit) / std::max(w, h);
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
        ShowStatusText(platform::Format("The print image was reduced to %d x %d pixels.", w, h));
    }
    QImage image;
    {
        QOpenGLFramebufferObject buffer(w, h, QOpenGLFramebufferObject::Depth);
        if (!buffer.isValid()) {
            finish();
            return fail(kPrintFormatFailed);
        }
        buffer.bind();
        gl_->glViewport(0, 0, w, h);
        RenderScene(false);
        // Reading back needs the context current and must come before finish. The image owns its
        // pixels, so it outlives the buffer, which is destroyed at the end of this block.
        image = buffer.toImage();
        buffer.release();
    }
    finish();
    if (image.isNull()) return fail(kPrintFormatFailed);
    return image.convertToFormat(QImage::Format_RGB888);
}

void CKovView::PrintView() {
    QPrinter own;
    Shell* shell = Shell::Get();
    QPrinter* printer = shell != nullptr ? &shell->Printer() : &own;
    // Both dialogs run their own event loop, in which the view can be destroyed; each result is
    // therefore tested together with this pointer before any member is used again.
    QPointer<CKovView> alive(this);
    {
        QPrintDialog dialog(printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setMinMax(1, 1);
        dialog.setFromTo(1, 1);
        if (dialog.exec() != QDialog::Accepted || !alive) return;
    }
    if (!printer->isValid()) {
        ReportPrintError(kPrintNoDevice);
        return;
    }
    printer->setDocName("Survanto");
    QPainter painter;
    // Beginning the painter opens the print job, before the resolution is asked for. Later exits
    // that give up must therefore abort the printer, not just end the painter.
    if (!painter.begin(printer)) {
        ReportPrintError(kPrintNoJob);
        return;
    }
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
    // The last two arguments are the page's left and top margins, measured from the paper's edge
    // in device pixels.
    const PrintSize target = PrintTargetSize(width(), height(), paper.width(), paper.height(),
                                             page.left() - paper.left(), page.top() - paper.top());
    PrintResolutionDialog resolution(target, 50, this);
    if (resolution.exec() != QDialog::Accepted || !alive) {
        Tell("Print Cancelled.");
        // Abort comes before end, since ending the painter first would finish the job and send it
        // on.
        printer->abort();
        painter.end();
        return;
    }
    WaitCursor wait;
    const PrintSize size = resolution.ImageSize();
    std::string failure;
    const QImage image = RenderOffscreen(size.width, size.height, &failure);
    if (image.isNull()) {
        printer->abort();
        painter.end();
        ReportPrintError(failure.empty() ? kPrintNoSurface : failure.c_str());
        return;
    }
    // The image is stretched to the target size, so the chosen resolution, or a reduction in
    // RenderOffscreen, changes the detail on paper but not the printed size.
    painter.drawImage(QRect(0, 0, target.width, target.height), image);
    if (!painter.isActive()) {
        printer->abort();
        ReportPrintError(kPrintNoBlit);
        return;
    }
    painter.end();
    // Stored only once the job has ended, so a cancelled or failed print leaves the earlier image
    // in place.
    lastPrintImage_ = std::make_unique<QImage>(image);
}

// ---------------------------------------------------------------- clipboard

QImage CKovView::GrabWindowImage() {
    if (!CanDraw()) return {};
    QImage image = grabFramebuffer();
    if (image.isNull()) return {};
    // The grab is in device pixels: at a ratio of 2, an 800 x 600 view yields 1600 x 1200 and is
    // scaled back to 800 x 600.
    if (image.size() != size()) image = image.scaled(size());
    return image.convertToFormat(QImage::Format_RGB888);
}

void CKovView::CopyBitmapToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage image = GrabWindowImage();
    if (clipboard == nullptr || image.isNull()) {
        Tell("Cannot open the Clipboard!");
        return;
    }
    clipboard->setImage(image);
    ShowStatusText("Bitmap copied to clipboard.");
}

// ---------------------------------------------------------------- captures

bool CKovView::Capturing() const { return capture_->BmpOn() || capture_->AviOn(); }

QImage CKovView::ReadPresentedFrame() {
    const qreal ratio = devicePixelRatioF();
    const int w = static_cast<int>(width() * ratio);
    const int h = static_cast<int>(height() * ratio);
    if (w <= 0 || h <= 0 || context() == nullptr) return {};
    QOpenGLFunctions* f = context()->functions();
    // A QOpenGLWidget draws into a frame buffer of its own, not number 0, so that one must be
    // bound before reading.
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    QImage image(w, h, QImage::Format_RGBA8888);
    // Four-byte pixels make each row a multiple of 4, so with this alignment OpenGL writes rows
    // exactly as QImage lays them out.
    f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    f->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL delivers the bottom row first, while QImage expects the top row first.
    image = image.mirrored();
    // Frames are brought to the client size, the same measure OnCaptureAvi passes to StartAvi as
    // the window's size.
    if (image.size() != size()) image = image.scaled(size());
    return image;
}

void CKovView::CaptureFrame(const QImage& window) {
    // A failed frame's message may run events: the view is held meanwhile.
    QPointer<CKovView> alive(this);
    // A counter rather than a flag, so a capture inside a running command leaves IsBusy true until
    // the outer step ends too.
    ++busy_;
    capture_->AddFrame(ToBitmap(window));
    if (alive) --busy_;
}

// The command is a toggle: while an AVI capture runs, it stops that capture and asks nothing.
void CKovView::OnCaptureAvi() {
    if (capture_->AviOn()) {
        capture_->StopAvi();
        return;
    }
    QPointer<CKovView> alive(this);
    const QString path = AskSaveFile(this, "Select AVI file", "avi", "AVI File (*.avi)");
    if (path.isEmpty() || !alive) return;
    AviOptionsDialog options(ViewCapture::kDefaultFrameRate, static_cast<unsigned>(width()),
                             static_cast<unsigned>(height()), true, this);
    if (options.exec() != QDialog::Accepted || !alive) return;
    // The window size is read after both dialogs have closed, so a resize made meanwhile is taken
    // into account.
    capture_->StartAvi(path.toStdString(), options.FrameRate(), static_cast<int>(options.OutputWidth()),
                       static_cast<int>(options.OutputHeight()), width(), height());
}

// It toggles like the AVI command but on its own state, so stopping one capture leaves the other
// alone.
void CKovView::OnCaptureBitmaps() {
    if (capture_->BmpOn()) {
        capture_->StopBitmaps();
        return;
    }
    QPointer<CKovView> alive(this);
    const QString path = AskSaveFile(this, "Select First File in Sequence", "bmp", "Bitmap File (*.bmp)");
    if (path.isEmpty() || !alive) return;
    capture_->StartBitmaps(path.toStdString());
}
