// A model holding one of every shape of the catalogue saves, opens and saves
// again to the same bytes, and gives back each shape's mesh.
#include "DocumentFixture.h"

#include "shapes/ShapeCatalogue.h"

TEST_F(DocumentTest, EveryShapeOfTheCatalogueSurvivesTheModelFile) {
    BuildRichModel(doc);
    // Shapes that BuildRichModel added sit below this index, so the loop at the end compares only
    // the catalogue's shapes.
    const std::size_t first = doc.objects.size();
    float x = 0;
    for (const ShapeCatalogueEntry& row : ShapeCatalogue()) {
        std::unique_ptr<Blob> shape = row.create();
        // Steps of 25 along x give each shape its own position, so stored positions differ from
        // one shape to the next.
        shape->position = Vector(x, 40, 0);
        x += 25;
        shape->material = 1;
        shape->Regenerate();
        doc.objects.push_back(std::move(shape));
    }
    doc.UpdateRobot();
    TempFolder dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("first.kov")));
    CKovDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(dir.File("first.kov")));
    ASSERT_TRUE(loaded.OnSaveDocument(dir.File("second.kov")));
    // Equal bytes show that the loader kept what the first save wrote. The counts below then check
    // the mesh held in memory.
    EXPECT_EQ(platform::Archive::ReadFile(dir.File("second.kov")), platform::Archive::ReadFile(dir.File("first.kov")));

    ASSERT_EQ(loaded.objects.size(), doc.objects.size());
    for (std::size_t k = first; k < doc.objects.size(); ++k) {
        const Blob& a = *doc.objects[k];
        const Blob& b = *loaded.objects[k];
        SCOPED_TRACE(a.GetRuntimeClass().name);
        // Compares addresses, not names: both objects must return the very same class record.
        EXPECT_EQ(&b.GetRuntimeClass(), &a.GetRuntimeClass());
        EXPECT_EQ(b.vertices.size(), a.vertices.size());
        EXPECT_EQ(b.facets.size(), a.facets.size());
        EXPECT_EQ(b.edges.size(), a.edges.size());
    }
    EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();
}
