/*
 * Checks the model file from both sides: the bytes that saving a document gives, and the document
 * that loading bytes gives. A test either saves a document built in memory or writes an Archive by
 * hand, in the order the loader expects: schema byte, the leading items of that schema, then
 * objects, groups, robot and preferences. The bytes are loaded through LoadFromBytes, which throws
 * ArchiveError on damage, or from disk through OnOpenDocument, which returns false and shows a
 * message instead. The later tests cover damaged files and references that loading has to repair.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "document/UserDefaultParameters.h"
#include "platform/DegToRad.h"
#include "support/Bytes.h"

using platform::Archive;
using platform::ArchiveError;
using ByteVector = std::vector<std::uint8_t>;

namespace {

// A mesh kept as data in its record, as the user mesh keeps its own: the
// vertex positions, then the facets and edges exactly as they were given.
class StoredMeshShape : public Blob {
public:
    // The registration below the class ties it to a name, by which the loader can create it again
    // from a record.
    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Storing and loading must keep the same order: the base record, vertices, facets, edges.
    // Nothing in the data marks where one part ends except its count.
    void Serialize(Archive& ar) override {
        Blob::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(vertices.size());
            for (Bpoint& v : vertices) ar.Embedded(v.position);
            ar.WriteCount(facets.size());
            for (auto& facet : facets) ar.WriteWordArray(facet);
            ar.WriteDWordArray(edges);
            return;
        }
        const std::size_t n = ar.ReadCount();
        // The count comes from the file, so it is checked against the data before the loop relies
        // on it. A vertex takes 12 bytes, three floats of 4.
        ar.CheckCount(n, 12);
        for (std::size_t i = 0; i < n; ++i) {
            Vector p;
            ar.Embedded(p);
            AddVertex(p);
        }
        const std::size_t f = ar.ReadCount();
        // A facet is a word array, which takes at least the 2 bytes of its own count even when it
        // is empty.
        ar.CheckCount(f, 2);
        // The facets go in as they were read, so an index that names no vertex survives to this
        // point and is left for the document to deal with.
        for (std::size_t i = 0; i < f; ++i) facets.push_back(ar.ReadWordArray());
        edges = ar.ReadDWordArray();
        Place();
    }
};
ARMIVO_REGISTER_CLASS(StoredMeshShape, "DocumentTestStoredMesh", 0)

ByteVector Prefix(const ByteVector& bytes, std::size_t n) { return ByteVector(bytes.begin(), bytes.begin() + n); }

// The tail of a model file after its leading items: objects, groups (the
// root alone), a new robot and new display preferences.
void WriteTail(Archive& ar, std::vector<std::unique_ptr<Blob>>& objects) {
    // The order is part of the format and must stay as the loader reads it.
    ar.ObjectList(objects);
    std::vector<std::unique_ptr<Group>> groups;
    groups.push_back(std::make_unique<Group>());
    ar.ObjectList(groups);
    Robot robot;
    ar.Embedded(robot);
    UserDefaultParameters preferences;
    ar.Embedded(preferences);
}

}  // namespace

// ---------------------------------------------------------------- the file's layout

TEST_F(DocumentTest, NewDocumentFileBeginsWithTheMaterialRecords) {
    Bytes expected;
    // Schema 5, no devices, 12 materials. 0xFFFF then announces a class that has not appeared
    // before in the file, followed by its schema 0, the length 8 and the name itself. That puts
    // the schema word at offset 7 and the name at offset 11.
    expected.U8(5).U16(0).U16(12).U16(0xFFFF).U16(0).U16(8);
    for (char c : std::string("Material")) expected.U8(static_cast<std::uint8_t>(c));
    // The first material in full, after its own version byte. Colours hold red in the lowest byte,
    // so 0x00FF0000 is pure blue.
    expected.U8(0).Str("Blue Plastic").U32(0x00FF0000).U8(0xFF).U32(0x00FFFFFF).U8(0xFF).U8(50).U32(0).U8(0xFF);
    // The second material does not repeat the class name: the high bit marks a class already read,
    // and the rest is its number, 1.
    expected.U16(0x8001);
    const ByteVector bytes = SaveToBytes(doc);
    // Prefix needs at least this many bytes, so the size is settled first.
    ASSERT_GE(bytes.size(), expected.b.size());
    EXPECT_EQ(Prefix(bytes, expected.b.size()), expected.b);
}

TEST_F(DocumentTest, SavedModelLoadsAndSavesTheSameBytes) {
    BuildRichModel(doc);
    TempFolder dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("first.kov")));
    CKovDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("first.kov")));
    ASSERT_TRUE(loaded.OnSaveDocument(dir.File("second.kov")));
    // Equal bytes show that loading kept everything that saving writes.
    EXPECT_EQ(ReadBytes(dir.File("first.kov")), ReadBytes(dir.File("second.kov")));
    EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();

    // The loaded model is the saved one, not just the same bytes.
    EXPECT_EQ(loaded.objects.size(), doc.objects.size());
    EXPECT_EQ(loaded.groups.size(), doc.groups.size());
    EXPECT_EQ(loaded.robot.LinkCount(), 6);
    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        EXPECT_EQ(loaded.objects[k]->GetRuntimeClass().name, doc.objects[k]->GetRuntimeClass().name);
        EXPECT_EQ(loaded.objects[k]->facets.size(), doc.objects[k]->facets.size());
        // Some objects may have no vertices, and then there is no vertex 0 to compare.
        if (!doc.objects[k]->vertices.empty()) ExpectNear(WorldVertex(loaded, int(k), 0), WorldVertex(doc, int(k), 0));
    }
}

TEST_F(DocumentTest, ReloadedModelKeepsSavedFieldsAndResetsTheOthers) {
    BuildRichModel(doc);
    // None of these five is saved. They get values other than their defaults, so that the checks
    // at the end can tell a reset from a value that was never touched.
    doc.colourIntensity = 0.25f;
    doc.selectedObject = 3;
    doc.rotationPivot = Vector(1, 2, 3);
    doc.typicalLinkLength = 12.0f;
    doc.interferenceLines.push_back(Vector(1, 1, 1));

    CKovDoc loaded;
    LoadFromBytes(loaded, SaveToBytes(doc));
    // These values were set by BuildRichModel and must come back from the file.
    EXPECT_EQ(loaded.peripherals.size(), 1u);
    EXPECT_EQ(loaded.peripherals[0]->name, "Conveyor");
    EXPECT_EQ(loaded.materials.size(), 12u);
    EXPECT_EQ(loaded.linkages.size(), 1u);
    EXPECT_EQ(loaded.dimensions.size(), 1u);
    EXPECT_EQ(loaded.interferences.size(), 1u);
    EXPECT_EQ(loaded.lights[1].on, 1);
    EXPECT_EQ(loaded.lights[1].diffuse, 0x00204080u);
    EXPECT_EQ(loaded.interferenceChecking, 1);
    EXPECT_EQ(loaded.highlightFirstInterference, 1);
    EXPECT_FLOAT_EQ(loaded.fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(loaded.updatePeriod, 0.25f);
    EXPECT_EQ(loaded.preferences.whiteBackground, 1);
    EXPECT_EQ(loaded.preferences.facetIncrement, 4);

    EXPECT_FLOAT_EQ(loaded.colourIntensity, 1.0f);
    // -1 means that nothing is selected; the old index 3 must not carry over to the loaded model.
    EXPECT_EQ(loaded.selectedObject, -1);
    ExpectNear(loaded.rotationPivot, Vector(0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(loaded.typicalLinkLength, 0.0f);
    EXPECT_TRUE(loaded.interferenceLines.empty());
}

// ---------------------------------------------------------------- older files

TEST_F(DocumentTest, SchemaByteDecidesWhichLeadingItemsAreRead) {
    // One row for each schema, with the items a file of that schema holds. Each schema adds to the
    // one before: 1 the devices, 2 materials, lights, linkages and dimensions, 3 the pairs and
    // their four flags, 4 the field of view, 5 the update period. A schema of 6, above the one
    // that saving writes, is read like 5.
    struct Row {
        std::uint8_t schema;
        bool devices, scene, pairs, fieldOfView, period, obliqueReset;
    };
    const Row rows[] = {
        {0, false, false, false, false, false, true}, {1, true, false, false, false, false, true},
        {2, true, true, false, false, false, false},  {3, true, true, true, false, false, false},
        {4, true, true, true, true, false, false},    {5, true, true, true, true, true, false},
        {6, true, true, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("schema " + std::to_string(row.schema));
        const int s = row.schema;
        Archive ar;
        ar.WriteByte(row.schema);
        std::vector<std::unique_ptr<PeripheralActuator>> devices;
        devices.push_back(std::make_unique<PeripheralActuator>());
        std::vector<std::unique_ptr<Material>> materials;
        materials.push_back(std::make_unique<Material>());
        std::vector<std::unique_ptr<Linkage>> linkages;
        linkages.push_back(std::make_unique<Linkage>());
        std::vector<std::unique_ptr<Dimension>> dimensions;
        dimensions.push_back(std::make_unique<Dimension>());
        std::vector<std::unique_ptr<Interference>> pairs;
        pairs.push_back(std::make_unique<Interference>());
        // Each block is written only from the schema that brought it in. One item too many or too
        // few would shift everything after it, and the loader would misread the rest.
        if (s >= 1) ar.ObjectList(devices);
        if (s >= 2) {
            ar.ObjectList(materials);
            for (int i = 0; i < CKovDoc::kLightCount; ++i) {
                Light light;
                // Only light 3 is on in the file, while a document without stored lights has light
                // 0 on, so the two cases cannot be confused.
                light.on = i == 3 ? 1 : 0;
                ar.Embedded(light);
            }
            ar.ObjectList(linkages);
            ar.ObjectList(dimensions);
        }
        if (s >= 3) {
            ar.ObjectList(pairs);
            // The four flags are the opposite of their defaults 0, 1, 0, 1, so a flag that was not
            // read shows.
            for (std::uint8_t b : {1, 0, 1, 0}) ar.WriteByte(b);
        }
        // 33 and 2 differ from the defaults 40 and 0.5 for the same reason.
        if (s >= 4) ar.WriteFloat(33.0f);
        if (s >= 5) ar.WriteFloat(2.0f);
        std::vector<std::unique_ptr<Blob>> objects;
        objects.push_back(std::make_unique<Box>());
        ar.ObjectList(objects);
        std::vector<std::unique_ptr<Group>> groups;
        groups.push_back(std::make_unique<Group>());
        groups.push_back(std::make_unique<Group>());
        ar.ObjectList(groups);
        Robot robot;
        ar.Embedded(robot);
        UserDefaultParameters preferences;
        // Two presets get values that no default has, to show whether the stored views are kept or
        // replaced.
        preferences.presetOblique = Vector(1, 2, 3);
        preferences.presetTop = Vector(4, 5, 6);
        ar.Embedded(preferences);

        CKovDoc loaded;
        LoadFromBytes(loaded, ar.Bytes());
        EXPECT_EQ(loaded.peripherals.size(), row.devices ? 1u : 0u);
        // LoadFromBytes leaves the list empty when the file has no materials; the defaults come in
        // when such a file is opened with OnOpenDocument.
        EXPECT_EQ(loaded.materials.size(), row.scene ? 1u : 0u);
        EXPECT_EQ(loaded.linkages.size(), row.scene ? 1u : 0u);
        EXPECT_EQ(loaded.dimensions.size(), row.scene ? 1u : 0u);
        EXPECT_EQ(loaded.lights[3].on, row.scene ? 1 : 0);
        EXPECT_EQ(loaded.lights[0].on, row.scene ? 0 : 1);
        EXPECT_EQ(loaded.interferences.size(), row.pairs ? 1u : 0u);
        EXPECT_EQ(loaded.interferenceChecking, row.pairs ? 1 : 0);
        EXPECT_EQ(loaded.abortPathsOnInterference, row.pairs ? 0 : 1);
        EXPECT_EQ(loaded.highlightFirstInterference, row.pairs ? 1 : 0);
        EXPECT_EQ(loaded.drawInterferenceLines, row.pairs ? 0 : 1);
        EXPECT_FLOAT_EQ(loaded.fieldOfView, row.fieldOfView ? 33.0f : 40.0f);
        EXPECT_FLOAT_EQ(loaded.updatePeriod, row.period ? 2.0f : 0.5f);
        EXPECT_EQ(loaded.objects.size(), 1u);
        EXPECT_EQ(loaded.groups.size(), 2u);
        // Below schema 2 the stored views are replaced, so the top view (4, 5, 6) comes back as
        // (0, 0, 0). The oblique view becomes (-65, -35, -15), which is not the (-70, -45, -15) of
        // newly made preferences.
        if (row.obliqueReset) {
            ExpectNear(loaded.preferences.presetTop, Vector(0, 0, 0), 0.0f);
            ExpectNear(loaded.preferences.presetFront, Vector(-90, 0, 0), 0.0f);
            ExpectNear(loaded.preferences.presetSide, Vector(-90, -90, 0), 0.0f);
            ExpectNear(loaded.preferences.presetOblique, Vector(-65, -35, -15), 0.0f);
        } else {
            ExpectNear(loaded.preferences.presetTop, Vector(4, 5, 6), 0.0f);
            ExpectNear(loaded.preferences.presetOblique, Vector(1, 2, 3), 0.0f);
        }
    }
}

// The preferences carry a version byte of their own, separate from the schema of the file. Version
// 1 stores the views in degrees and version 0 in radians.
TEST(DisplayPreferences, RecordLayoutAndRadianViewsOfVersionZero) {
    UserDefaultParameters preferences;
    preferences.autoScaleOnRotation = 1;
    preferences.windowUsageFactor = 0.75f;
    preferences.positionIncrement = 1.5f;
    Bytes expected;
    // The first 1 is the version and the second the auto scale flag; the 0 after the factor is the
    // white background flag.
    expected.U8(1).U8(1).F32(0.75f).U8(0).F32(1.5f).F32(10.0f).U8(2);
    expected.Vec(0, 0, 0).Vec(-90, 0, 0).Vec(-90, -90, 0).Vec(-70, -45, -15);
    EXPECT_EQ(Stored(preferences), expected.b);

    // acos(-1) is pi, so this is about 1.5708, a quarter turn in radians.
    const float halfPi = static_cast<float>(std::acos(-1.0) / 2.0);
    Bytes old;
    old.U8(0).U8(0).F32(0.9f).U8(1).F32(3).F32(10).U8(2);
    old.Vec(0, 0, 0).Vec(-halfPi, 0, 0).Vec(-halfPi, -halfPi, 0).Vec(0, 0, halfPi);
    UserDefaultParameters loaded;
    ASSERT_TRUE(LoadAll(loaded, old.b));
    // -1.5708 radians times 180 / pi gives -90 degrees.
    ExpectNear(loaded.presetFront, Vector(-90, 0, 0));
    ExpectNear(loaded.presetSide, Vector(-90, -90, 0));
    ExpectNear(loaded.presetOblique, Vector(0, 0, 90));
    EXPECT_EQ(loaded.whiteBackground, 1);
}

TEST_F(DocumentTest, FileWithoutMaterialsGetsDefaultsAndOnePerNewColour) {
    Archive ar;
    // Schema 1 has devices but no materials, so the boxes' colours are all there is to go by.
    ar.WriteByte(1);
    ar.WriteCount(0);  // no peripheral devices
    std::vector<std::unique_ptr<Blob>> objects;
    // The first colour is that of the default Blue Plastic; the other is in no default and is used
    // twice.
    for (std::uint32_t colour : {0x00FF0000u, 0x0000F000u, 0x0000F000u}) {
        auto box = std::make_unique<Box>();
        box->colour = colour;
        // 5 would be a valid index among the defaults, so the results 0 and 12 show that the
        // colour decides and the stored index does not.
        box->material = 5;
        objects.push_back(std::move(box));
    }
    WriteTail(ar, objects);
    TempFolder dir;
    Archive::WriteFileAtomically(dir.File("old.kov"), ar.Bytes());

    CKovDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("old.kov")));
    // Twelve defaults and a single new material, which both boxes of the new colour share.
    ASSERT_EQ(loaded.materials.size(), 13u);
    EXPECT_EQ(loaded.materials[0]->name, "Blue Plastic");
    // The name is made from the bytes of the colour: in 0x0000F000 the second byte is green, and
    // 0xF0 is 240.
    EXPECT_EQ(loaded.materials[12]->name, "R 0, G 240, B 0");
    EXPECT_EQ(loaded.materials[12]->colour, 0x0000F000u);
    EXPECT_EQ(loaded.materials[12]->shininess, 50);
    EXPECT_EQ(loaded.objects[0]->material, 0);
    EXPECT_EQ(loaded.objects[1]->material, 12);
    EXPECT_EQ(loaded.objects[2]->material, 12);
}

TEST_F(DocumentTest, OpeningRecordsTheFileAndNamesTheRoot) {
    // The file holds the name Lost, and opening it must still give the root its fixed name.
    doc.groups[0]->name = "Lost";
    TempFolder dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("root.kov")));
    CKovDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("root.kov")));
    EXPECT_EQ(loaded.groups[0]->name, "WORLD");
    EXPECT_EQ(host.profile["Persist/LastOpenFile"], dir.File("root.kov"));
    // Setting that name on opening does not count as an edit.
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(services.socketStarts, 2);  // the new document and the opened one
}

// ---------------------------------------------------------------- damaged files

TEST_F(DocumentTest, EveryTruncationFailsCleanly) {
    // One group, one box and one link, so that every kind of list in the tail has something to be
    // cut in the middle.
    const int g = AddGroup(doc, 0);
    AddBox(doc, g, Vector(1, 2, 3));
    auto link = std::make_unique<Link>();
    link->group = static_cast<std::uint16_t>(g);
    doc.robot.links.push_back(std::move(link));
    const ByteVector whole = SaveToBytes(doc);
    // Runs from the empty file to one byte short of the whole. Each of these lengths must throw,
    // so no part at the end of the file is optional.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        CKovDoc loaded;
        EXPECT_THROW(LoadFromBytes(loaded, Prefix(whole, n)), ArchiveError) << "truncated to " << n << " bytes";
    }

    TempFolder dir;
    // The same damage through OnOpenDocument: it returns false, and its message names both the
    // file and the reason.
    Archive::WriteFileAtomically(dir.File("short.kov"), Prefix(whole, whole.size() / 2));
    CKovDoc loaded;
    EXPECT_FALSE(loaded.OnOpenDocument(dir.File("short.kov")));
    EXPECT_NE(host.LastBoxText().find(dir.File("short.kov")), std::string::npos) << host.LastBoxText();
    EXPECT_NE(host.LastBoxText().find("ends early"), std::string::npos) << host.LastBoxText();
    // A failed load leaves no half of a model behind; even the root group is gone.
    EXPECT_TRUE(loaded.groups.empty());
    EXPECT_TRUE(loaded.objects.empty());
    EXPECT_TRUE(loaded.materials.empty());
    EXPECT_EQ(loaded.robot.LinkCount(), 0);
    // A file that failed to open is not remembered. The test uses count because operator[] would
    // create the entry it looks for.
    EXPECT_FALSE(host.profile.count("Persist/LastOpenFile"));
}

TEST_F(DocumentTest, MalformedRecordsFailCleanly) {
    const ByteVector fresh = SaveToBytes(doc);
    // The class name "Material" starts at offset 11, the schema word at 7.
    auto patched = [&](std::size_t offset, std::uint8_t value) {
        // Works on a copy, so each case damages one byte of an otherwise good file.
        ByteVector b = fresh;
        b[offset] = value;
        return b;
    };
    // Makes a file of schema 1, where the device list comes right after the schema byte. The
    // caller writes that list, and the tail behind it is good, so the fault is met in the first
    // item read.
    auto leading = [](const std::function<void(Archive&)>& devices) {
        Archive ar;
        ar.WriteByte(1);
        devices(ar);
        std::vector<std::unique_ptr<Blob>> objects;
        WriteTail(ar, objects);
        return ar.Bytes();
    };
    struct Case {
        const char* what;
        ByteVector bytes;
        const char* message;
    };
    // Each case expects a word from the message of its own error, so a file that fails for another
    // reason does not pass. Offset 17 is the seventh letter of the class name, which turns it into
    // \"Materiel\" with its length still right.
    const Case cases[] = {
        {"unknown class", patched(17, 'e'), "unknown"},
        {"schema mismatch", patched(7, 1), "schema"},
        {"wrong class", leading([](Archive& ar) {
             // The record itself is well formed, but a material has no place in a list of devices.
             Material material;
             ar.WriteCount(1);
             ar.WriteObject(&material);
         }),
         "class"},
        {"null element", leading([](Archive& ar) {
             // The word 0 stands for a null object, which these lists do not accept.
             ar.WriteCount(1);
             ar.WriteWord(0x0000);
         }),
         "missing"},
        {"back-reference", leading([](Archive& ar) {
             // Classes and objects share one numbering: the device's class is 1 and the device
             // itself is 2. The word 2 therefore names the first device again, and a list that
             // owns its elements cannot hold one twice.
             PeripheralActuator device;
             ar.WriteCount(2);
             ar.WriteObject(&device);
             ar.WriteWord(0x0002);
         }),
         "refers back"},
        {"class number never read", leading([](Archive& ar) {
             // Asks for class number 5 before any class has been read.
             ar.WriteCount(1);
             ar.WriteWord(0x8005);
         }),
         "not a class read before"},
        {"huge list count", leading([](Archive& ar) {
             // 0xFFFF in place of a count says that a count of 32 bits follows, here far more than
             // the file can hold.
             ar.WriteWord(0xFFFF);
             ar.WriteDWord(0xFFFFFFFF);
         }),
         "exceeds"},
        {"huge word array", leading([](Archive& ar) {
             // The record is written field by field, because WriteObject would store the true
             // length of the array. Everything is right up to the device's name; only the count of
             // its group list is too large.
             PeripheralActuator device;
             ar.WriteCount(1);
             ar.WriteWord(0xFFFF);
             ar.WriteWord(0);
             ar.WriteWord(static_cast<std::uint16_t>(device.GetRuntimeClass().name.size()));
             ar.WriteBytes(device.GetRuntimeClass().name.data(), device.GetRuntimeClass().name.size());
             ar.WriteByte(0);
             ar.WriteFloat(0);
             ar.WriteString("Huge");
             ar.WriteWord(0xFFFF);
             ar.WriteDWord(0x7FFFFFFF);
         }),
         "exceeds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKovDoc loaded;
        // Caught by hand, since the text of the error is checked as well as its type.
        try {
            LoadFromBytes(loaded, c.bytes);
            ADD_FAILURE() << "loaded without an error";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(DocumentTest, ReferencesOutOfRangeAreRepairedOnLoading) {
    // This gives groups 0 to 2 and objects 0 to 2: the frames of the two groups, then the box.
    // Anything above 2, such as 55, 77 or 99, names nothing.
    const int g1 = AddGroup(doc, 0);
    const int g2 = AddGroup(doc, g1);
    const int box = AddBox(doc, g1, Vector(0, 0, 0));
    auto link = std::make_unique<Link>();
    link->group = 99;
    doc.robot.links.push_back(std::move(link));
    doc.robot.baseGroup = 99;
    doc.robot.toolGroup = static_cast<std::uint16_t>(g2);
    doc.objects[static_cast<std::size_t>(box)]->parentGroup = 99;
    doc.objects[static_cast<std::size_t>(box)]->material = 99;
    // 11 is the last of the twelve materials, so this one is in range and must be kept.
    doc.objects[0]->material = 11;
    doc.groups[static_cast<std::size_t>(g2)]->parent = 99;
    doc.groups[static_cast<std::size_t>(g1)]->members.push_back(77);
    doc.groups[static_cast<std::size_t>(g1)]->children.push_back(55);
    auto device = std::make_unique<PeripheralActuator>();
    // Only the bad entry in the middle should go, with the order of the others unchanged.
    device->groups = {static_cast<std::uint16_t>(g1), 99, static_cast<std::uint16_t>(g2)};
    doc.peripherals.push_back(std::move(device));
    auto addDimension = [&](std::uint16_t a, std::uint16_t b) {
        auto d = std::make_unique<Dimension>();
        d->objectA = a;
        d->objectB = b;
        doc.dimensions.push_back(std::move(d));
    };
    // For dimensions, linkages and pairs the first one added has a bad end and the second is good.
    // One bad end is enough to drop the whole entry.
    addDimension(0, 99);
    addDimension(1, 2);
    auto addLinkage = [&](std::uint16_t a, std::uint16_t b) {
        auto l = std::make_unique<Linkage>();
        l->groupA = a;
        l->groupB = b;
        doc.linkages.push_back(std::move(l));
    };
    addLinkage(1, 99);
    addLinkage(0, 2);
    auto addPair = [&](std::uint16_t a, std::uint16_t b) {
        auto p = std::make_unique<Interference>();
        p->groupA = a;
        p->groupB = b;
        doc.interferences.push_back(std::move(p));
    };
    addPair(2, 99);
    addPair(1, 2);

    CKovDoc loaded;
    LoadFromBytes(loaded, SaveToBytes(doc));
    // A single reference that names nothing falls back to 0, which is the root group or the first
    // material.
    EXPECT_EQ(loaded.objects[static_cast<std::size_t>(box)]->parentGroup, 0);
    EXPECT_EQ(loaded.objects[static_cast<std::size_t>(box)]->material, 0);
    EXPECT_EQ(loaded.objects[0]->material, 11);
    EXPECT_EQ(loaded.groups[static_cast<std::size_t>(g2)]->parent, 0);
    // The list was 0, 2 and 77, and only 77 is taken out.
    EXPECT_EQ(loaded.groups[static_cast<std::size_t>(g1)]->members, (std::vector<std::uint16_t>{0, 2}));
    EXPECT_EQ(loaded.groups[static_cast<std::size_t>(g1)]->children, (std::vector<std::uint16_t>{2}));
    EXPECT_EQ(loaded.groups[0]->members, (std::vector<std::uint16_t>{2}));  // rebuilt from the objects
    EXPECT_EQ(loaded.robot.links[0]->group, 0);
    EXPECT_EQ(loaded.robot.baseGroup, 0);
    // Group 2 exists, so the tool group stays while the base group beside it is reset.
    EXPECT_EQ(loaded.robot.toolGroup, g2);
    EXPECT_EQ(loaded.peripherals[0]->groups, (std::vector<std::uint16_t>{1, 2}));
    ASSERT_EQ(loaded.dimensions.size(), 1u);
    // The entry left is the second one, so it is the bad one that was dropped.
    EXPECT_EQ(loaded.dimensions[0]->objectA, 1);
    ASSERT_EQ(loaded.linkages.size(), 1u);
    EXPECT_EQ(loaded.linkages[0]->groupA, 0);
    ASSERT_EQ(loaded.interferences.size(), 1u);
    EXPECT_EQ(loaded.interferences[0]->groupA, 1);
    // The repaired model runs through the pipeline.
    loaded.UpdateRobot();
    loaded.Redraw();
}

TEST_F(DocumentTest, FileWithoutGroupsGetsItsRootBeforeAnythingReadsIt) {
    AddBox(doc, 0, Vector(1, 1, 1));
    // With no group in the file, the box's parent 0 has nothing to refer to until the root has
    // been made.
    doc.groups.clear();
    TempFolder dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("nogroup.kov")));
    CKovDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("nogroup.kov")));
    ASSERT_EQ(loaded.groups.size(), 1u);
    EXPECT_EQ(loaded.groups[0]->name, "WORLD");
    // Vertex 7 is the corner that was given to AddBox; it can be placed only through the root's
    // transform.
    ExpectNear(WorldVertex(loaded, 0, 7), Vector(1, 1, 1));
}

TEST_F(DocumentTest, MeshFacetsAndEdgesNamingMissingVerticesAreDropped) {
    // A mesh that stores its facets and edges is needed here, since this is how bad indices can
    // get into a file.
    auto mesh = std::make_unique<StoredMeshShape>();
    for (const Vector& p : {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)}) mesh->AddVertex(p);
    mesh->AppendFacet({0, 1, 2});
    // The mesh has vertices 0 to 3, so 9 names none. The edges with 7 and 12 below fail in the
    // same way, one at each end.
    mesh->AppendFacet({0, 2, 9});
    mesh->AppendFacet({0, 2, 3});
    mesh->AddEdge(0, 1);
    mesh->AddEdge(3, 7);
    mesh->AddEdge(12, 0);
    mesh->AddEdge(2, 3);
    doc.objects.push_back(std::move(mesh));

    CKovDoc loaded;
    LoadFromBytes(loaded, SaveToBytes(doc));
    const Blob& repaired = *loaded.objects[0];
    EXPECT_EQ(repaired.facets, (std::vector<std::vector<std::uint16_t>>{{0, 1, 2}, {0, 2, 3}}));
    // An edge packs its two vertices into one number, the second in the high word: 2 and 3 give
    // 0x00030002.
    EXPECT_EQ(repaired.edges, (std::vector<std::uint32_t>{0x00010000u, 0x00030002u}));
    loaded.UpdateRobot();
    // The reference still points into the loaded document, so it sees the update: one normal for
    // each facet that was kept.
    EXPECT_EQ(repaired.facetNormals.size(), 2u);
}

