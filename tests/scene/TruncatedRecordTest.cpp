/*
 * Cuts the stored record of each listed scene class at every possible length and expects an
 * archive error each time. A table supplies a factory per class; the loop stores one object,
 * proves that the full record loads, then tries the shorter prefixes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/Bytes.h"
#include "TestShape.h"
#include "scene/Dimension.h"
#include "scene/Group.h"
#include "scene/Interference.h"
#include "scene/Light.h"
#include "scene/Linkage.h"
#include "scene/Material.h"
#include "scene/PeripheralActuator.h"
#include "scene/PeripheralControl.h"

namespace {

// A factory and not an object, because the loop needs a new instance for each load.
struct RecordCase {
    const char* what;
    std::function<std::unique_ptr<platform::Serializable>()> make;
};

// For classes whose default object is used unchanged; the others have lambdas that fill in names
// or lists first.
template <class T>
std::unique_ptr<platform::Serializable> Make() {
    return std::make_unique<T>();
}

// A record cut short anywhere fails with an archive error, never a read past the end.
TEST(SceneRecords, TruncatedRecordsAreRefused) {
    const RecordCase cases[] = {
        {"shape", [] {
             auto s = std::make_unique<TestShape>();
             s->name = "Shape";
             return std::unique_ptr<platform::Serializable>(std::move(s));
         }},
        {"material", [] {
             auto m = std::make_unique<Material>();
             m->name = "Steel";
             return std::unique_ptr<platform::Serializable>(std::move(m));
         }},
        {"light", Make<Light>},
        {"dimension", Make<Dimension>},
        {"linkage", Make<Linkage>},
        {"interference", Make<Interference>},
        {"group", [] {
             auto g = std::make_unique<Group>();
             // Filled lists make the record longer, so some cuts fall between or inside their
             // elements.
             g->members = {1, 2};
             g->children = {3};
             return std::unique_ptr<platform::Serializable>(std::move(g));
         }},
        {"peripheral control", Make<PeripheralControl>},
        {"peripheral actuator", [] {
             auto d = std::make_unique<PeripheralActuator>();
             d->name = "Axis";
             d->groups = {2};
             return std::unique_ptr<platform::Serializable>(std::move(d));
         }},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> full = Stored(*c.make());
        auto whole = c.make();
        // If the whole record did not load, the errors expected below would prove nothing about
        // the cuts.
        ASSERT_TRUE(LoadAll(*whole, full));
        // Runs from an empty archive to one byte short of the full record; a light of 61 bytes
        // gives the sizes 0 to 60.
        for (std::size_t size = 0; size < full.size(); ++size) {
            platform::Archive ar(std::vector<std::uint8_t>(full.begin(), full.begin() + long(size)));
            // A new object for each cut, so that nothing from an earlier, half-finished load
            // carries over.
            auto object = c.make();
            EXPECT_THROW(ar.Embedded(*object), platform::ArchiveError) << "cut at " << size;
        }
    }
}

}  // namespace
