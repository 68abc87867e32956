/*
 * Checks the box, cylinder, frame and rounded plate through the operations they share as a Blob:
 * description text, scaling, facet scaling, reproduction, edit dialogs and the catalogue. Several
 * tests are tables whose rows make a fresh shape, apply one operation and compare fields and mesh
 * sizes. Parameters and the built mesh are separate state, so many checks read the vertices to
 * tell whether an operation also rebuilt them. Edit dialog openers are registered per class,
 * outside the shape, and have to be taken out again after use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/ShapeChecks.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"

namespace {

using shapecheck::DescriptionOf;

TEST(ShapeDescription, Text) {
    // The values follow from the assignments in the loop. The colour 0x00102030 prints as 48 32 16
    // because red is the lowest byte: 0x30 is 48, 0x20 is 32 and 0x10 is 16.
    const std::string blob =
        "----Blob::         ParentGroup = 4\n"
        "      48 32 16  RGB Color\n"
        "      Primitive Pos,Rot \n"
        "   Vector::   1.000000   -2.500000   3.000000\n"
        "   Vector::   10.000000   20.000000   30.000000\n";
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        std::string own;
    };
    const Case cases[] = {
        {"frame", [] { return std::make_unique<Frame>(); }, "Frame::\n   Vector::   8.000000   8.000000   8.000000\n"},
        {"box", [] { return std::make_unique<Box>(); }, "Box::\n   Vector::   7.000000   10.000000   15.000000\n"},
        {"cylinder",
         [] {
             auto c = std::make_unique<Cylinder>();
             c->length = -0.5f;
             return c;
         },
         "Cylinder::   10.000000   -0.500000   8  dia, length, facets\n"},
        {"plate", [] { return std::make_unique<RoundPlate>(); },
         "RoundPlate::  10.000000  15.000000  4.000000  2.000000  4 length, width depth, radius fac1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> shape = c.make();
        shape->parentGroup = 4;
        shape->colour = 0x00102030;
        shape->position = Vector(1, -2.5f, 3);
        shape->orientation = Vector(10, 20, 30);
        EXPECT_EQ(DescriptionOf(*shape), blob + c.own);
    }
}

TEST(ShapeScale, LengthsAndPosition) {
    Box box;
    box.position = Vector(1, 2, 3);
    // Scale multiplies lengths and position and rebuilds the mesh itself; no Regenerate is called
    // here. The default box of 7 x 10 x 15 becomes 14 x 20 x 30.
    box.Scale(2);
    EXPECT_EQ(box.size.x, 14);
    EXPECT_EQ(box.size.y, 20);
    EXPECT_EQ(box.size.z, 30);
    EXPECT_EQ(box.position.z, 6);
    // This corner lies at position.x + size.x, which is 2 + 14.
    EXPECT_EQ(box.vertices[1].position.x, 16);  // rebuilt at the new size and place

    Frame frame;
    frame.Scale(0.5f);
    EXPECT_EQ(frame.axisLengths.y, 4);
    EXPECT_EQ(frame.vertices[2].position.y, 4);

    Cylinder cylinder;
    cylinder.position = Vector(0, 0, -1);
    cylinder.Scale(3);
    EXPECT_EQ(cylinder.diameter, 30);
    EXPECT_EQ(cylinder.length, 60);
    EXPECT_EQ(cylinder.facetCount, 8);
    EXPECT_EQ(cylinder.position.z, -3);
    EXPECT_NEAR(cylinder.vertices[0].position.x, 15, 1e-5f);

    RoundPlate plate;
    // The three sizes double from 10, 15 and 4, while the corner radius keeps its default of 2.
    // The mesh has 8 * (facetCount + 1) vertices, here 8 * 5 = 40.
    plate.Scale(2);
    EXPECT_EQ(plate.size.x, 20);
    EXPECT_EQ(plate.size.y, 30);
    EXPECT_EQ(plate.size.z, 8);
    EXPECT_EQ(plate.cornerRadius, 2);
    EXPECT_EQ(plate.facetCount, 4);
    EXPECT_EQ(plate.vertices.size(), 40u);
}

// ScaleFacets multiplies in single precision, drops the fraction and holds the count between 0 and
// 65535. Below 3 a cylinder keeps the count but has no mesh, while a plate turns 0 into 3 and is
// built with 1 or 2 as they are.
TEST(ShapeScale, FacetCounts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        bool plate;
        std::uint16_t count;
        float factor;
        std::uint16_t result;
        std::size_t vertices;
    };
    // 10 * 0.7f tells the precision apart: 0.7f is just below 0.7, so a double product of
    // 6.9999999 would truncate to 6, while the float product rounds to 7. Negative, NaN and
    // oversized products need a check before the conversion, since converting a float outside the
    // integer's range is undefined. A cylinder of 65535 facets would need 131070 vertices, more
    // than 16-bit indices reach, so its mesh stays empty.
    const Case cases[] = {
        {"cylinder halved", false, 8, 0.5f, 4, 8},
        {"cylinder quartered loses its mesh", false, 8, 0.25f, 2, 0},
        {"the product truncates", false, 5, 0.5f, 2, 0},
        {"in single precision", false, 10, 0.7f, 7, 14},
        {"a negative factor counts as zero", false, 8, -2, 0, 0},
        {"a factor that is not a number counts as zero", false, 8, nan, 0, 0},
        {"a product past 16 bits stops at 65535", false, 8, 1e9f, 65535, 0},
        {"an infinite factor too", false, 8, inf, 65535, 0},
        {"plate halved", true, 4, 0.5f, 2, 24},
        {"plate of 3 halved", true, 3, 0.5f, 1, 16},
        {"plate of 1 stays 1", true, 1, 5, 1, 16},
        {"plate to 0 is rebuilt as 3", true, 4, 0.2f, 3, 32},
        {"plate past 16 bits stops at 65535 and is left empty", true, 4, 1e6f, 65535, 0},
        {"plate doubled", true, 4, 2, 8, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        if (c.plate) {
            RoundPlate p;
            p.facetCount = c.count;
            p.ScaleFacets(c.factor);
            EXPECT_EQ(p.facetCount, c.result);
            EXPECT_EQ(p.vertices.size(), c.vertices);
        } else {
            Cylinder cyl;
            cyl.facetCount = c.count;
            cyl.ScaleFacets(c.factor);
            EXPECT_EQ(cyl.facetCount, c.result);
            EXPECT_EQ(cyl.vertices.size(), c.vertices);
        }
    }
    // Shapes without a facet count keep their mesh as it is.
    Box box;
    // Building at the default size and then changing the size leaves an outdated mesh on purpose:
    // a vertex at 7, not 1, shows that ScaleFacets did not rebuild.
    box.Regenerate();
    box.size = Vector(1, 1, 1);
    box.ScaleFacets(3);
    EXPECT_EQ(box.vertices[1].position.x, 7);
    Frame frame;
    frame.ScaleFacets(0);
    EXPECT_TRUE(frame.vertices.empty());
}

TEST(ShapeReproduce, CopiesParametersAndAttributesButNotTheName) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        std::function<void(const Blob& source, const Blob& copy)> same;
    };
    const Case cases[] = {
        {"frame",
         [] {
             auto f = std::make_unique<Frame>();
             f->axisLengths = Vector(1, 2, 3);
             return f;
         },
         [](const Blob& a, const Blob& b) {
             EXPECT_EQ(dynamic_cast<const Frame&>(b).axisLengths.z, dynamic_cast<const Frame&>(a).axisLengths.z);
         }},
        {"box",
         [] {
             auto x = std::make_unique<Box>();
             x->size = Vector(4, 5, 6);
             return x;
         },
         [](const Blob& a, const Blob& b) {
             EXPECT_EQ(dynamic_cast<const Box&>(b).size.y, dynamic_cast<const Box&>(a).size.y);
         }},
        {"cylinder",
         [] {
             auto c = std::make_unique<Cylinder>();
             c->diameter = 2;
             c->length = 9;
             c->facetCount = 12;
             return c;
         },
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const Cylinder&>(a);
             const auto& y = dynamic_cast<const Cylinder&>(b);
             EXPECT_EQ(y.diameter, x.diameter);
             EXPECT_EQ(y.length, x.length);
             EXPECT_EQ(y.facetCount, x.facetCount);
         }},
        {"plate",
         [] {
             auto p = std::make_unique<RoundPlate>();
             p->size = Vector(8, 9, 1);
             p->cornerRadius = 0.5f;
             p->facetCount = 6;
             return p;
         },
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const RoundPlate&>(a);
             const auto& y = dynamic_cast<const RoundPlate&>(b);
             EXPECT_EQ(y.size.x, x.size.x);
             EXPECT_EQ(y.cornerRadius, x.cornerRadius);
             EXPECT_EQ(y.facetCount, x.facetCount);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> source = c.make();
        source->name = "Original";
        source->colour = 0x00ABCDEF;
        source->material = 3;
        source->parentGroup = 2;
        source->position = Vector(5, 6, 7);
        source->orientation = Vector(0, 90, 0);
        source->flags = 0x10;
        // The test never calls Regenerate on the copy, so matching vertices below mean that
        // Reproduce built it.
        source->Regenerate();

        std::vector<std::unique_ptr<Blob>> objects;
        // With one object already in the list, the returned 1 can only be the copy's index, not
        // the new length.
        objects.push_back(std::make_unique<Box>());
        EXPECT_EQ(source->Reproduce(objects), 1);
        ASSERT_EQ(objects.size(), 2u);
        const Blob& copy = *objects[1];
        EXPECT_EQ(&copy.GetRuntimeClass(), &source->GetRuntimeClass());
        c.same(*source, copy);
        EXPECT_EQ(copy.name, "");
        EXPECT_EQ(copy.colour, 0x00ABCDEFu);
        EXPECT_EQ(copy.material, 3);
        EXPECT_EQ(copy.parentGroup, 2);
        EXPECT_EQ(copy.position.x, 5);
        EXPECT_EQ(copy.orientation.y, 90);
        EXPECT_TRUE(copy.flags & Blob::kChanged);
        EXPECT_TRUE(copy.flags & Blob::kVisible);
        // The copy is built and placed like its source.
        ASSERT_EQ(copy.vertices.size(), source->vertices.size());
        for (std::size_t k = 0; k < copy.vertices.size(); ++k)
            EXPECT_EQ(copy.vertices[k].position.z, source->vertices[k].position.z);
        EXPECT_EQ(copy.facets, source->facets);
    }
}

// A stand-in for the user interface's window.
class FakeDialog : public Blob::EditDialog {
public:
    int activations = 0;
    Blob* shape = nullptr;
    void Activate() override { ++activations; }
    void DestroyWindow() override {
        // The shape's pointer is cleared first, because no member may be read after delete this. A
        // fake therefore has to come from new, and nothing else may delete it.
        if (shape) shape->editDialog = nullptr;
        delete this;
    }
};

TEST(ShapeEditDialog, OpensOnceThenActivates) {
    for (const ShapeCatalogueEntry& row : ShapeCatalogue()) {
        SCOPED_TRACE(row.ClassName());
        std::unique_ptr<Blob> shape = row.create();
        shape->OpenEditDialog();  // no opener: nothing happens
        EXPECT_EQ(shape->editDialog, nullptr);

        int opened = 0;
        FakeDialog* dialog = nullptr;
        // The opener holds references to opened and dialog, which end with this pass of the loop.
        // It has to be taken out below, or a later call for this class would write to dead
        // variables.
        SetEditDialogOpener(row.classInfo(), [&](Blob& s) {
            ++opened;
            dialog = new FakeDialog;
            dialog->shape = &s;
            return dialog;
        });
        // The first call gets the dialog from the opener and keeps it in editDialog; the second
        // finds it there and only activates it.
        shape->OpenEditDialog();
        shape->OpenEditDialog();
        EXPECT_EQ(opened, 1);
        ASSERT_EQ(shape->editDialog, dialog);
        EXPECT_EQ(dialog->activations, 1);
        SetEditDialogOpener(row.classInfo(), nullptr);
        // Deleting the shape closes its dialog (the fake deletes itself).
        shape.reset();
    }
}

TEST(ShapeCatalogue, Rows) {
    const shapecheck::CatalogueRow expected[] = {
        {"Box", "Boxes", "Box...", "Box", "Box Position", 2, 0},
        {"Cylinder", "Cylinders", "Cylinder...", "Cylinder", "Cylinder Position", 2, 0},
        {"Frame", "", "Frame...", "Frame", "Frame Position", 2, 0},
        {"RoundPlate", "Boxes", "Rounded Plate..", "Rounded Plate", "Round Plate Position", 0, 0},
    };
    for (const shapecheck::CatalogueRow& row : expected) shapecheck::ExpectCatalogueRow(row);
    // The base class has no row, and the lookup is case-sensitive; both misses give null.
    EXPECT_EQ(FindShapeEntry("Blob"), nullptr);
    EXPECT_EQ(FindShapeEntry("box"), nullptr);
    // Ordered by class name.
    const auto rows = ShapeCatalogue();
    // Strictly less also rules out two rows with one class name.
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_LT(rows[k - 1].ClassName(), rows[k].ClassName());
}

}  // namespace
