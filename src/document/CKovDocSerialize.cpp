/*
 * Writes the document to an archive, reads it back, and brings the indices that objects, groups,
 * links and devices hold into the range of the loaded lists. One function holds both directions,
 * so an item added to the storing half needs its twin at the same place in the loading half,
 * behind a schema test. Loading ends with the repair pass, which needs the complete lists.
 * Separately, objects can be given materials made from their plain colours.
 */
#include <algorithm>
#include <cstdint>

#include "document/CKovDoc.h"
#include "platform/NumberText.h"

namespace {

// Drops the facets and edges of a mesh that name a vertex it does not have,
// with the world normal and smooth flag of each dropped facet.
void DropMissingVertices(Blob& object) {
    const std::size_t count = object.vertices.size();
    auto missing = [count](std::uint16_t v) { return v >= count; };
    // Decided before the loop, since each erasure changes the facet count; flags that don't pair
    // up one to one with the facets are left alone.
    const bool flagPerFacet = object.smoothFlags.size() == object.facets.size();
    // Runs from the last facet down, so erasing one never shifts a facet still to be checked.
    for (std::size_t f = object.facets.size(); f-- > 0;) {
        const std::vector<std::uint16_t>& facet = object.facets[f];
        if (std::none_of(facet.begin(), facet.end(), missing)) continue;
        object.facets.erase(object.facets.begin() + static_cast<std::ptrdiff_t>(f));
        if (f < object.facetNormals.size())
            object.facetNormals.erase(object.facetNormals.begin() + static_cast<std::ptrdiff_t>(f));
        if (flagPerFacet) object.smoothFlags.erase(object.smoothFlags.begin() + static_cast<std::ptrdiff_t>(f));
    }
    // An edge packs two vertex indices into its low and high 16 bits: 0x00050002 joins vertices 2
    // and 5, and goes when the mesh has only four vertices, because 5 is missing.
    std::erase_if(object.edges, [&](std::uint32_t e) {
        return missing(static_cast<std::uint16_t>(e & 0xFFFFu)) || missing(static_cast<std::uint16_t>(e >> 16));
    });
}

// The survivors keep their order: with end 3, the list 0, 3, 2 becomes 0, 2.
void DropAtOrAbove(std::vector<std::uint16_t>& list, std::size_t end) {
    std::erase_if(list, [end](std::uint16_t v) { return v >= end; });
}

void ZeroIfAtOrAbove(std::uint16_t& index, std::size_t end) {
    if (index >= end) index = 0;
}

}  // namespace

void CKovDoc::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        // The root's member list is not kept between checks; the file carries
        // it as the objects define it, so a loaded model saves the same bytes.
        if (!groups.empty()) {
            std::vector<std::uint16_t>& root = groups[0]->members;
            root.clear();
            for (std::size_t k = 0; k < objects.size(); ++k)
                if (objects[k]->parentGroup == 0) root.push_back(static_cast<std::uint16_t>(k));
        }
        // The schema byte leads the file because loading must know it before it can tell which
        // items follow.
        ar.WriteByte(kFileSchema);
        ar.ObjectList(peripherals);
        ar.ObjectList(materials);
        for (Light& light : lights) ar.Embedded(light);
        ar.ObjectList(linkages);
        ar.ObjectList(dimensions);
        ar.ObjectList(interferences);
        ar.WriteByte(interferenceChecking);
        ar.WriteByte(abortPathsOnInterference);
        ar.WriteByte(highlightFirstInterference);
        ar.WriteByte(drawInterferenceLines);
        ar.WriteFloat(fieldOfView);
        ar.WriteFloat(updatePeriod);
        ar.ObjectList(objects);
        ar.ObjectList(groups);
        ar.Embedded(robot);
        ar.Embedded(preferences);
        return;
    }

    // Older files hold fewer of the leading items; those not read keep the
    // values of a new document.
    const std::uint8_t schema = std::min(ar.ReadByte(), kFileSchema);
    // Each test admits the items that its schema added. A file of schema 3 is read up to the
    // interference settings, and the field of view and update period stay as they were.
    if (schema >= 1) ar.ObjectList(peripherals);
    if (schema >= 2) {
        ar.ObjectList(materials);
        for (Light& light : lights) ar.Embedded(light);
        ar.ObjectList(linkages);
        ar.ObjectList(dimensions);
    }
    if (schema >= 3) {
        ar.ObjectList(interferences);
        interferenceChecking = ar.ReadByte();
        abortPathsOnInterference = ar.ReadByte();
        highlightFirstInterference = ar.ReadByte();
        drawInterferenceLines = ar.ReadByte();
    }
    if (schema >= 4) fieldOfView = ar.ReadFloat();
    if (schema >= 5) updatePeriod = ar.ReadFloat();
    ar.ObjectList(objects);
    ar.ObjectList(groups);
    // Their 16-bit references could not name any more.
    if (objects.size() > kMaxObjects) throw platform::ArchiveError(kTooManyObjectsText);
    if (groups.size() > kMaxGroups) throw platform::ArchiveError(kTooManyGroupsText);
    ar.Embedded(robot);
    ar.Embedded(preferences);
    // Done after the preferences are read, so for schemas 0 and 1 these four presets replace
    // whatever the archive delivered.
    if (schema < 2) {
        preferences.presetTop = Vector(0.0f, 0.0f, 0.0f);
        preferences.presetFront = Vector(-90.0f, 0.0f, 0.0f);
        preferences.presetSide = Vector(-90.0f, -90.0f, 0.0f);
        preferences.presetOblique = Vector(-65.0f, -35.0f, -15.0f);
    }
    RepairReferences();
}

