// An owning list of Vector pointers: Cartesian via-point positions and
// orientations collected for the robot, point lists of the motion tools.
// It deletes its vectors when emptied or destroyed, and has no archive
// form of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "platform/Archive.h"

class VectorArray : public platform::Serializable {
public:
    VectorArray() = default;
    VectorArray(const VectorArray&) = delete;
    VectorArray& operator=(const VectorArray&) = delete;
    ~VectorArray() override;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Appends the vector (ownership passes to the array); returns its index.
    int Add(std::unique_ptr<Vector> v);
    int GetSize() const { return static_cast<int>(items_.size()); }
    // No bounds check.
    Vector* GetAt(std::uint16_t index) const { return items_[index].get(); }
    // Deletes every vector, then empties the array.
    void RemoveAll();

    // Writes and reads nothing.
    void Serialize(platform::Archive& ar) override;

private:
    std::vector<std::unique_ptr<Vector>> items_;
};
