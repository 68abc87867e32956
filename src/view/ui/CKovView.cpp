/*
 * Draws a document's model in a Qt OpenGL widget and turns mouse and key input into camera moves,
 * picks and deletions. A change goes through Repaint to RenderAndPresent, which draws the scene
 * into an off-screen buffer, copies that to the widget, adds the overlays and asks Qt to show it;
 * paintGL draws only when no finished frame is waiting. ViewMouse decides what a gesture means and
 * ViewCamera holds the view state. OpenGL calls need the widget's context, so code that runs
 * outside Qt's OpenGL callbacks brackets them with makeCurrent and doneCurrent.
 */
#include "view/ui/CKovView.h"

#include "view/NewObject.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLPaintDevice>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QSurfaceFormat>
#include <optional>
#include <vector>

#include "document/CKovDoc.h"
#include "foundation/Vector2D.h"
#include "platform/Host.h"
#include "view/HitRecords.h"
#include "view/SceneDrawList.h"
#include "view/ui/MeshBufferCache.h"
#include "view/ObjectDelete.h"
#include "view/ViewCapture.h"
#include "links/ui/SerialPortLine.h"

namespace {

// One cursor serves all views. It starts empty because a QCursor may only be created once the
// application object exists; until SetZoomCursor fills it, UpdateCursor falls back to a cross.
std::optional<QCursor>& ZoomCursor() {
    static std::optional<QCursor> cursor;
    return cursor;
}

// The arrays of the frame being drawn. Views draw one after another on the
// user-interface thread, so they share one set and its storage.
SceneDrawList& FrameDrawList() {
    static SceneDrawList list;
    return list;
}

// Counts a running step for as long as it lives.
class BusyScope {
public:
    explicit BusyScope(int& count) : count_(count) { ++count_; }
    // Runs on every way out of the block, so the count cannot stay raised after an early return. A
    // count is used and not a flag because scopes can nest: mouseReleaseEvent opens one without
    // looking at busy_, and 1, 2, 1 still reads as busy.
    ~BusyScope() { --count_; }
    // A copy would lower the count a second time for a single increment.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& count_;
};

QColor ContrastColour(const CKovDoc& doc) {
    return doc.preferences.whiteBackground != 0 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

// The drawing relies on glBegin, fixed lights, the matrix stacks and selection mode. A core
// profile lacks them, hence version 2.1 with the compatibility profile.
QSurfaceFormat ViewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(32);
    format.setStencilBufferSize(0);
    format.setSamples(0);
    return format;
}

}  // namespace

CKovView::CKovView(CKovDoc* doc, QWidget* parent)
    : QOpenGLWidget(parent),
      doc_(doc),
      capture_(std::make_unique<ViewCapture>()),
      meshBuffers_(std::make_unique<MeshBufferCache>()) {
    // The format has to be set before the widget creates its context; a later change would have no
    // effect on it.
    setFormat(ViewFormat());
    // The widget's buffer keeps the last presented frame between paints.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // Without a focus policy the view would receive no key events, and Delete would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    if (doc_ != nullptr) doc_->AddView(this);
}

CKovView::~CKovView() {
    // The serial line goes with the view that opened it.
    if (spaceBall_.active != 0) spaceBall_.Shutdown(SerialPortLine::Instance());
    if (doc_ != nullptr) doc_->RemoveView(this);
    // The scene buffer belongs to this view's context, which the widget
    // destroys after this part of the view is gone.
    ReleaseContext();
    // The context outlives this destructor body, and its aboutToBeDestroyed signal would otherwise
    // call ReleaseContext on members that no longer exist.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
}

void CKovView::SetZoomCursor(const QCursor& cursor) { ZoomCursor() = cursor; }

void CKovView::ShowStatusText(const std::string& text) { platform::GetHost().SetStatusText(text); }

void CKovView::NewObject(const char* className) {
    const int k = AppendNewShape(*doc_, className);
    // A negative index means that no shape was appended, so there is nothing to place.
    if (k >= 0) PlaceNewObject(k);
}

void CKovView::PlaceNewObject(int k) {
    // The leading :: is needed because the member of the same name hides the free function.
    const std::string text = ::PlaceNewObject(*doc_, k);
    if (!text.empty()) ShowStatusText(text);
}

// ---------------------------------------------------------------- set-up

