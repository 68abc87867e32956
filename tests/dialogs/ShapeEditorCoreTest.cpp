// The shape editors without a window: every catalogue class has its table,
// the fields are checked and applied to the editor's own document, the
// spins keep their floors, and counts a mesh cannot hold are refused.
#include "dialogs/ShapeEditorCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/BoxHole.h"
#include "shapes/Cylinder.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/TapBox.h"

namespace {

class ShapeEditorCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(docA.OnNewDocument());
        ASSERT_TRUE(docB.OnNewDocument());
        docA.SetModifiedFlag(false);
        docB.SetModifiedFlag(false);
    }

    // Appends a new shape of the class, built, to doc; the editor on it.
    ShapeEditorCore& Edit(CKovDoc& doc, const char* className) {
        const ShapeCatalogueEntry* entry = FindShapeEntry(className);
        doc.objects.push_back(entry->create());
        doc.objects.back()->Regenerate();
        editors.push_back(std::make_unique<ShapeEditorCore>(*FindShapeEditor(className), &doc));
        editors.back()->LoadFromShape(*doc.objects.back());
        return *editors.back();
    }
    static std::vector<std::string> Texts(const ShapeEditorCore& e) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < e.values.size(); ++i) texts.push_back(e.FieldText(i));
        return texts;
    }

    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    CKovDoc docA, docB;
    std::vector<std::unique_ptr<ShapeEditorCore>> editors;
};

TEST_F(ShapeEditorCoreTest, EveryCatalogueClassHasATableThatReadsAndWritesItsShape) {
    for (const ShapeCatalogueEntry& entry : ShapeCatalogue()) {
        SCOPED_TRACE(entry.ClassName());
        const ShapeEditorDescriptor* d = FindShapeEditor(entry.ClassName());
        ASSERT_NE(d, nullptr);
        ShapeEditorCore& e = Edit(docA, d->className);
        EXPECT_EQ(e.Caption(), entry.editCaption);
        EXPECT_EQ(e.TransformTitle(), entry.transformTitle);
        EXPECT_EQ(e.values.size(), d->fields.size());
        // Each field reaches its own parameter: a changed value comes back.
        for (std::size_t i = 0; i < d->fields.size(); ++i) {
            SCOPED_TRACE(d->fields[i].label);
            Blob& shape = *e.Shape();
            const double before = d->fields[i].get(shape);
            d->fields[i].set(shape, before + 3);
            EXPECT_EQ(d->fields[i].get(shape), before + 3);
            for (std::size_t j = 0; j < d->fields.size(); ++j) {
                if (j != i) {
                    EXPECT_EQ(d->fields[j].get(shape), e.values[j]) << d->fields[j].label;
                }
            }
            d->fields[i].set(shape, before);
        }
        // Update with the texts shown applies them unchanged.
        EXPECT_EQ(e.OnUpdate(Texts(e)), -1);
        EXPECT_TRUE(docA.IsModified());
        docA.SetModifiedFlag(false);
    }
    EXPECT_EQ(ShapeEditors().size(), ShapeCatalogue().size());
}

TEST_F(ShapeEditorCoreTest, UpdateChangesTheEditorsOwnDocumentOnly) {
    ShapeEditorCore& e = Edit(docA, "Cylinder");
    auto& cylinder = static_cast<Cylinder&>(*e.Shape());
    std::vector<std::string> texts = Texts(e);
    texts[0] = "4";
    texts[2] = "12";
    EXPECT_EQ(e.OnUpdate(texts), -1);
    EXPECT_EQ(cylinder.diameter, 4);
    EXPECT_EQ(cylinder.facetCount, 12);
    EXPECT_EQ(cylinder.vertices.size(), 24u);
    EXPECT_TRUE(docA.IsModified());
    EXPECT_FALSE(docB.IsModified());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ShapeEditorCoreTest, AFieldThatFailsIsRefusedWithThePrompt) {
    struct Case {
        const char* className;
        std::size_t field;
        const char* text;
        const char* prompt;
    };
    const Case cases[] = {
        {"Cylinder", 2, "2", "Please enter an integer between 3 and 1000."},
        {"Cylinder", 2, "-1", "Please enter an integer between 3 and 1000."},
        {"Box", 1, "wide", "Please enter a number."},
        {"Box", 0, "", "Please enter a number."},
        {"BoxHole", 3, "400", "Please enter a number between 5 and 360."},
        {"Ball", 1, "2.5", "Please enter an integer."},
        {"RoundPlate", 4, "2", "Please enter an integer between 3 and 10000."},
        {"Rotation", 0, "400", "Please enter a number between 0 and 360."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.text);
        host.boxes.clear();
        ShapeEditorCore& e = Edit(docA, c.className);
        docA.SetModifiedFlag(false);
        const std::vector<double> before = e.values;
        std::vector<std::string> texts = Texts(e);
        texts[c.field] = c.text;
        EXPECT_EQ(e.OnUpdate(texts), static_cast<int>(c.field));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.prompt);
        EXPECT_FALSE(docA.IsModified());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(e.Descriptor().fields[i].get(*e.Shape()), before[i]);
    }
}

