// The coefficients of a quintic polynomial, 6 floats, all zero when made.
// A registered class with no behaviour and nothing of its own to archive.
#pragma once

#include "platform/Archive.h"

#include <array>

class QuinticCurve : public platform::Serializable {
public:
    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
    void Serialize(platform::Archive&) override {}

    std::array<float, 6> coefficients{};
};