void CKovView::ApplyObliqueAngles() {
    // The preset is applied once at most. OnInitialUpdate and InitOpenGL both call this, in
    // whichever order they happen to run, and angles given earlier through SetViewAngles or
    // PresetView have set the flag and are kept.
    if (anglesSet_) return;
    anglesSet_ = true;
    if (doc_ != nullptr) camera_.viewAngles = doc_->preferences.presetOblique;
}

void CKovView::OnInitialUpdate() {
    ApplyObliqueAngles();
    camera_.autoScalePending = 1;
}

void CKovView::SetViewAngles(const Vector& angles) {
    anglesSet_ = true;
    camera_.viewAngles = angles;
}

void CKovView::GetClientSize(int& width, int& height) const {
    width = this->width();
    height = this->height();
}

void CKovView::SetPan(const Vector2D& pan) {
    camera_.panX = pan.x;
    camera_.panY = pan.y;
}

void CKovView::GetPan(Vector2D& pan) const { pan = Vector2D(camera_.panX, camera_.panY); }

void CKovView::initializeGL() {
    InitOpenGL();
    // A view moved into another window gets a new context: its own OpenGL
    // state is set up again on it.
    if (gl_ == nullptr && !glFailed_) SetupContext();
}

void CKovView::InitOpenGL() {
    if (glReady_ != 0) return;
    // Set before the set-up is tried, so a failure is not repeated, with its message box, at each
    // resize.
    glReady_ = 1;
    ApplyObliqueAngles();
    if (!SetupContext()) return;

    const int w = width();
    const int h = height();
    camera_.viewport[0] = 0;
    camera_.viewport[1] = 0;
    camera_.viewport[2] = w;
    camera_.viewport[3] = h;
    camera_.orthoRight = static_cast<float>(w);
    camera_.orthoTop = static_cast<float>(h);
}

bool CKovView::SetupContext() {
    QOpenGLContext* ctx = context();
    gl_ = ctx != nullptr ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(ctx) : nullptr;
    // A failure here is final for the view: glFailed_ makes CanDraw false and keeps initializeGL
    // from trying again.
    if (gl_ == nullptr || !gl_->initializeOpenGLFunctions()) {
        gl_ = nullptr;
        glFailed_ = true;
        platform::GetHost().MessageBox(kChoosePixelFormatFailed);
        return false;
    }
    const int w = width();
    const int h = height();
    // A view without a size yet gets no buffer here; resizeGL creates it once both dimensions are
    // positive.
    if (w > 0 && h > 0 && !EnsureSceneBuffer(w, h)) {
        gl_ = nullptr;
        glFailed_ = true;
        platform::GetHost().MessageBox(kSetPixelFormatFailed);
        return false;
    }
    // Buffers of an earlier context are no longer reachable.
    meshBuffers_->Forget();
    // The signal arrives while the context can still be made current, which is the last chance to
    // free its objects. UniqueConnection keeps a repeated set-up on the same context from
    // connecting twice.
    connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CKovView::ReleaseContext, Qt::UniqueConnection);
    gl_->glClearDepth(1.0);
    gl_->glEnable(GL_DITHER);
    gl_->glShadeModel(GL_FLAT);
    gl_->glDisable(GL_CULL_FACE);
    // cullFace_ mirrors the culling state between frames, so it has to agree with the glDisable
    // above.
    cullFace_ = false;
    framePresented_ = false;
    return true;
}

void CKovView::ReleaseContext() {
    // Both the context's signal and the destructor may come here; the second call finds gl_ null
    // and stops.
    if (gl_ == nullptr) return;
    // Buffers and framebuffers can be freed only while their context is current, so both releases
    // stand between makeCurrent and doneCurrent.
    makeCurrent();
    meshBuffers_->Release(*gl_);
    sceneBuffer_.reset();
    doneCurrent();
    gl_ = nullptr;
}

bool CKovView::EnsureSceneBuffer(int w, int h) {
    // The buffer is replaced only when the size differs. The size is in widget units, not device
    // pixels; PresentFrame makes up the difference.
    if (sceneBuffer_ && sceneBuffer_->width() == w && sceneBuffer_->height() == h) return true;
    sceneBuffer_ = std::make_unique<QOpenGLFramebufferObject>(w, h, QOpenGLFramebufferObject::Depth);
    if (!sceneBuffer_->isValid()) {
        // An invalid buffer is dropped at once, so a non-null sceneBuffer_ can be taken as usable
        // wherever it is tested.
        sceneBuffer_.reset();
        return false;
    }
    return true;
}

