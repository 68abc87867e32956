// The view of a model window: draws the whole scene of its document with
// OpenGL whenever it is painted or the document updates its views, picks
// objects with a double-click and is steered with the mouse. The scene is
// drawn into a frame buffer of the view's own, which is then presented with
// the overlays on top, so the last image can be shown again (under a zoom
// box) without drawing the scene anew. Between frames the view keeps only
// each object's corners in vertex buffers, built again whenever the object's
// world data changes; everything else is read afresh at every frame. The
// view is destroyed before its document.
#pragma once

#include <QCursor>
#include <QOpenGLWidget>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/CommandTarget.h"
#include "control/ModelViewTarget.h"
#include "document/DocumentViews.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "links/SpaceBallDevice.h"
#include "view/SceneDrawList.h"
#include "view/ViewCamera.h"
#include "view/ViewMouse.h"

class CKovDoc;
class MeshBufferCache;
class QOpenGLFramebufferObject;
class QImage;
class QOpenGLFunctions_2_1;
class QPainter;
class QPrinter;
class ViewCapture;

class CKovView : public QOpenGLWidget, public DocumentView, public CommandTarget, public ModelViewTarget {
    Q_OBJECT
public:
    static constexpr const char* kChoosePixelFormatFailed = "ChoosePixelFormat failed";
    static constexpr const char* kSetPixelFormatFailed = "SetPixelFormat failed";
    static constexpr const char* kInterferenceText = "INTERFERENCE!";

    explicit CKovView(CKovDoc* doc, QWidget* parent = nullptr);
    ~CKovView() override;

    CKovDoc* GetDocument() const { return doc_; }

    // ---- view data
    // 0 "No Graphics" and 1 "Frames Only" draw as 3; 2 "Wireframe";
    // 3 "Flat Shading"; 4 "Advanced Shading".
    std::uint8_t RenderMode = 4;
    // Draw "x", "y", "z" at the axis ends of every shown Frame.
    std::uint8_t labelAxes = 0;
    // The last double-click (window pixels) and the pick region's side.
    int pickX = 0, pickY = 0;
    int pickSize = 5;
    ViewCamera& Camera() { return camera_; }
    const ViewCamera& Camera() const { return camera_; }
    const ViewMouse& Mouse() const { return mouse_; }
    // Whether the OpenGL set-up failed; the view then stays blank.
    bool GLFailed() const { return glFailed_; }

    // The cursor shown while a zoom box is dragged (the application's zoom
    // cursor, set at start-up).
    static void SetZoomCursor(const QCursor& cursor);

    // ---- document views
    void OnUpdate(DocumentView* sender, int hint, void* hintObject) override;
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector& angles) override;
    void OnGroupDeleted(int g) override { camera_.OnGroupDeleted(g); }

    // ---- the view a control program moves (also SetViewAngles above)
    void GetClientSize(int& width, int& height) const override;
    void SetPan(const Vector2D& pan) override;
    void SetZoom(float zoom) override { camera_.SetZoom(zoom); }
    void GetViewAngles(Vector& angles) const override { angles = camera_.viewAngles; }
    void GetPan(Vector2D& pan) const override;
    float GetZoom() const override { return camera_.Zoom(); }
    void SetViewerGroup(int group) override { camera_.ViewerGroup = group; }
    void RenderNow() override { Repaint(); }

    // The document is ready (created or read): the view takes its Oblique
    // angles, unless set-up or an explicit turn gave it angles already, and
    // fits the model at its next frame.
    void OnInitialUpdate();
    // Draws a frame now; the navigation and display commands use it.
    void Repaint(int hint = 0);
    // Draws the scene and presents it.
    void RenderAndPresent();
    // Draws one frame of the scene into the bound frame buffer and viewport,
    // with the view's context current; picking draws every shown object under
    // its index for the selection buffer.
    void RenderScene(bool picking);

    // ---- camera and navigation
    bool ProjectToWindow(const Vector& point, int& x, int& y) const { return camera_.ProjectToWindow(point, x, y); }
    void RotateAboutPivot(const Vector& pivot, const Transform& increment);
    void MasterSlaveMove(const Vector& displacement);
    void GetViewBounds(Vector& min, Vector& max) const;
    void AutoScale();

    // Sets the text of the main frame's status bar.
    static void ShowStatusText(const std::string& text);

    // The system-parameters sheet on this view's document, starting at the
    // page (a number past the last page starts at the first); on OK its
    // fields take effect. Refused while another sheet is open.
    void EditSystemParameters(int page);

    // ---- commands: the model window's menus, served from the tables of
    // ViewCommandTable.h; each runs on this view's document.
    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;
    // True while a command or a navigation step of this view is running.
    bool IsBusy() const { return busy_ != 0; }

    // ---- printing, the clipboard bitmap and the captures (CKovViewCapture.cpp)
    // Print: the print dialog, the resolution dialog, the off-screen render
    // onto the page. The printer is the application's.
    // Print prints on the shell's printer (without a shell, on one of its own).
    void PrintView();
    // The print errors' texts; each is shown as "%s\n\nError %d".
    static constexpr const char* kPrintNoDevice = "Printing Error:  Unable to get printer device context.";
    static constexpr const char* kPrintNoJob = "Printing Error:  Unable to start print job.";
    static constexpr const char* kPrintNoPage = "Printing Error:  Unable to start print page.";
    static constexpr const char* kPrintNoSurface =
        "Printing Error:  Unable to prepare offscreen (in-memory) drawing surface.";
    static constexpr const char* kPrintNoFormat = "Printing Error:  Unable to obtain a suitable pixel format.";
    static constexpr const char* kPrintFormatFailed =
        "Printing Error:  Unable to initialize the offscreen drawing surface with the desired pixel format.";
    static constexpr const char* kPrintNoContext = "Printing Error:  Unable to create the OpenGL rendering context.";
    static constexpr const char* kPrintNoSelect = "Printing Error:  Unable to select the OpenGL rendering context.";
    static constexpr const char* kPrintNoBlit =
        "Printing Error:  Unable to blit the offscreen image onto the printer device context.";
    static void ReportPrintError(const char* text);
    // Renders the scene off screen at the size, as the window shows it
    // without overlays; the size is held to what the graphics system can
    // draw. A null image (and the text of what failed) when it cannot.
    QImage RenderOffscreen(int width, int height, std::string* failure = nullptr);
    // The window's picture as shown, overlays included, at the client size.
    QImage GrabWindowImage();
    void CopyBitmapToClipboard();
    void OnCaptureAvi();
    void OnCaptureBitmaps();
    ViewCapture& Capture() { return *capture_; }
    // The last page image a print drew, for a look at what went to paper.
    const QImage& LastPrintImage() const;
    // The SpaceBall state of this view (ViewSpaceBallCommands.cpp).
    SpaceBallDevice& SpaceBall() { return spaceBall_; }
    void OnSpaceBallActive();

