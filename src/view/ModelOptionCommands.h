// The model-wide commands that run after an options window: scaling the
// whole model by a factor.
#pragma once

class CKovDoc;

inline constexpr const char* kReallyScaleText = "Are you sure you want to scale\nthe entire model?";
inline constexpr const char* kBadScaleFactorText = "The scale factor must be a number greater than 0.000001.";
inline constexpr float kSmallestScaleFactor = 1e-6f;

// A factor the model can be scaled by, and scaled back from.
bool AcceptableScaleFactor(float factor);
// After the Scale Model window's OK: a factor that is not acceptable is
// refused with a message; otherwise the user is asked, and on Yes the model
// is scaled and redrawn. True when it was scaled.
bool ScaleEntireModel(CKovDoc& doc, float factor);
