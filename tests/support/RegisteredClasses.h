// Every class the program registers with the archive's class registry, by
// name, in name order. A core test checks the registry of a test program
// against it, and every fuzz target checks its own at start-up, so a program
// that loses a registration (a static library linked without its whole
// archive drops the objects nothing references) is caught.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kRegisteredClasses = {
    "ArchedBox",   "Ball",         "Box",           "BoxHole",      "Bpoint",
    "CWordArray",  "Column",       "CubicCurve",    "Custom",       "Cylinder",
    "CylinderSlice", "Dimension",  "Elbow",         "Extrusion",    "FloatArray",
    "FloatArrayArray", "Frame",    "Group",         "Interference", "Language",
    "Light",       "Link",         "LinkParameters", "Linkage",     "Material",
    "PeripheralActuator", "PeripheralControl", "PieWedge", "Pipe",  "Pyramid",
    "QuarticCurve", "QuinticCurve", "Robot",        "Rotation",     "RoundBox",
    "RoundPlate",  "Sequence",     "Sphere",        "TapBox",       "TapPipe",
    "Trajectory",  "Transform",    "UserDefaultParameters", "Vector", "Vector2D",
    "VectorArray",
};
