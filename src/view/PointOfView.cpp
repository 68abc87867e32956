/*
 * Applies one spin step to a view's camera, taking the step sizes and the pivot from the document,
 * which stays unchanged.
 */
#include "view/PointOfView.h"

#include "document/CKovDoc.h"
#include "foundation/Transform.h"
#include "view/ViewCamera.h"

void ApplyPointOfViewSpin(ViewCamera& camera, const CKovDoc& doc, PointOfViewSpin spin, int delta) {
    const float r = doc.preferences.rotationIncrement;
    const float p = doc.preferences.positionIncrement;
    // With delta 2 and an increment of 5 the turn is -10.
    const float turn = -static_cast<float>(delta) * r;
    auto rotate = [&](const Vector& angles) {
        Transform increment;
        increment.SetFixedAngles(angles);
        camera.RotateAboutPivot(doc.rotationPivot, increment);
    };
    switch (spin) {
        case PointOfViewSpin::Zoom:
            // Only the sign of delta counts, and zero zooms like a positive step. The factors are
            // reciprocals, so opposite steps cancel out apart from rounding.
            camera.SetZoom(static_cast<float>(delta < 0 ? camera.Zoom() * 1.2 : camera.Zoom() * 0.8333333333333334));
            break;
        case PointOfViewSpin::TurnX: rotate(Vector(turn, 0.0f, 0.0f)); break;
        case PointOfViewSpin::TurnY: rotate(Vector(0.0f, turn, 0.0f)); break;
        case PointOfViewSpin::TurnZ: rotate(Vector(0.0f, 0.0f, turn)); break;
        case PointOfViewSpin::PanX: camera.panX += static_cast<float>(delta) * p; break;
        case PointOfViewSpin::PanY: camera.panY -= static_cast<float>(delta) * p; break;
    }
}
