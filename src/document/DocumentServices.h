// What a model document needs of the application around it: which model
// is active, frames and views to create, the modal dialogs that some of
// its operations run, and the controller-link sockets of its robot. The
// application installs one; until then the defaults answer as a headless
// program would: no active model, no windows, every dialog cancelled, no
// sockets.
#pragma once

class CKovDoc;
class DocumentView;
#include "robot/Robot.h"

class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    // The document of the main frame's active child window when it is a
    // model document (also under a joint-graph window), else null.
    virtual CKovDoc* ActiveModelDoc() { return nullptr; }

    // ---- frames
    // A new frame with a model view (or a joint-graph view) on the document,
    // given its initial update; the new view, or null when none was made.
    virtual DocumentView* OpenModelView(CKovDoc& doc) {
        (void)doc;
        return nullptr;
    }
    virtual DocumentView* OpenJointGraph(CKovDoc& doc) {
        (void)doc;
        return nullptr;
    }
    // Tiles the main frame's child windows.
    virtual void TileWindows() {}
    // Closes every frame that shows the document (it is closing).
    virtual void CloseFrames(CKovDoc& doc) { (void)doc; }

    // ---- modal dialogs
    // The group-picking dialog on the document: the chosen group, or -1 on Cancel.
    virtual int PickGroup(CKovDoc& doc) {
        (void)doc;
        return -1;
    }
    // The robot generator dialog: the number of joints and the typical link
    // length (seeded with the defaults); false on Cancel.
    virtual bool AskRobotGenerator(int& joints, float& linkLength) {
        (void)joints;
        (void)linkLength;
        return false;
    }
    // The extrinsic calibration dialog on the document's robot.
    virtual void RunCalibration(CKovDoc& doc) { (void)doc; }

    // ---- controller link
    // Starts listening on the robot's two ports for a document that was just
    // created or opened; fails silently.
    virtual void StartPeerSockets(Robot& robot) { robot.StartPeerSockets(); }
};

// The installed services (the defaults before any is installed).
DocumentServices& GetDocumentServices();
// Installs services (not owned); null restores the defaults.
void SetDocumentServices(DocumentServices* services);

// RAII installation, for tests and nested uses.
class ScopedDocumentServices {
public:
    explicit ScopedDocumentServices(DocumentServices& services);
    ~ScopedDocumentServices();
    ScopedDocumentServices(const ScopedDocumentServices&) = delete;
    ScopedDocumentServices& operator=(const ScopedDocumentServices&) = delete;

private:
    DocumentServices* previous_;
};
