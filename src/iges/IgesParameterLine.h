// One parameter-data line of an IGES file: read, it is one P record's
// columns 1 to 64 as they stand; built for writing, it is one entity's
// line of parameters, which the writer spreads over as many records as
// its length needs.
#pragma once

#include <cstdint>
#include <string>

struct IgesParameterLine {
    std::int32_t entityType = 0;  // set by the writer
    std::string text;
    std::int32_t directoryPointer = 0;  // sequence number of the entity's first D record
};
