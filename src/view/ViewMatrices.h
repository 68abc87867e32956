// The 4×4 matrices a model view loads into OpenGL: orthographic and
// perspective projections, the look-at camera, the pick region and the view
// rotation. Column-major doubles, as glLoadMatrixd takes them, built with the
// formulas of the OpenGL and GLU reference so a frame is computed and tested
// without a display.
#pragma once

#include "foundation/Transform.h"
#include "foundation/Vector.h"

struct Matrix4 {
    // m[column * 4 + row].
    double m[16];

    static Matrix4 Identity();
    double At(int row, int column) const { return m[column * 4 + row]; }
    // this · other.
    Matrix4 operator*(const Matrix4& other) const;
    // out := this · (x, y, z, w).
    void Apply(double x, double y, double z, double w, double out[4]) const;
};

// glOrtho's matrix. False, leaving out untouched, for an empty box (left =
// right, bottom = top or near = far), which OpenGL refuses.
bool OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar,
                 Matrix4& out);
// gluPerspective's matrix (vertical angle in degrees). False, leaving out
// untouched, when the depth range, the angle's sine or the aspect is 0.
bool PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, Matrix4& out);
// gluLookAt's matrix: eye to the origin, centre on the −z axis, up in the y-z plane.
Matrix4 LookAtMatrix(const Vector& eye, const Vector& centre, const Vector& up);
// gluPickMatrix's matrix: the region width × height centred on (x, y), in
// the viewport's pixels with y upwards, fills the clip volume. False for an
// empty region.
bool PickMatrix(double x, double y, double width, double height, const int viewport[4], Matrix4& out);
// The rotation of R (its translation too) as a matrix.
Matrix4 TransformMatrix(const Transform& R);