void CKovView::resizeGL(int w, int h) {
    InitOpenGL();
    // A frame presented at the old size must not be taken for the current one, so the next paintGL
    // draws again.
    framePresented_ = false;
    // With a height of 0 only the camera is told. The old buffer stays, and CanDraw blocks drawing
    // until the view has an area again.
    if (h > 0) {
        camera_.OnSize(w, h);
        if (gl_ != nullptr && w > 0 && !EnsureSceneBuffer(w, h)) {
            gl_ = nullptr;
            glFailed_ = true;
            platform::GetHost().MessageBox(kSetPixelFormatFailed);
        }
    } else {
        camera_.OnSize(w, h);
    }
}

// ---------------------------------------------------------------- drawing

void CKovView::OnUpdate(DocumentView* sender, int hint, void* hintObject) {
    (void)sender;
    (void)hint;
    (void)hintObject;
    // Any notice redraws the whole frame before the call returns, whoever sent it and whatever the
    // hint says. The caller does not wait for a paint event.
    RenderAndPresent();
}

void CKovView::Repaint(int hint) { OnUpdate(nullptr, hint, nullptr); }

// BindSceneBuffer and PresentFrame use gl_, doc_ and sceneBuffer_ without checking them, so the
// drawing paths pass through this test first. Pick makes a similar test of its own.
bool CKovView::CanDraw() const {
    return glReady_ != 0 && !glFailed_ && gl_ != nullptr && sceneBuffer_ && doc_ != nullptr && width() > 0 &&
           height() > 0;
}

void CKovView::RenderAndPresent() {
    if (!CanDraw()) return;
    makeCurrent();
    BindSceneBuffer();
    RenderScene(false);
    sceneBuffer_->release();
    PresentFrame(QRect());
    // Read after PresentFrame and before doneCurrent: the image then includes labels and banner,
    // and the context is still current for reading. It is handed on only when the OpenGL work is
    // finished.
    const QImage captured = Capturing() ? ReadPresentedFrame() : QImage();
    doneCurrent();
    // The widget's buffer holds the frame; it reaches the screen at the next
    // composition, which then draws nothing anew.
    framePresented_ = true;
    update();
    if (!captured.isNull()) CaptureFrame(captured);
}

// The scene is not drawn again. The last one is still in sceneBuffer_, and copying it over the
// whole widget wipes the previous outline, so the box follows the cursor at the price of one
// textured quad.
void CKovView::ShowZoomBox(const QRect& box) {
    if (!CanDraw()) return;
    makeCurrent();
    PresentFrame(box);
    doneCurrent();
    framePresented_ = true;
    update();
}

void CKovView::paintGL() {
    // The flag is good for one paint. RenderAndPresent sets it and calls update(); the paint that
    // follows finds the frame in place, clears the flag and returns. A later paint that Qt starts
    // by itself finds it false and draws in full. This depends on PartialUpdate, which keeps the
    // widget's buffer from being cleared in between.
    if (framePresented_) {
        framePresented_ = false;
        return;
    }
    if (!CanDraw()) {
        if (gl_ != nullptr) {
            gl_->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl_->glClear(GL_COLOR_BUFFER_BIT);
        }
        return;
    }
    BindSceneBuffer();
    RenderScene(false);
    sceneBuffer_->release();
    PresentFrame(QRect());
}

void CKovView::BindSceneBuffer() {
    sceneBuffer_->bind();
    // PresentFrame leaves the viewport at the widget's size in device pixels, so it is set back to
    // the camera's here. RenderScene reads this viewport again for the pick region.
    gl_->glViewport(camera_.viewport[0], camera_.viewport[1], camera_.viewport[2], camera_.viewport[3]);
}