public slots:
    // The preset views and the fit to the model.
    void OnViewTop();
    void OnViewFront();
    void OnViewSide();
    void OnViewOblique();
    void OnViewAutoscale();
    // Asks and deletes the selected object.
    void OnObjectDelete();

public:
    // A new shape of the catalogue class, appended to the document and placed.
    void NewObject(const char* className);
    // Rebuilds, attaches and shows object k, just appended, and opens its editor.
    void PlaceNewObject(int k);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The set-up of the view, once: its angles, its context's OpenGL state.
    void InitOpenGL();
    // The OpenGL state of the current context and the scene buffer; false
    // (after saying so) when the context cannot serve the view.
    bool SetupContext();
    // The context goes away: what lives in it goes first.
    void ReleaseContext();
    void ApplyObliqueAngles();
    // Creates (or re-creates at the new size) the frame buffer the scene is drawn into.
    bool EnsureSceneBuffer(int w, int h);
    // Draws into the scene buffer from here on, in the view's viewport.
    void BindSceneBuffer();
    void SetupLights();
    // Draws the item's corners from its object's buffer (context current).
    void DrawBuffer(const CKovDoc& doc, const SceneDrawList::Item& item, unsigned layout, unsigned primitive);
    // Whether a frame can be drawn now (set-up done, a client area to draw in).
    bool CanDraw() const;
    // Shows the scene buffer with the overlays in the widget's buffer (context
    // current), and the zoom box when one is given.
    void PresentFrame(const QRect& zoomBox);
    // Presents the last frame again with the zoom box over it.
    void ShowZoomBox(const QRect& box);
    void DrawAxisLabels(QPainter& painter);
    void DrawInterferenceBanner(QPainter& painter);
    void Pick(int x, int y);
    void PresetView(const Vector& angles, const char* statusText);
    void UpdateCursor();

    // The window's picture read from the widget's buffer (context current).
    QImage ReadPresentedFrame();
    bool Capturing() const;
    void CaptureFrame(const QImage& window);

    CKovDoc* doc_;
    std::unique_ptr<ViewCapture> capture_;
    std::unique_ptr<QImage> lastPrintImage_;
    SpaceBallDevice spaceBall_;
    std::uint8_t glReady_ = 0;
    bool glFailed_ = false;
    bool anglesSet_ = false;
    QOpenGLFunctions_2_1* gl_ = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> sceneBuffer_;
    // Each shown object's corners in buffers of this view's context.
    std::unique_ptr<MeshBufferCache> meshBuffers_;
    bool cullFace_ = false;
    ViewCamera camera_;
    ViewMouse mouse_;
    // The widget's buffer holds a frame the next paint only has to show.
    bool framePresented_ = false;
    // A navigation step or command is running (it may pump events).
    int busy_ = 0;
};

// The view of the main frame's active child window when it is a model view, else null.
CKovView* GetActiveModelView();
