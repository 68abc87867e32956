// The material inventory and the two pages that edit the document's
// lights and materials in place.
#include "dialogs/MaterialInventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/LightPageCore.h"
#include "dialogs/MaterialPageCore.h"
#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/Box.h"

namespace {

// Holds a document whose materials and object assignments a test chooses with Build. Objects refer
// to materials by index, so a deletion has to renumber them; ObjectMaterials and Names show both
// sides of that.
class Inventory : public ::testing::Test {
protected:
    // Five materials "M0".."M4" and one object per given material index.
    void Build(const std::vector<int>& objectMaterials) {
        doc.materials.clear();
        for (int i = 0; i < 5; ++i) {
            auto m = std::make_unique<Material>();
            m->name = "M" + std::to_string(i);
            // Colour and shininess differ from one material to the next, so a copy can be traced
            // to its source: M3 has colour 0x40 and shininess 30.
            m->colour = 0x000010u * std::uint32_t(i + 1);
            m->shininess = std::uint8_t(10 * i);
            doc.materials.push_back(std::move(m));
        }
        doc.objects.clear();
        for (int index : objectMaterials) {
            auto box = std::make_unique<Box>();
            box->material = std::uint16_t(index);
            doc.objects.push_back(std::move(box));
        }
    }
    std::vector<int> ObjectMaterials() const {
        std::vector<int> out;
        for (const auto& o : doc.objects) out.push_back(o->material);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& m : doc.materials) out.push_back(m->name);
        return out;
    }
    // The material page showing material `index` with its fields as shown.
    MaterialPageCore Page(int index) {
        MaterialPageCore page;
        page.document = &doc;
        page.LoadMaterial(index);
        return page;
    }
    static std::vector<std::string> Texts(MaterialPageCore& page) { return ShowFields(page.Fields()); }

    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    CKovDoc doc;
};

TEST_F(Inventory, DeletingAnUnusedMaterialRenumbersTheLaterOnes) {
    Build({0, 1, 3, 4, 3});
    MaterialPageCore page = Page(2);
    // The answer has to be in place before OnDelete, which asks its question and reads the reply
    // within the call.
    host.answers = {platform::Answer::Yes};
    EXPECT_TRUE(page.OnDelete(page.name, Texts(page)));
    EXPECT_EQ(host.LastBoxText(), "Delete material 2, 'M2'.\nAre you sure?");
    EXPECT_EQ(Names(), (std::vector<std::string>{"M0", "M1", "M3", "M4"}));
    // Objects on material 3 or 4 move down by one and those on 0 and 1 stay: 0, 1, 3, 4, 3 becomes
    // 0, 1, 2, 3, 2. Without this they would point at the wrong material or past the end.
    EXPECT_EQ(ObjectMaterials(), (std::vector<int>{0, 1, 2, 3, 2}));
    // The index stays at 2, which now names the former M3, so the page has to load its fields
    // again.
    EXPECT_EQ(page.materialIndex, 2);
    EXPECT_EQ(page.name, "M3");

    // The last entry deleted: the page shows the new last one.
    MaterialPageCore last = Page(3);
    // One object still uses this material, now index 3, and would block the deletion.
    doc.objects.clear();
    host.answers = {platform::Answer::Yes};
    EXPECT_TRUE(last.OnDelete(last.name, Texts(last)));
    // Index 3 no longer exists among the three materials left, so the page steps back to 2.
    EXPECT_EQ(last.materialIndex, 2);
}

TEST_F(Inventory, DeletionIsRefusedForAMaterialInUseTheLastMaterialAndOnNo) {
    Build({2, 2, 0});
    EXPECT_EQ(MaterialInventory::UsageCount(doc, 2), 2);
    MaterialPageCore page = Page(2);
    // Two of the three objects use material 2. The refusal comes with the count in its text, and
    // the list keeps its five entries.
    EXPECT_FALSE(page.OnDelete(page.name, Texts(page)));
    EXPECT_EQ(host.LastBoxText(),
              "This material is currently being used by 2 objects.\nPlease reassign this material before removing.");
    EXPECT_EQ(doc.materials.size(), 5u);

    host.answers = {platform::Answer::No};
    // No object uses material 4, so this deletion gets as far as the question and is stopped by
    // the answer alone.
    MaterialPageCore unused = Page(4);
    EXPECT_FALSE(unused.OnDelete(unused.name, Texts(unused)));
    EXPECT_EQ(doc.materials.size(), 5u);

    // With no objects left, use cannot be the reason for the refusal; what remains to be tested is
    // that a document keeps at least one material.
    doc.objects.clear();
    doc.materials.resize(1);
    EXPECT_EQ(MaterialInventory::CheckDelete(doc, 0), MaterialInventory::DeleteCheck::LastMaterial);
    MaterialPageCore only = Page(0);
    EXPECT_FALSE(only.OnDelete(only.name, Texts(only)));
    EXPECT_EQ(host.LastBoxText(), MaterialPageCore::kLastMaterialText);
    EXPECT_EQ(doc.materials.size(), 1u);
    // Delete makes its own checks and does not rely on the page: index 0 is the last material, and
    // index 7 is outside the list.
    EXPECT_FALSE(MaterialInventory::Delete(doc, 0));
    EXPECT_FALSE(MaterialInventory::Delete(doc, 7));
}

