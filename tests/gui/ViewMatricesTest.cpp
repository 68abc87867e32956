// The view's matrices agree with those OpenGL and GLU build themselves.
#include <GL/glu.h>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include "ViewTestScene.h"
#include "view/ViewMatrices.h"

namespace {

// Builds projection, look-at and pick matrices twice, once with the program's own functions and
// once through OpenGL or GLU, and compares the sixteen elements of each pair. The calls need a
// live context, so the fixture shows a view and makes its context current before it fetches the
// OpenGL functions. The projection matrix in force is pushed before a test and popped after it, so
// the tests may overwrite the top of that stack.
class ViewMatricesGL : public ViewTestScene {
protected:
    void SetUp() override {
        Show();
        view->makeCurrent();
        gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(view->context());
        ASSERT_NE(gl, nullptr);
        gl->glMatrixMode(GL_PROJECTION);
        gl->glPushMatrix();
    }
    void TearDown() override {
        gl->glMatrixMode(GL_PROJECTION);
        gl->glPopMatrix();
        view->doneCurrent();
    }

    // OpenGL's projection matrix after building one from the identity.
    template <class Build>
    Matrix4 OpenGL(Build build) {
        gl->glMatrixMode(GL_PROJECTION);
        // OpenGL and GLU multiply onto the current matrix, so without the identity the result
        // would include whatever was there before.
        gl->glLoadIdentity();
        build();
        Matrix4 m;
        gl->glGetDoublev(GL_PROJECTION_MATRIX, m.m);
        return m;
    }

    // OpenGL keeps its matrices in single precision.
    static void ExpectSame(const Matrix4& a, const Matrix4& b, const char* what) {
        // The tolerance is absolute near zero and grows with the element: 0 allows 1e-6, while 2
        // allows 3e-6.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-6 * (1.0 + std::fabs(b.m[i]))) << what << " " << i;
    }

    QOpenGLFunctions_2_1* gl = nullptr;
};

}  // namespace

TEST_F(ViewMatricesGL, AgreeWithOpenGLAndGLU) {
    Matrix4 ours;
    ASSERT_TRUE(OrthoMatrix(-20, 60, 5, 35, -118.3, 118.3, ours));
    ExpectSame(ours, OpenGL([&] { gl->glOrtho(-20, 60, 5, 35, -118.3, 118.3); }), "ortho");

    ASSERT_TRUE(PerspectiveMatrix(40, 640.0 / 480.0, 0.01, 1000, ours));
    ExpectSame(ours, OpenGL([] { gluPerspective(40, 640.0 / 480.0, 0.01, 1000); }), "perspective");

    const Vector eye(10, -20, 30), centre(13, -25, 38), up(0, 0.8f, 0.6f);
    ExpectSame(LookAtMatrix(eye, centre, up),
               OpenGL([&] { gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z); }),
               "look-at");

    const int viewport[4] = {0, 0, 640, 480};
    ASSERT_TRUE(PickMatrix(123, 456, 5, 5, viewport, ours));
    GLint glViewport[4] = {0, 0, 640, 480};
    ExpectSame(ours, OpenGL([&] { gluPickMatrix(123, 456, 5, 5, glViewport); }), "pick");
}
