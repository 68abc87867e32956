/*
 * Scales the whole model, but only after the factor has passed its check and the user has agreed.
 */
#include "view/ModelOptionCommands.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/CommandSteps.h"

#include <cmath>

// Infinity would pass the comparison alone, so isfinite is needed too.
bool AcceptableScaleFactor(float factor) { return std::isfinite(factor) && factor > kSmallestScaleFactor; }

bool ScaleEntireModel(CKovDoc& doc, float factor) {
    if (!AcceptableScaleFactor(factor)) {
        ShowWarning(kBadScaleFactorText, "Scale Model");
        return false;
    }
    if (!AskReally(kReallyScaleText)) return false;
    doc.ScaleModel(factor);
    doc.SetModifiedFlag();
    doc.Redraw();
    return true;
}