// Reads the shared draw list, so it must run after Build has filled it for this document;
// otherwise it would use the lights of the view drawn before. Lights that are off are disabled
// explicitly, since an earlier frame may have left them on.
void CKovView::SetupLights() {
    for (int i = 0; i < SceneDrawList::kLightCount; ++i) {
        const SceneDrawList::LightTerms& t = FrameDrawList().lights[static_cast<std::size_t>(i)];
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        if (!t.on) {
            gl_->glDisable(light);
            continue;
        }
        gl_->glEnable(light);
        gl_->glLightfv(light, GL_AMBIENT, t.ambient);
        gl_->glLightfv(light, GL_DIFFUSE, t.diffuse);
        gl_->glLightfv(light, GL_SPECULAR, t.specular);
        gl_->glLightfv(light, GL_POSITION, t.position);
        gl_->glLightf(light, GL_CONSTANT_ATTENUATION, t.constantAttenuation);
        gl_->glLightf(light, GL_LINEAR_ATTENUATION, t.linearAttenuation);
        gl_->glLightf(light, GL_QUADRATIC_ATTENUATION, t.quadraticAttenuation);
        gl_->glLightf(light, GL_SPOT_EXPONENT, t.spotExponent);
        gl_->glLightf(light, GL_SPOT_CUTOFF, t.spotCutoff);
        gl_->glLightfv(light, GL_SPOT_DIRECTION, t.spotDirection);
    }
}

