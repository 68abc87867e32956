// The coefficients of a quartic polynomial, 5 floats, all zero when made.
// A registered class with no behaviour and nothing of its own to archive.
#pragma once

#include "platform/Archive.h"

#include <array>

class QuarticCurve : public platform::Serializable {
public:
    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
    void Serialize(platform::Archive&) override {}

    std::array<float, 5> coefficients{};
};
