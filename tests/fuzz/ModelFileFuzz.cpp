// Feeds arbitrary bytes to the model-file reader and checks what loading
// promises: a file either fails with an ArchiveError or gives a model whose
// every reference names an existing element, which then runs through the
// update pipeline and the redraw, saves, and loads back from what it saved.
// The reader's own bounds are checked by the sanitizers.
//
// Its seed corpus: models made by the document itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "platform/Archive.h"
#include "FuzzSupport.h"
#include "shapes/Box.h"
#include "shapes/Custom.h"
#include "shapes/Cylinder.h"
#include "shapes/Extrusion.h"
#include "shapes/Frame.h"
#include "shapes/Rotation.h"
#include "shapes/RoundPlate.h"

namespace {

using fuzz::Require;

// The interference check is exhaustive over facet pairs; beyond this many it
// only costs time, so larger models run the pipeline without it.
constexpr std::size_t kMaxCheckedFacets = 4000;

void RequireReferencesInRange(const CKovDoc& doc) {
    const std::size_t groups = doc.groups.size();
    const std::size_t objects = doc.objects.size();
    Require(groups >= 1);
    for (const auto& object : doc.objects) {
        Require(object->parentGroup < groups);
        Require(doc.materials.empty() ? object->material == 0 : object->material < doc.materials.size());
        for (const auto& facet : object->facets)
            for (std::uint16_t v : facet) Require(v < object->vertices.size());
        for (std::uint32_t e : object->edges)
            Require((e & 0xFFFFu) < object->vertices.size() && (e >> 16) < object->vertices.size());
    }
    for (const auto& group : doc.groups) {
        Require(group->parent < groups);
        for (std::uint16_t m : group->members) Require(m < objects);
        for (std::uint16_t c : group->children) Require(c < groups);
    }
    for (const auto& link : doc.robot.links) Require(link->group < groups);
    Require(doc.robot.baseGroup < groups && doc.robot.toolGroup < groups);
    for (const auto& device : doc.peripherals)
        for (std::uint16_t g : device->groups) Require(g < groups);
    for (const auto& d : doc.dimensions) Require(d->objectA < objects && d->objectB < objects);
    for (const auto& l : doc.linkages) Require(l->groupA < groups && l->groupB < groups);
    for (const auto& p : doc.interferences) Require(p->groupA < groups && p->groupB < groups);
}

bool Load(CKovDoc& doc, std::vector<std::uint8_t> bytes) {
    doc.DeleteContents();
    try {
        platform::Archive ar(std::move(bytes));
        doc.Serialize(ar);
        return true;
    } catch (const platform::ArchiveError&) {
        return false;
    }
}

// ------------------------------------------------------------ seed corpus

std::vector<std::uint8_t> Saved(CKovDoc& doc) {
    platform::Archive ar;
    doc.Serialize(ar);
    return ar.Bytes();
}

using fuzz::WriteSeed;

template <class T>
T& Append(CKovDoc& doc, std::unique_ptr<T> shape, int group) {
    T& ref = *shape;
    shape->parentGroup = static_cast<std::uint16_t>(group);
    shape->Regenerate();
    if (group != 0) doc.groups[static_cast<std::size_t>(group)]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
    doc.objects.push_back(std::move(shape));
    return ref;
}

int AppendGroup(CKovDoc& doc, int parent, const char* name) {
    auto group = std::make_unique<Group>();
    group->name = name;
    group->parent = static_cast<std::uint16_t>(parent);
    group->relativeTransform.SetPosition(Vector(1, 2, 3));
    const int g = static_cast<int>(doc.groups.size());
    doc.groups.push_back(std::move(group));
    doc.groups[static_cast<std::size_t>(parent)]->children.push_back(static_cast<std::uint16_t>(g));
    Append(doc, std::make_unique<Frame>(), g);
    return g;
}

// Every list filled: a three-joint robot with its groups, shapes of every
// built kind, a device, a linkage, a dimension and an interference pair.
void BuildModel(CKovDoc& doc) {
    doc.OnNewDocument();
    const int base = AppendGroup(doc, 0, "Base");
    doc.robot.baseGroup = static_cast<std::uint16_t>(base);
    Append(doc, std::make_unique<RoundPlate>(), base);
    int parent = base;
    for (int i = 0; i < 3; ++i) {
        const int g = AppendGroup(doc, parent, "Link");
        auto link = std::make_unique<Link>();
        link->parameters.a = i == 0 ? 0.0f : 10.0f;
        link->parameters.theta = 15.0f;
        link->group = static_cast<std::uint16_t>(g);
        doc.robot.links.push_back(std::move(link));
        Append(doc, std::make_unique<Cylinder>(), g);
        parent = g;
    }
    const int tool = AppendGroup(doc, parent, "Tool");
    doc.robot.toolGroup = static_cast<std::uint16_t>(tool);
    Append(doc, std::make_unique<Box>(), 0);
    Append(doc, std::make_unique<Box>(), tool).position = Vector(-1, -1, -1);

    // The shapes whose records hold records of their own: the user mesh's
    // word arrays and the outlines of the prism and the solid of revolution.
    auto mesh = std::make_unique<Custom>();
    std::vector<std::unique_ptr<Vector>> square;
    for (const Vector& p : {Vector(0, 0, 0), Vector(4, 0, 0), Vector(4, 4, 0), Vector(0, 4, 1)})
        square.push_back(std::make_unique<Vector>(p));
    mesh->AddPolygon(square);
    Append(doc, std::move(mesh), 0);
    auto prism = std::make_unique<Extrusion>();
    auto solid = std::make_unique<Rotation>();
    for (const auto& [x, y] : {std::pair{1.0f, 0.0f}, std::pair{3.0f, 0.5f}, std::pair{2.0f, 4.0f}}) {
        prism->outline.push_back(std::make_unique<Vector2D>(x, y));
        solid->outline.push_back(std::make_unique<Vector2D>(x, y));
    }
    Append(doc, std::move(prism), base);
    Append(doc, std::move(solid), tool);

    auto device = std::make_unique<PeripheralActuator>();
    device->groups.push_back(static_cast<std::uint16_t>(tool));
    doc.peripherals.push_back(std::move(device));
    auto linkage = std::make_unique<Linkage>();
    linkage->groupA = static_cast<std::uint16_t>(base);
    linkage->groupB = static_cast<std::uint16_t>(tool);
    doc.linkages.push_back(std::move(linkage));
    auto dimension = std::make_unique<Dimension>();
    dimension->objectB = 2;
    doc.dimensions.push_back(std::move(dimension));
    auto pair = std::make_unique<Interference>();
    pair->groupA = static_cast<std::uint16_t>(tool);
    doc.interferences.push_back(std::move(pair));
    doc.interferenceChecking = 1;
    doc.UpdateRobot();
}

void WriteSeeds(const std::string& dir) {
    CKovDoc doc;
    doc.OnNewDocument();
    WriteSeed(dir, "new.kov", Saved(doc));
    BuildModel(doc);
    WriteSeed(dir, "model.kov", Saved(doc));

    // Older schemas: the same tail after fewer leading items.
    for (std::uint8_t schema : {0, 1, 2, 3, 4}) {
        platform::Archive ar;
        ar.WriteByte(schema);
        if (schema >= 1) ar.ObjectList(doc.peripherals);
        if (schema >= 2) {
            ar.ObjectList(doc.materials);
            for (Light& light : doc.lights) ar.Embedded(light);
            ar.ObjectList(doc.linkages);
            ar.ObjectList(doc.dimensions);
        }
        if (schema >= 3) {
            ar.ObjectList(doc.interferences);
            for (int i = 0; i < 4; ++i) ar.WriteByte(1);
        }
        if (schema >= 4) ar.WriteFloat(45.0f);
        ar.ObjectList(doc.objects);
        ar.ObjectList(doc.groups);
        ar.Embedded(doc.robot);
        ar.Embedded(doc.preferences);
        WriteSeed(dir, "schema" + std::to_string(schema) + ".kov", ar.Bytes());
    }
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new document for every input, so no setting carries over from the last.
    fuzz::Host().Reset();
    CKovDoc doc;
    if (!Load(doc, std::vector<std::uint8_t>(data, data + size))) {
        doc.DeleteContents();
        return 0;
    }
    RequireReferencesInRange(doc);

    std::size_t facets = 0;
    for (const auto& object : doc.objects) facets += object->facets.size();
    if (facets > kMaxCheckedFacets) doc.interferenceChecking = 0;
    doc.UpdateRobot();
    doc.Redraw();
    RequireReferencesInRange(doc);

    // What the model saves, it reads back.
    std::vector<std::uint8_t> saved;
    try {
        saved = Saved(doc);
    } catch (const platform::ArchiveError&) {
        // A model can hold more than its 16-bit fields can store; saving says so.
        doc.DeleteContents();
        return 0;
    }
    const std::size_t objects = doc.objects.size();
    const std::size_t groups = doc.groups.size();
    Require(Load(doc, saved));
    Require(doc.objects.size() == objects && doc.groups.size() == groups);
    doc.DeleteContents();
    return 0;
}