// Draws into whichever framebuffer and viewport are set, so callers bind sceneBuffer_ first with
// the context current. With picking true the same items go through OpenGL's selection mode, each
// under its object's index, and yield hit records instead of pixels.
void CKovView::RenderScene(bool picking) {
    const int w = width();
    const int h = height();
    if (gl_ == nullptr || doc_ == nullptr || w <= 0 || h <= 0) return;
    CKovDoc& doc = *doc_;

    // The pick region lies in the viewport the caller set.
    ViewCamera::PickRegion pick;
    pick.x = pickX;
    pick.y = pickY;
    pick.size = pickSize;
    gl_->glGetIntegerv(GL_VIEWPORT, pick.viewport);
    const ViewCamera::Frame frame = camera_.PrepareFrame(doc, w, h, picking ? &pick : nullptr);
    SceneDrawList& drawList = FrameDrawList();
    // A frame takes each object's corners from its buffer; picking, rare and
    // in selection mode, sends them from the draw list's arrays.
    drawList.Build(doc, RenderMode, picking, picking);
    // Opens the bracket that EndFrame closes after the items; the Get calls in DrawBuffer fall
    // between the two. Picking uses no buffers and skips both ends.
    if (!picking) meshBuffers_->BeginFrame();

    // State the overlays' painter may have changed, and the culling the user
    // meshes leave behind.
    gl_->glUseProgram(0);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl_->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl_->glDisable(GL_BLEND);
    gl_->glDisable(GL_TEXTURE_2D);
    gl_->glDisable(GL_SCISSOR_TEST);
    gl_->glDisable(GL_STENCIL_TEST);
    gl_->glDisable(GL_ALPHA_TEST);
    // glClear obeys the depth and colour masks, so both are opened before the clear further down.
    gl_->glDepthMask(GL_TRUE);
    gl_->glDepthFunc(GL_LESS);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glClearDepth(1.0);
    gl_->glEnable(GL_DITHER);
    // PresentFrame turns culling off for its quad, so the scene's own state is restored from
    // cullFace_. It becomes true once a user mesh has been drawn.
    if (cullFace_)
        gl_->glEnable(GL_CULL_FACE);
    else
        gl_->glDisable(GL_CULL_FACE);
    gl_->glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    gl_->glLineWidth(1.0f);

    // Smooth shading is kept for the advanced mode; a pick produces no colours, so flat is enough
    // there.
    gl_->glShadeModel(RenderMode == SceneDrawList::kAdvancedShading && !picking ? GL_SMOOTH : GL_FLAT);
    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glEnable(GL_LIGHTING);

    // Lights are placed under the identity, so they stay with the viewer.
    gl_->glMatrixMode(GL_MODELVIEW);
    gl_->glLoadIdentity();
    SetupLights();

    gl_->glMatrixMode(GL_PROJECTION);
    gl_->glLoadMatrixd(frame.projection.m);
    // PresentFrame looks at labelAxes after the scene is drawn, so a camera frame shows no axis
    // letters, and they stay off until labelAxes is set again.
    if (frame.camera) labelAxes = 0;
    gl_->glClearColor(drawList.clearColour[0], drawList.clearColour[1], drawList.clearColour[2],
                      drawList.clearColour[3]);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_->glMatrixMode(GL_MODELVIEW);
    gl_->glPushMatrix();
    gl_->glLoadMatrixd(frame.modelView.m);

    // Used when picking, to remember which array is attached. For two facet items followed by an
    // edge item, the pointer is set at the first and the third; the second only draws its own
    // range.
    enum class Arrays { None, Facets, Edges } arrays = Arrays::None;
    for (const SceneDrawList::Item& item : drawList.items) {
        // The name is the object's index in the document, which lets Pick turn a hit record back
        // into an object. Pushed and popped around each item, it keeps the name stack one deep.
        if (picking) gl_->glPushName(static_cast<GLuint>(item.object));
        const SceneDrawList::MaterialTerms& m = item.material;
        if (item.kind == SceneDrawList::Kind::Facets) {
            gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, m.ambientDiffuse);
            gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
            gl_->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
            gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
            if (item.userMesh) {
                // A user mesh is shown from both sides: culling is off and two-sided lighting
                // lights its back faces with reversed normals.
                gl_->glDisable(GL_CULL_FACE);
                gl_->glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
            }
            if (!picking) {
                DrawBuffer(doc, item, GL_N3F_V3F, GL_TRIANGLES);
            } else if (item.count > 0) {
                if (arrays != Arrays::Facets) {
                    gl_->glInterleavedArrays(GL_N3F_V3F, 0, drawList.triangles.data());
                    arrays = Arrays::Facets;
                }
                gl_->glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
            }
            if (item.userMesh) {
                // Culling is switched on here even if it was off before the mesh, and cullFace_
                // records that for the next frame.
                gl_->glEnable(GL_CULL_FACE);
                cullFace_ = true;
                gl_->glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
            }
        } else {
            // With lighting on, glColor would be ignored, so edges are drawn unlit and lighting
            // returns for the next facets.
            gl_->glDisable(GL_LIGHTING);
            gl_->glColor3f(m.ambientDiffuse[0], m.ambientDiffuse[1], m.ambientDiffuse[2]);
            if (!picking) {
                DrawBuffer(doc, item, GL_V3F, GL_LINES);
            } else if (item.count > 0) {
                if (arrays != Arrays::Edges) {
                    gl_->glInterleavedArrays(GL_V3F, 0, drawList.lines.data());
                    arrays = Arrays::Edges;
                }
                gl_->glDrawArrays(GL_LINES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
            }
            gl_->glEnable(GL_LIGHTING);
        }
        if (picking) gl_->glPopName();
    }

    if (!picking) {
        // DrawBuffer leaves its last buffer bound. While one is bound, glInterleavedArrays takes
        // its pointer as an offset, so the interference lines below need buffer 0 to be read from
        // memory.
        gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
        meshBuffers_->EndFrame(*gl_);
    }

    if (!drawList.interferenceLines.empty()) {
        gl_->glDisable(GL_LIGHTING);
        // Without the depth test the lines show through the solids in front of them.
        gl_->glDisable(GL_DEPTH_TEST);
        gl_->glLineWidth(3.0f);
        gl_->glColor4fv(drawList.contrastColour);
        gl_->glInterleavedArrays(GL_V3F, 0, drawList.interferenceLines.data());
        // Each vertex takes three floats: 12 floats are 4 vertices, or 2 lines.
        gl_->glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(drawList.interferenceLines.size() / 3));
        gl_->glLineWidth(1.0f);
        gl_->glEnable(GL_LIGHTING);
    }
    // glInterleavedArrays has switched these client arrays on; they are turned off so that later
    // drawing does not read through old pointers.
    gl_->glDisableClientState(GL_VERTEX_ARRAY);
    gl_->glDisableClientState(GL_NORMAL_ARRAY);

    gl_->glPopMatrix();
    gl_->glFinish();
}

// Draws one item from its own buffer with the material or colour the caller has set. The layout
// must fit the item's kind: normals and positions for facets, positions alone for edges.
void CKovView::DrawBuffer(const CKovDoc& doc, const SceneDrawList::Item& item, unsigned layout, unsigned primitive) {
    const Blob& object = *doc.objects[static_cast<std::size_t>(item.object)];
    const MeshBufferCache::Buffer buffer = meshBuffers_->Get(*gl_, object, item.kind, item.smooth);
    // An item without corners binds nothing and leaves the array state alone.
    if (buffer.corners <= 0) return;
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer.id);
    // With a buffer bound the array pointer is an offset into it.
    gl_->glInterleavedArrays(layout, 0, nullptr);
    gl_->glDrawArrays(primitive, 0, static_cast<GLsizei>(buffer.corners));
}