TEST_F(ShapeEditorCoreTest, SpinsStepByTheDocumentsIncrementsAndKeepTheirFloors) {
    docA.preferences.positionIncrement = 0.5f;
    struct Case {
        const char* className;
        std::size_t field;
        int delta;
        double start;
        double shown;  // the field afterwards
        double held;   // the shape's parameter afterwards
    };
    const Case cases[] = {
        {"Cylinder", 0, -1, 10, 10.5, 10.5},  // up: one position increment more
        {"Cylinder", 1, +1, 0.25, -0.25, -0.25},  // lengths have no floor
        {"Cylinder", 2, +1, 3, 3, 3},         // at its floor
        {"Cylinder", 2, +1, 4, 3, 3},
        {"Cylinder", 2, -1, 3, 5, 5},         // up by the facet increment
        {"BoxHole", 3, -1, 90, 100, 100},     // the rotation increment
        {"ArchedBox", 2, +1, 3, 2, 2},        // its floor is 2
        {"Ball", 1, +1, 3, 1, 3},             // no floor: the shape raises it
        {"Rotation", 1, +1, 1, 0, 0},         // an unsigned count stays at 0 (no outline: not rebuilt)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.field));
        ShapeEditorCore& e = Edit(docA, c.className);
        e.values[c.field] = c.start;
        EXPECT_TRUE(e.OnSpin(c.field, c.delta));
        EXPECT_EQ(e.values[c.field], c.shown);
        EXPECT_FLOAT_EQ(static_cast<float>(e.Descriptor().fields[c.field].get(*e.Shape())), static_cast<float>(c.held));
    }
    // The direction of an extrusion has no spin.
    EXPECT_FALSE(Edit(docA, "Extrusion").OnSpin(0, -1));
}

TEST_F(ShapeEditorCoreTest, CountsAreClampedAndAMeshPastTheLimitKeepsTheOldOne) {
    ShapeEditorCore& e = Edit(docA, "BoxHole");
    auto& hole = static_cast<BoxHole&>(*e.Shape());
    e.values[4] = -5;  // counts as below the floor, never as a large count
    EXPECT_TRUE(e.ApplyToShape());
    EXPECT_EQ(hole.facetCount, 3);

    e.LoadFromShape(hole);
    const std::size_t vertices = hole.vertices.size();
    e.values[4] = 70000;  // clamped to 65535, which needs too many rings
    e.values[0] = 4;
    host.statusTexts.clear();
    EXPECT_FALSE(e.Apply());
    EXPECT_EQ(hole.facetCount, 3);
    EXPECT_EQ(hole.boxWidth, 10);
    EXPECT_EQ(hole.vertices.size(), vertices);
    EXPECT_EQ(host.statusTexts, std::vector<std::string>{ShapeEditorCore::kKeptOldMeshText});
    EXPECT_FALSE(docA.IsModified());
}

TEST_F(ShapeEditorCoreTest, MaterialPoseAndTheTaperedBoxesBackFace) {
    ShapeEditorCore& e = Edit(docA, "TapBox");
    auto& box = static_cast<TapBox&>(*e.Shape());
    box.backFace.z = 5;
    e.LoadFromShape(box);
    EXPECT_TRUE(e.Apply());
    EXPECT_EQ(box.backFace.z, 0);

    e.SetMaterial(2);
    EXPECT_EQ(box.material, 2);
    e.SetMaterial(static_cast<int>(docA.materials.size()));  // names no material of the list
    EXPECT_EQ(box.material, 2);

    e.ApplyPose(Vector(1, 2, 3), Vector(0, 0, 90));
    EXPECT_EQ(box.position.y, 2);
    EXPECT_EQ(box.orientation.z, 90);
    // Placed: the corner at the origin of the shape moved to the position.
    EXPECT_NEAR(box.vertices[7].position.x, 1, 1e-5);

    // Once the window has let go nothing reaches the shape.
    e.ForgetShape();
    EXPECT_FALSE(e.Apply());
    EXPECT_FALSE(e.OnSpin(0, -1));
}

}  // namespace
