/*
 * Draws a copy of the document's trajectory through a plot object, which lays out lines, texts and
 * curves for a size in pixels; DrawGraph paints that layout on the screen or on a printer. The
 * Series and Data commands change the plot's settings through modal dialogs. A new quantity needs
 * the samples loaded again, while a changed visibility needs only a repaint.
 */
#include "motion_tools/ui/GraphView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/ui/CommandIds.h"
#include "app/ui/Shell.h"
#include "document/CKovDoc.h"
#include "motion_tools/ui/GraphDataDialog.h"
#include "motion_tools/ui/GraphSeriesDialog.h"

namespace {

// Red is in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ToQColor(GraphColour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

GraphView::GraphView(CKovDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void GraphView::OnInitialUpdate() { LoadGraphData(); }

void GraphView::LoadGraphData() {
    plot_.LoadGraphData(doc_.robot.trajectory);
    update();
}

void GraphView::OnSeries() {
    GraphSeriesDialog dialog(this);
    for (std::size_t i = 0; i < plot_.visible.size(); ++i) dialog.series[i] = plot_.visible[i];
    if (dialog.exec() != QDialog::Accepted) return;
    for (std::size_t i = 0; i < plot_.visible.size(); ++i) plot_.visible[i] = dialog.series[i] != 0 ? 1 : 0;
    update();
}

void GraphView::OnData() {
    GraphDataDialog dialog(this);
    dialog.selection = plot_.quantity;
    if (dialog.exec() != QDialog::Accepted) return;
    // With no button chosen the plot keeps its quantity.
    if (dialog.selection >= 0) plot_.quantity = dialog.selection;
    LoadGraphData();
}

// Repaints the samples already copied; a changed trajectory shows only after LoadGraphData.
void GraphView::OnUpdate(DocumentView*, int, void*) { update(); }

// The ids enabled here are the ones RunCommand carries out, so a new command has to be added to
// both.
bool GraphView::UpdateCommand(int id, CommandState& state) {
    switch (id) {
        case cmd::kGraphSeries:
        case cmd::kGraphData:
        case cmd::kFilePrint:
        case cmd::kFilePrintPreview:
            state.enabled = true;
            return true;
        default:
            return false;
    }
}

bool GraphView::RunCommand(int id) {
    switch (id) {
        case cmd::kGraphSeries: OnSeries(); return true;
        case cmd::kGraphData: OnData(); return true;
        case cmd::kFilePrint: {
            Shell* shell = Shell::Get();
            QPrinter local;
            // With a shell its printer is used by reference, so settings made in the dialog stay
            // in it for the next print. The local printer lasts for this call only.
            QPrinter& printer = shell ? shell->Printer() : local;
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() == QDialog::Accepted) Print(printer);
            return true;
        }
        case cmd::kFilePrintPreview: {
            Shell* shell = Shell::Get();
            QPrinter local;
            QPrintPreviewDialog preview(shell ? &shell->Printer() : &local, this);
            // The preview can ask for its pages more than once, for instance after a change of
            // orientation, and the plot is then laid out anew for the printer passed in.
            connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { Print(*printer); });
            preview.exec();
            return true;
        }
        default:
            return false;
    }
}

void GraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawGraph(painter, width(), height());
}

void GraphView::Print(QPrinter& printer) {
    printer.setFromTo(1, 1);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // The painter's origin is normally the corner of the printable area, so only its size is
    // passed on.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    DrawGraph(painter, page.width(), page.height());
    painter.end();
}

void GraphView::DrawGraph(QPainter& painter, int width, int height) {
    // The metrics must come from the painter's device. A printer has far more pixels per character
    // than the screen, and screen metrics would give a layout too tight for the text.
    const QFontMetrics metrics(painter.font(), painter.device());
    const int cw = metrics.horizontalAdvance(QStringLiteral("0"));
    const int ch = metrics.height();
    const GraphDrawing drawing = plot_.DrawGraph(width, height, cw, ch);

    for (const GraphLine& l : drawing.lines) {
        painter.setPen(QPen(ToQColor(l.colour), l.width, Qt::SolidLine));
        painter.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
    }
    const QPen textPen = painter.pen();
    for (const GraphText& t : drawing.texts) {
        const QString text = QString::fromStdString(t.text);
        const int w = metrics.horizontalAdvance(text);
        // For a text 40 pixels wide anchored at x = 100, the left edge is 60 with RightTop, 80
        // with CentreTop and 100 otherwise.
        int left = t.at.x;
        if (t.align == GraphTextAlign::RightTop) left -= w;
        if (t.align == GraphTextAlign::CentreTop) left -= w / 2;
        painter.setPen(ToQColor(t.colour));
        painter.drawText(QRect(left, t.at.y, w + 1, ch), Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.setPen(textPen);
    for (const GraphCurve& c : drawing.curves) {
        painter.setPen(QPen(ToQColor(c.colour), 1, Qt::SolidLine));
        QPolygon polygon;
        for (const GraphPoint& p : c.points) polygon << QPoint(p.x, p.y);
        painter.drawPolyline(polygon);
    }
}