void CKovView::PresentFrame(const QRect& zoomBox) {
    const qreal ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    // A QOpenGLWidget draws into a framebuffer object of its own, so binding 0 would miss it.
    context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());

    // The scene buffer's texture over the whole widget, texel for pixel.
    gl_->glViewport(0, 0, size.width(), size.height());
    gl_->glUseProgram(0);
    gl_->glDisable(GL_DEPTH_TEST);
    gl_->glDisable(GL_LIGHTING);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glDisable(GL_BLEND);
    gl_->glMatrixMode(GL_PROJECTION);
    gl_->glLoadIdentity();
    gl_->glMatrixMode(GL_MODELVIEW);
    gl_->glLoadIdentity();
    gl_->glEnable(GL_TEXTURE_2D);
    gl_->glBindTexture(GL_TEXTURE_2D, sceneBuffer_->texture());
    // On a screen with ratio 1 both sizes agree and GL_NEAREST copies texels unchanged. At ratio
    // 1.5 a 400 × 300 view has 600 × 450 device pixels, and GL_LINEAR smooths the enlargement.
    const GLint filter = size == sceneBuffer_->size() ? GL_NEAREST : GL_LINEAR;
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl_->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // With both matrices at the identity, −1 to 1 spans the whole viewport, and texture corner (0,
    // 0) goes to the bottom left, as the scene was drawn.
    gl_->glBegin(GL_QUADS);
    gl_->glTexCoord2f(0.0f, 0.0f);
    gl_->glVertex2f(-1.0f, -1.0f);
    gl_->glTexCoord2f(1.0f, 0.0f);
    gl_->glVertex2f(1.0f, -1.0f);
    gl_->glTexCoord2f(1.0f, 1.0f);
    gl_->glVertex2f(1.0f, 1.0f);
    gl_->glTexCoord2f(0.0f, 1.0f);
    gl_->glVertex2f(-1.0f, 1.0f);
    gl_->glEnd();
    gl_->glBindTexture(GL_TEXTURE_2D, 0);
    gl_->glDisable(GL_TEXTURE_2D);

    const bool labels = labelAxes != 0;
    const bool banner = doc_->interferenceChecking != 0 && doc_->lastInterference != 0;
    // Most of the painter's cost is avoided when there is nothing to lay over the scene.
    if (!labels && !banner && zoomBox.isNull()) return;
    QOpenGLPaintDevice device(size);
    // With the ratio set, the painter takes widget units, the same ones the mouse and the camera
    // use.
    device.setDevicePixelRatio(ratio);
    QPainter painter(&device);
    DrawAxisLabels(painter);
    DrawInterferenceBanner(painter);
    if (!zoomBox.isNull()) {
        // The closed outline from corner to corner, one pixel wide, as whole
        // pixels: the engine's own line placement would shift it.
        const QColor colour = ContrastColour(*doc_);
        // A drag up or to the left gives a negative width or height, which normalized() turns
        // round. Since bottom() and right() name the last row and column inside the rectangle, the
        // strips stay within it.
        const QRect r = zoomBox.normalized();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    }
    painter.end();
}

void CKovView::DrawAxisLabels(QPainter& painter) {
    // Tested again here because the painter may have been opened only for the banner or the zoom
    // box.
    if (labelAxes == 0) return;
    painter.setPen(ContrastColour(*doc_));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(painter.font());
    static const char* const kLabels[3] = {"x", "y", "z"};
    for (const auto& object : doc_->objects) {
        if ((object->flags & Blob::kVisible) == 0 || object->GetRuntimeClass().name != "Frame") continue;
        // Vertices 1 to 3 of a frame carry the letters x, y and z, and vertex 0 gets none. The
        // second bound protects against an object with fewer vertices.
        for (std::size_t i = 1; i <= 3 && i < object->vertices.size(); ++i) {
            int x = 0, y = 0;
            if (!camera_.ProjectToWindow(object->vertices[i].worldPosition, x, y)) continue;
            const QString label = QString::fromLatin1(kLabels[i - 1]);
            // The letter is centred across the point: 6 wide at x = 100, it starts at 97. The y
            // value is its baseline, so it stands above the point.
            painter.drawText(QPoint(x - metrics.horizontalAdvance(label) / 2, y), label);
        }
    }
}

