// An array of 16-bit words written as an object record of its own: a
// count, then the words. The user mesh keeps each facet's vertex indices
// in one of these in the model file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Archive.h"

class CWordArray : public platform::Serializable {
public:
    std::vector<std::uint16_t> words;

    CWordArray() = default;
    ~CWordArray() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // A count, then the words; loading checks the count against the bytes left.
    void Serialize(platform::Archive& ar) override;
};
