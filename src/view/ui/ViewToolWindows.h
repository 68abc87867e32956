// The windows the model view's commands open that belong to other layers
// (joint control, pendant, sequences, the kinematic inspection windows, the
// peripheral input window, and the modal dialogs the document asks for).
// The application installs a maker for each at start-up; a command whose
// maker is missing opens nothing. Each maker creates its window on the
// document with the view as parent and returns it (not yet shown).
#pragma once

class CKovDoc;
class CKovView;
class QWidget;

struct ViewToolWindowFactories {
    using Make = QWidget* (*)(CKovDoc& doc, CKovView& view);
    Make jointControl = nullptr;
    Make pendant = nullptr;
    Make sequence = nullptr;
    Make dhParameters = nullptr;
    Make jacobian = nullptr;
    Make robustness = nullptr;
    Make peripheralInput = nullptr;
};

// The installed makers.
ViewToolWindowFactories& ToolWindowFactories();
