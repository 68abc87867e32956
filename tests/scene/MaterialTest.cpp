/*
 * Checks how materials are stored, compared, copied and turned into float arrays. The record is
 * tested both inside an object list, where class information precedes the first element, and on
 * its own with different version bytes. The remaining test starts from the default material and
 * covers conversion, equality and copying; equality looks at the appearance and leaves the name
 * out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "scene/Material.h"

namespace {

// Only the name is set by the caller; the other values are the defaults of a new Material. 0x32 is
// the shininess of 50, and 0x00FF0000 is blue because red sits in the lowest byte.
Bytes BluePlasticRecord() {
    return Bytes().U8(0).Str("Blue Plastic").U32(0x00FF0000).U8(0xFF).U32(0x00FFFFFF).U8(0xFF).U8(0x32).U32(0).U8(0xFF);
}

TEST(MaterialRecord, GoldenListBytes) {
    // A list of twelve materials starts with its count, the class record and
    // the first material; the second refers back to class number 1.
    std::vector<std::unique_ptr<Material>> list;
    // Just the first name matters for the bytes compared below. The others are numbered so that
    // the reload can tell the last element from its neighbours.
    for (int i = 0; i < 12; ++i) {
        list.push_back(std::make_unique<Material>());
        list.back()->name = i == 0 ? "Blue Plastic" : "Other " + std::to_string(i);
    }
    platform::Archive ar;
    ar.ObjectList(list);
    // The 8 is the length of the class name that follows. In 0x8001 the top bit is set and the low
    // bits hold the class number 1.
    const Bytes expected = Bytes().U16(12).U16(0xFFFF).U16(0).U16(8).Raw({'M', 'a', 't', 'e', 'r', 'i', 'a', 'l'})
                               .Raw(BluePlasticRecord().b)
                               .U16(0x8001);
    // This must stop the test when the archive is too short, since the next line builds an
    // iterator that far past the beginning.
    ASSERT_GE(ar.Bytes().size(), expected.b.size());
    EXPECT_EQ(std::vector<std::uint8_t>(ar.Bytes().begin(), ar.Bytes().begin() + long(expected.b.size())), expected.b);

    platform::Archive in(ar.Bytes());
    std::vector<std::unique_ptr<Material>> loaded;
    in.ObjectList(loaded);
    ASSERT_EQ(loaded.size(), 12u);
    EXPECT_EQ(loaded[0]->name, "Blue Plastic");
    EXPECT_EQ(loaded[11]->name, "Other 11");
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(MaterialRecord, RoundTripAndVersionByteIgnored) {
    Material m;
    m.name = "Odd";
    m.colour = 0x00010203;
    m.colourAlpha = 4;
    m.specular = 0x00050607;
    m.specularAlpha = 8;
    m.shininess = 9;
    m.emission = 0x000A0B0C;
    m.emissionAlpha = 13;
    const Bytes expected = Bytes().U8(0).Str("Odd").U32(0x00010203).U8(4).U32(0x00050607).U8(8).U8(9).U32(0x000A0B0C).U8(13);
    EXPECT_EQ(Stored(m), expected.b);
    // Calling Write directly has to give the same bytes as going through Stored.
    platform::Archive written;
    m.Write(written);
    EXPECT_EQ(written.Bytes(), expected.b);

    for (std::uint8_t version : {0, 1, 200}) {
        Bytes record = expected;
        record.b[0] = version;
        Material loaded;
        ASSERT_TRUE(LoadAll(loaded, record.b));
        EXPECT_TRUE(loaded.IsEqual(m));
        // Checked separately, because IsEqual would also accept a material with another name.
        EXPECT_EQ(loaded.name, "Odd");
    }
}

TEST(Material, ToGLEqualityAndCopy) {
    Material m;
    float ad[4], sp[4], em[4], shin = 0;
    m.ToGL(ad, sp, shin, em);
    const float wantAd[4] = {0, 0, 1, 1}, wantSpec[4] = {1, 1, 1, 1}, wantEm[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ad[k], wantAd[k]);
        EXPECT_EQ(sp[k], wantSpec[k]);
        EXPECT_EQ(em[k], wantEm[k]);
    }
    // Shininess is passed on as it is, not divided by 255 like the colour bytes.
    EXPECT_EQ(shin, 50.0f);

    m.colour = 0x00336699;  // red 0x99, green 0x66, blue 0x33
    m.colourAlpha = 51;
    m.ToGL(ad, sp, shin, em);
    EXPECT_FLOAT_EQ(ad[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(ad[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(ad[2], 0x33 / 255.0f);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(ad[3], 0.2f);

    struct Case {
        const char* what;
        void (*change)(Material&);
        bool equal;
    };
    // Each change is applied to one of two default materials, so the result depends on that single
    // field. Flipping the lowest bit of the colour is already enough to make them differ.
    const Case cases[] = {
        {"name only", [](Material& x) { x.name = "Other"; }, true},
        {"shininess", [](Material& x) { x.shininess = 51; }, false},
        {"colour", [](Material& x) { x.colour ^= 1; }, false},
        {"colour alpha", [](Material& x) { x.colourAlpha = 0; }, false},
        {"specular", [](Material& x) { x.specular = 0; }, false},
        {"specular alpha", [](Material& x) { x.specularAlpha = 0; }, false},
        {"emission", [](Material& x) { x.emission = 1; }, false},
        {"emission alpha", [](Material& x) { x.emissionAlpha = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material a, b;
        c.change(b);
        EXPECT_EQ(a.IsEqual(b), c.equal);
        // Asked in both directions, so that the comparison has to be symmetric.
        EXPECT_EQ(b.IsEqual(a), c.equal);
    }

    Material source;
    source.shininess = 120;
    source.emission = 0x00010101;
    source.name = "Shiny";
    Material copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.shininess, 120);
    // IsEqual below says nothing about the name, so the copied name needs its own check.
    EXPECT_EQ(copy.name, "Shiny");
    EXPECT_TRUE(copy.IsEqual(source));
}

}  // namespace