TEST_F(Inventory, ReassignMovesEveryObjectOfTheShownMaterial) {
    Build({1, 3, 1, 0});
    MaterialPageCore page = Page(1);
    host.answers = {platform::Answer::Yes};
    EXPECT_TRUE(page.ReassignTo(3));
    EXPECT_EQ(host.LastBoxText(), "Reassign all objects currently using material 1, 'M1'\nto material 3");
    // Both objects on material 1 move to 3. The one already on 3 and the one on 0 are left alone.
    EXPECT_EQ(ObjectMaterials(), (std::vector<int>{3, 3, 3, 0}));

    EXPECT_FALSE(page.ReassignTo(1));
    EXPECT_EQ(host.LastBoxText(), "No need to reassign a material to itself!\nNo action taken.");
    host.answers = {platform::Answer::No};
    EXPECT_FALSE(Page(0).ReassignTo(4));
    EXPECT_EQ(ObjectMaterials(), (std::vector<int>{3, 3, 3, 0}));
    // A target outside the list gives 0, so no object can be sent to a material that does not
    // exist.
    EXPECT_EQ(MaterialInventory::Reassign(doc, 0, 9), 0);
}

TEST_F(Inventory, AddNewMaterialCopiesTheShownOneButKeepsTheDefaultShininess) {
    Build({});
    MaterialPageCore page = Page(3);
    std::vector<std::string> texts = Texts(page);
    // The alpha is typed but not yet stored. Finding 17 in the new material shows that OnAdd
    // stores the page first and copies afterwards.
    texts[std::size_t(FindField(page.Fields(), "Specular Alpha Value"))] = "17";
    EXPECT_TRUE(page.OnAdd("Copper", texts));
    ASSERT_EQ(doc.materials.size(), 6u);
    const Material& shown = *doc.materials[3];
    const Material& added = *doc.materials[5];
    EXPECT_EQ(shown.name, "Copper");  // stored before the copy
    EXPECT_EQ(added.name, MaterialInventory::kNewMaterialName);
    EXPECT_EQ(added.colour, shown.colour);
    EXPECT_EQ(added.specularAlpha, 17);
    EXPECT_EQ(shown.shininess, 30);
    // Shininess is the exception to the copy: the shown material has 30, the new one gets 50.
    EXPECT_EQ(added.shininess, 50);
    EXPECT_EQ(page.materialIndex, 5);
    EXPECT_EQ(page.name, "New Material");
}

TEST_F(Inventory, AFieldThatDoesNotReadStopsEveryActionOfTheMaterialPage) {
    Build({});
    MaterialPageCore page = Page(1);
    std::vector<std::string> texts = Texts(page);
    // 200 is a number but lies above the limit of 128. The other texts are valid, so this field
    // alone has to stop the three actions.
    texts[std::size_t(FindField(page.Fields(), "Shininess"))] = "200";
    EXPECT_FALSE(page.ChooseMaterial(2, "Renamed", texts));
    EXPECT_EQ(host.LastBoxText(), "Please enter an integer between 0 and 128.");
    EXPECT_EQ(page.materialIndex, 1);
    // The new name was acceptable, yet it is not stored either: the fields are checked before
    // anything is written.
    EXPECT_EQ(doc.materials[1]->name, "M1");
    EXPECT_FALSE(page.OnAdd("x", texts));
    EXPECT_FALSE(page.OnDelete("x", texts));
    EXPECT_EQ(doc.materials.size(), 5u);
}

TEST(LightPage, ChoosingAnotherLightStoresTheOneShownAndASourceColourWaitsForTheStore) {
    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    CKovDoc doc;
    LightPageCore page;
    page.document = &doc;
    page.LoadLight();
    // ShowFields gives the texts in the order of Fields, so FindField's index can be used in both.
    std::vector<std::string> texts = ShowFields(page.Fields());
    texts[std::size_t(FindField(page.Fields(), "Position X"))] = "12.5";
    ASSERT_TRUE(page.ChooseLight(3, texts));
    EXPECT_FLOAT_EQ(doc.lights[0].position.x, 12.5f);
    EXPECT_EQ(page.lightIndex, 3);
    // The texts are taken afresh because the page now shows light 3; passing the old ones would
    // write light 0's values into it.
    ASSERT_TRUE(page.ChooseLight(0, ShowFields(page.Fields())));
    EXPECT_FLOAT_EQ(page.position[0], 12.5f);

    // A colour chosen with "Source" is only in the field until the next store.
    const std::uint32_t before = doc.lights[0].diffuse;
    page.diffuse = 0x00123456;
    EXPECT_EQ(doc.lights[0].diffuse, before);
    texts = ShowFields(page.Fields());
    // 256 is one more than a byte can hold, so the store fails and the page stays on light 0.
    texts[std::size_t(FindField(page.Fields(), "Diffuse Alpha Value"))] = "256";
    EXPECT_FALSE(page.ChooseLight(1, texts));
    EXPECT_EQ(page.lightIndex, 0);
    EXPECT_EQ(doc.lights[0].diffuse, before);
    // The refused change of light left the chosen colour on the page. Storing with readable texts
    // now brings it into the document.
    EXPECT_TRUE(page.StoreLight(ShowFields(page.Fields())));
    EXPECT_EQ(doc.lights[0].diffuse, 0x00123456u);
}

}  // namespace
