// The joint-motion graph window on a model document: a copy of the robot's
// trajectory samples plotted with QPainter on the screen, or on a printer
// page at the printer's full resolution with the same layout. It does not
// follow later changes of the trajectory until it loads them again.
#pragma once

#include <QWidget>

#include "app/ui/CommandTarget.h"
#include "document/DocumentViews.h"
#include "motion_tools/GraphPlot.h"

class CKovDoc;
class QPainter;
class QPaintDevice;
class QPrinter;

class GraphView : public QWidget, public DocumentView, public CommandTarget {
public:
    explicit GraphView(CKovDoc& doc, QWidget* parent = nullptr);

    // Copies the samples of the document's robot's trajectory.
    void OnInitialUpdate();
    void LoadGraphData();
    // Draws the plot on the painter's device (width × height pixels).
    void DrawGraph(QPainter& painter, int width, int height);
    // "Series": the check boxes on the six visible flags; OK shows the chosen ones.
    void OnSeries();
    // "Data": the choice of quantity; OK loads the samples again for it.
    void OnData();
    // Prints the plot as one page at the printer's resolution.
    void Print(QPrinter& printer);

    void OnUpdate(DocumentView* sender, int hint, void* hintObject) override;
    bool IsModelView() const override { return false; }
    void SetViewAngles(const Vector&) override {}

    // "Series", "Data" and printing from the window's menu.
    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

    GraphPlot& Plot() { return plot_; }
    const GraphPlot& Plot() const { return plot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CKovDoc& doc_;
    GraphPlot plot_;
};