void CKovView::DrawInterferenceBanner(QPainter& painter) {
    if (doc_->interferenceChecking == 0 || doc_->lastInterference == 0) return;
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // A view 500 high gives 20-pixel letters. Below 25 the division gives 0, which is no valid
    // pixel size, so the font keeps its default.
    const int pixelHeight = camera_.clientHeight / 25;
    if (pixelHeight > 0) font.setPixelSize(pixelHeight);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font);
    const QString text = QString::fromLatin1(kInterferenceText);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    // The far corner leaves a margin of 8: in a view 800 wide, a text of 200 starts at 592 and
    // ends at 792.
    const QPoint corners[2] = {QPoint(7, 7), QPoint(camera_.clientWidth - textWidth - 8,
                                                    camera_.clientHeight - textHeight - 8)};
    struct Copy {
        QColor colour;
        int offset;
    };
    // The order makes the relief: dark one pixel down and right, light one pixel up and left, then
    // red on top of both.
    const Copy copies[3] = {{QColor(0x46, 0x46, 0x46), 1}, {QColor(0xBE, 0xBE, 0xBE), -1}, {QColor(255, 0, 0), 0}};
    for (const QPoint& corner : corners)
        for (const Copy& copy : copies) {
            painter.setPen(copy.colour);
            // drawText expects the baseline, so the ascent is added to make the corner the top of
            // the text.
            painter.drawText(corner + QPoint(copy.offset, copy.offset + metrics.ascent()), text);
        }
}

// ---------------------------------------------------------------- camera and navigation

void CKovView::RotateAboutPivot(const Vector& pivot, const Transform& increment) {
    camera_.RotateAboutPivot(pivot, increment);
}

void CKovView::MasterSlaveMove(const Vector& displacement) {
    // The rotation is brought up to date first, because the tool's displacement is turned into
    // world space with it.
    camera_.UpdateViewRotation();
    mouse_.MasterSlaveMove(*doc_, camera_.viewRotation, displacement);
}

void CKovView::GetViewBounds(Vector& min, Vector& max) const { camera_.GetViewBounds(doc_->objects, min, max); }

void CKovView::AutoScale() { camera_.AutoScale(doc_->objects, doc_->preferences.windowUsageFactor); }

void CKovView::PresetView(const Vector& angles, const char* statusText) {
    // Marks the angles as chosen, so that a later ApplyObliqueAngles does not replace them. The
    // scale request also has to precede Repaint, or this frame would be drawn without it.
    anglesSet_ = true;
    camera_.viewAngles = angles;
    camera_.autoScalePending = 1;
    Repaint();
    ShowStatusText(statusText);
}

void CKovView::OnViewTop() { PresetView(doc_->preferences.presetTop, "Top view"); }
void CKovView::OnViewFront() { PresetView(doc_->preferences.presetFront, "Front view"); }
void CKovView::OnViewSide() { PresetView(doc_->preferences.presetSide, "Side view"); }
void CKovView::OnViewOblique() { PresetView(doc_->preferences.presetOblique, "Isometric view"); }

void CKovView::OnViewAutoscale() {
    camera_.autoScalePending = 1;
    Repaint();
}

void CKovView::OnObjectDelete() {
    if (doc_ == nullptr) return;
    // Keeps mouse moves, double clicks and another Delete out if the deletion lets events through
    // while it runs.
    BusyScope busy(busy_);
    ObjectDelete(*doc_);
}

void CKovView::Pick(int x, int y) {
    if (gl_ == nullptr || glFailed_ || !sceneBuffer_ || doc_ == nullptr) return;
    makeCurrent();
    // RenderScene takes the pick position from these members, not from arguments.
    pickX = x;
    pickY = y;
    std::size_t shown = 0;
    for (const auto& object : doc_->objects)
        if ((object->flags & Blob::kVisible) != 0) ++shown;
    // The room for hit records grows with the number of visible objects, counted just before.
    std::vector<GLuint> buffer(SelectionBufferEntries(shown));
    BindSceneBuffer();
    // OpenGL wants the selection buffer before GL_SELECT is entered, while glInitNames has an
    // effect only after it.
    gl_->glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    gl_->glRenderMode(GL_SELECT);
    gl_->glInitNames();
    RenderScene(true);
    // Leaving selection mode is what returns the number of hits. It is negative if the records did
    // not fit, and goes to ResolveHitRecords together with the buffer's size.
    const GLint hits = gl_->glRenderMode(GL_RENDER);
    sceneBuffer_->release();
    doneCurrent();

    const int k = ResolveHitRecords(buffer.data(), buffer.size(), hits, doc_->objects.size());
    // A click that hits nothing leaves the selection and the picture as they are.
    if (k < 0) return;
    TogglePickedObject(*doc_, k);
    RenderAndPresent();
    // The toggle may have left no object selected; the status bar then keeps its text.
    if (doc_->selectedObject >= 0) ShowStatusText(PickStatusText(*doc_, doc_->selectedObject));
}

