// One directory entry of an IGES file: the fields of its two directory
// records and, once its parameter data has been parsed, its coordinates
// (a point's x, y, z; a line's two ends; a surface's control points).
// A plain value owned by the entity list of its IgesFile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IgesEntity {
    bool parsed = false;  // set once the parameter data has been read
    std::int32_t entityType = 0;
    std::int32_t parameterPointer = 0;  // sequence number of the first P record
    std::int32_t structure = 0;
    std::int32_t lineFontPattern = 1;
    std::int32_t level = 1;
    std::int32_t view = 0;
    std::int32_t transformationMatrix = 0;
    std::int32_t labelDisplay = 0;
    std::int32_t blankStatus = 0;
    std::int32_t subordinateSwitch = 0;
    std::int32_t entityUse = 0;
    std::int32_t hierarchy = 0;
    std::int32_t lineWeight = 1;
    std::int32_t colour = 3;
    std::int32_t parameterLineCount = 0;
    std::int32_t form = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::string label;
    std::int32_t subscript = 0;

    std::vector<float> coordinates;
    // A surface: its control-point counts in the two directions and the
    // degrees of its basis functions. A point keeps its display-symbol
    // pointer in k1.
    std::int32_t k1 = 0;
    std::int32_t k2 = 0;
    std::int32_t m1 = 0;
    std::int32_t m2 = 0;
    std::int32_t prop1 = 0;
    std::int32_t prop2 = 0;
    std::int32_t prop3 = 0;
    std::int32_t prop4 = 0;
    std::int32_t prop5 = 0;
};
