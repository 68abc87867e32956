// The spins of the point-of-view window: each click turns, pans or zooms a
// view by the document's increments. The window acts on whichever model view
// is active when a spin is used; this is the step itself, on a camera.
#pragma once

class CKovDoc;
class ViewCamera;

enum class PointOfViewSpin { Zoom, TurnX, TurnY, TurnZ, PanX, PanY };

// One click with the spin's signed delta (-1 up or right ... as the spin
// helper reports it): the zoom grows by 1.2 for a negative delta and
// shrinks by 1 / 1.2 otherwise; a turn is the rotation increment about the
// document's pivot; a pan moves by the position increment.
void ApplyPointOfViewSpin(ViewCamera& camera, const CKovDoc& doc, PointOfViewSpin spin, int delta);