void CKovView::UpdateCursor() {
    if (mouse_.rubberBandShown != 0)
        setCursor(ZoomCursor().value_or(QCursor(Qt::CrossCursor)));
    else
        unsetCursor();
}

// ---------------------------------------------------------------- mouse and keys

void CKovView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        mouse_.OnLButtonDown(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        mouse_.OnRButtonDown(p.x(), p.y());
        // OnRButtonDown hides the rubber band, so the zoom cursor has to go too.
        UpdateCursor();
    } else {
        QOpenGLWidget::mousePressEvent(event);
    }
}

void CKovView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QOpenGLWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // A release is handled even inside another step, because otherwise leftButtonDown would stay
    // set. The scope still holds back moves that arrive while the zoom warning is open.
    BusyScope busy(busy_);
    const ViewMouse::Action action = mouse_.OnLButtonUp(p.x(), p.y(), camera_);
    UpdateCursor();
    if (action == ViewMouse::Action::Repaint) Repaint();
}

void CKovView::mouseMoveEvent(QMouseEvent* event) {
    // A step that pumps events (a redraw, a box) is not entered again from inside.
    if (busy_ != 0 || doc_ == nullptr) return;
    BusyScope busy(busy_);
    const QPoint p = event->position().toPoint();
    ViewMouse::Keys keys;
    keys.left = (event->buttons() & Qt::LeftButton) != 0;
    keys.right = (event->buttons() & Qt::RightButton) != 0;
    keys.shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    keys.ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const ViewMouse::Result result = mouse_.OnMouseMove(keys, p.x(), p.y(), camera_, *doc_);
    UpdateCursor();
    switch (result.action) {
    case ViewMouse::Action::None:
        break;
    case ViewMouse::Action::Repaint:
        Repaint();
        break;
    case ViewMouse::Action::ZoomBox:
        ShowZoomBox(QRect(QPoint(mouse_.lastX, mouse_.lastY), p));
        break;
    case ViewMouse::Action::MasterSlaveMove:
        MasterSlaveMove(result.displacement);
        break;
    }
}

void CKovView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QOpenGLWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (busy_ != 0) return;
    BusyScope busy(busy_);
    const QPoint p = event->position().toPoint();
    // Qt delivers the second press of a double click here and not to mousePressEvent. ViewMouse
    // therefore sees no new press, and dragging on after a double click opens no zoom box.
    Pick(p.x(), p.y());
}

void CKovView::keyPressEvent(QKeyEvent* event) {
    // Only the Delete key of the navigation block, at its first press and
    // without Alt; the keypad's Del and auto-repeats do not delete.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat() && (modifiers & Qt::KeypadModifier) == 0 &&
        (modifiers & Qt::AltModifier) == 0 && busy_ == 0)
        OnObjectDelete();
    // Keys go no further than the view.
    event->accept();
}

// ---------------------------------------------------------------- the active view

CKovView* GetActiveModelView() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<QMainWindow*>(top);
        if (frame == nullptr) continue;
        auto* area = frame->findChild<QMdiArea*>();
        if (area == nullptr) continue;
        QMdiSubWindow* child = area->currentSubWindow();
        // The first main window that has an MDI area decides: without an active child in it the
        // answer is null, and no other window is searched.
        if (child == nullptr || child->widget() == nullptr) return nullptr;
        if (auto* view = qobject_cast<CKovView*>(child->widget())) return view;
        // The child's widget may be the view itself or a container around it; if it holds no model
        // view, findChild gives null.
        return child->widget()->findChild<CKovView*>();
    }
    return nullptr;
}
