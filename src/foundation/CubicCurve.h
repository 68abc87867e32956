// The coefficients of a cubic polynomial, 4 floats, all zero when made.
// A registered class with no behaviour and nothing of its own to archive.
#pragma once

#include "platform/Archive.h"

#include <array>

class CubicCurve : public platform::Serializable {
public:
    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
    void Serialize(platform::Archive&) override {}

    std::array<float, 4> coefficients{};
};
