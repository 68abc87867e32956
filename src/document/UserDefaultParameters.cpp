/*
 * Resets the preferences to their built-in values and moves them to or from an archive through one
 * sequence of calls that serves both directions. The order of those calls is the file layout, so
 * reordering them would misread existing files.
 */
#include "document/UserDefaultParameters.h"

#include "platform/DegToRad.h"

ARMIVO_REGISTER_CLASS(UserDefaultParameters, "UserDefaultParameters", 0)

UserDefaultParameters::UserDefaultParameters() { SetDefaults(); }

void UserDefaultParameters::SetDefaults() {
    presetTop = Vector(0.0f, 0.0f, 0.0f);
    presetFront = Vector(-90.0f, 0.0f, 0.0f);
    presetSide = Vector(-90.0f, -90.0f, 0.0f);
    presetOblique = Vector(-70.0f, -45.0f, -15.0f);
    whiteBackground = 0;
    autoScaleOnRotation = 0;
    windowUsageFactor = 0.9f;
    positionIncrement = 3.0f;
    rotationIncrement = 10.0f;
    facetIncrement = 2;
}

void UserDefaultParameters::Serialize(platform::Archive& ar) {
    // Storing writes 1; loading overwrites it with the record's own number, which the loop below
    // tests.
    std::uint8_t version = 1;
    ar.Byte(version);
    ar.Byte(autoScaleOnRotation);
    ar.Float(windowUsageFactor);
    ar.Byte(whiteBackground);
    ar.Float(positionIncrement);
    ar.Float(rotationIncrement);
    ar.Byte(facetIncrement);
    Vector* views[] = {&presetTop, &presetFront, &presetSide, &presetOblique};
    for (Vector* view : views) {
        ar.Embedded(*view);
        // Radians become degrees as each view is read, so a stored -1.5708 turns into about -90.
        if (ar.IsLoading() && version == 0) {
            view->x = static_cast<float>(view->x / platform::DegToRad);
            view->y = static_cast<float>(view->y / platform::DegToRad);
            view->z = static_cast<float>(view->z / platform::DegToRad);
        }
    }
}
