// A named coupling of two groups (indices in the document's group list) that
// the document turns towards each other along the line between their
// origins; the first six also serve as the legs of the robustness truss.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Archive.h"

class Linkage : public platform::Serializable {
public:
    std::string name = "New Linkage";
    std::uint16_t groupA = 0;
    std::uint16_t groupB = 0;  // a linkage naming group 0 is not solved

    Linkage() = default;
    ~Linkage() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Copies the name and both group indices.
    void CopyFrom(const Linkage& other);

    // Version 0: version, name, group A, group B.
    void Serialize(platform::Archive& ar) override;

    // The record layout that linkages and dimensions share: version byte 0
    // (ignored on reading), name, two 16-bit indices.
    static void SerializeNamedPair(platform::Archive& ar, std::string& name, std::uint16_t& a,
                                   std::uint16_t& b);
};
