// A named distance between two objects (indices in the document's object
// list). The measured vector, from object A's first vertex to object B's in
// world coordinates, is recomputed by the document and never archived.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Vector.h"
#include "platform/Archive.h"

class Dimension : public platform::Serializable {
public:
    std::string name = "New Dimension";
    std::uint16_t objectA = 0;
    std::uint16_t objectB = 0;
    Vector measured;  // world: B's first vertex minus A's; not archived

    Dimension() = default;
    ~Dimension() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Version 0: version, name, object A, object B (the linkage layout).
    void Serialize(platform::Archive& ar) override;
};