// A single index out of range falls back to 0, a bad list entry is dropped, and a pair with a bad
// end is removed whole. No object or group is removed, so the two counts stay right throughout.
// Parent cycles pass, as their indices are in range; Resolve detects those.
void CKovDoc::RepairReferences() {
    // Everything below reads group 0.
    if (groups.empty()) {
        auto root = std::make_unique<Group>();
        root->name = kRootGroupName;
        groups.push_back(std::move(root));
    }
    const std::size_t groupCount = groups.size();
    const std::size_t objectCount = objects.size();

    for (auto& object : objects) {
        ZeroIfAtOrAbove(object->parentGroup, groupCount);
        ZeroIfAtOrAbove(object->material, materials.size());
        DropMissingVertices(*object);
    }
    for (auto& group : groups) {
        ZeroIfAtOrAbove(group->parent, groupCount);
        DropAtOrAbove(group->members, objectCount);
        DropAtOrAbove(group->children, groupCount);
    }
    // Rebuilt only after the parents were repaired, so an object that just fell back to group 0 is
    // listed too.
    std::vector<std::uint16_t>& root = groups[0]->members;
    root.clear();
    for (std::size_t k = 0; k < objectCount; ++k)
        if (objects[k]->parentGroup == 0) root.push_back(static_cast<std::uint16_t>(k));

    for (auto& link : robot.links) ZeroIfAtOrAbove(link->group, groupCount);
    ZeroIfAtOrAbove(robot.baseGroup, groupCount);
    ZeroIfAtOrAbove(robot.toolGroup, groupCount);
    for (auto& device : peripherals) DropAtOrAbove(device->groups, groupCount);

    // Removed rather than set to 0, because index 0 is an ordinary object and the dimension would
    // measure something else.
    std::erase_if(dimensions, [objectCount](const std::unique_ptr<Dimension>& d) {
        return d->objectA >= objectCount || d->objectB >= objectCount;
    });
    // Group 0 is kept: a linkage names it after its group was deleted.
    std::erase_if(linkages, [groupCount](const std::unique_ptr<Linkage>& l) {
        return l->groupA >= groupCount || l->groupB >= groupCount;
    });
    std::erase_if(interferences, [groupCount](const std::unique_ptr<Interference>& pair) {
        return pair->groupA >= groupCount || pair->groupB >= groupCount;
    });
}

// Objects share the first material whose colour equals theirs in all 32 bits, including materials
// that were there before the call.
void CKovDoc::MaterialsFromColours() {
    for (auto& object : objects) {
        const std::uint32_t colour = object->colour;
        auto same = std::find_if(materials.begin(), materials.end(),
                                 [colour](const std::unique_ptr<Material>& m) { return m->colour == colour; });
        if (same == materials.end()) {
            auto material = std::make_unique<Material>();
            material->colour = colour;
            // Red is the lowest byte: 0x00FF0000 is named "R 0, G 0, B 255". The top byte takes
            // part in the comparison but not in the name.
            material->name = platform::Format("R %d, G %d, B %d", static_cast<int>(colour & 0xFFu),
                                              static_cast<int>((colour >> 8) & 0xFFu),
                                              static_cast<int>((colour >> 16) & 0xFFu));
            materials.push_back(std::move(material));
            // The insertion may have moved the vector's storage, so the iterator is taken afresh
            // before the index is computed from it.
            same = materials.end() - 1;
        }
        object->material = static_cast<std::uint16_t>(same - materials.begin());
    }
}
