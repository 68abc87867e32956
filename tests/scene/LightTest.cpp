/*
 * Fixes the layout of the light record and the conversion of its packed colours to float arrays.
 * The record is a version byte, the on flag, three colours each followed by its alpha, five floats
 * and two vectors. One test covers the defaults, the other the order of the fields.
 */
#include <gtest/gtest.h>

#include "support/Bytes.h"
#include "scene/Light.h"

namespace {

TEST(LightRecord, DefaultBytesAndRoundTrip) {
    Light light;
    const Bytes expected = Bytes()
                               .U8(0).U8(0)
                               .U32(0x000A0A0A).U8(255)
                               .U32(0x00BEBEBE).U8(255)
                               .U32(0x001E1E1E).U8(255)
                               .F32(0).F32(180).F32(1).F32(0).F32(0)
                               .Vec(0, 0, 1).Vec(0, 0, -1);
    const std::vector<std::uint8_t> bytes = Stored(light);
    // 2 single bytes, 3 colours of 4 + 1, 5 floats of 4 and 2 vectors of 12: 2 + 15 + 20 + 24 =
    // 61.
    EXPECT_EQ(bytes.size(), 61u);
    EXPECT_EQ(bytes, expected.b);
    Light loaded;
    // These differ from the defaults being loaded, so a field that the load skipped would show up
    // in the bytes stored again.
    loaded.on = 1;
    loaded.spotCutoff = 3;
    ASSERT_TRUE(LoadAll(loaded, bytes));
    EXPECT_EQ(Stored(loaded), bytes);
}

TEST(LightRecord, FieldOrder) {
    Light light;
    light.on = 1;
    // The values differ from field to field, so two fields written in the wrong order cannot
    // cancel out.
    light.ambient = 0x00010203;
    light.ambientAlpha = 4;
    light.diffuse = 0x00050607;
    light.diffuseAlpha = 8;
    light.specular = 0x0009000A;
    light.specularAlpha = 11;
    light.spotExponent = 12;
    light.spotCutoff = 13;
    light.constantAttenuation = 14;
    light.linearAttenuation = 15;
    light.quadraticAttenuation = 16;
    light.position = Vector(17, 18, 19);
    light.spotDirection = Vector(20, 21, 22);
    const Bytes expected = Bytes()
                               .U8(0).U8(1)
                               .U32(0x00010203).U8(4)
                               .U32(0x00050607).U8(8)
                               .U32(0x0009000A).U8(11)
                               .F32(12).F32(13).F32(14).F32(15).F32(16)
                               .Vec(17, 18, 19).Vec(20, 21, 22);
    EXPECT_EQ(Stored(light), expected.b);
    Light loaded;
    ASSERT_TRUE(LoadAll(loaded, expected.b));
    EXPECT_EQ(Stored(loaded), expected.b);
    EXPECT_EQ(loaded.spotDirection.y, 21.0f);

    float a[4], d[4], s[4];
    loaded.ToGL(a, d, s);
    // Red is the lowest byte: 0x00010203 gives red 3, green 2 and blue 1, each divided by 255, and
    // the separate alpha byte goes last.
    EXPECT_FLOAT_EQ(a[0], 3 / 255.0f);
    EXPECT_FLOAT_EQ(a[2], 1 / 255.0f);
    EXPECT_FLOAT_EQ(a[3], 4 / 255.0f);
    EXPECT_FLOAT_EQ(d[1], 6 / 255.0f);
    EXPECT_FLOAT_EQ(s[0], 10 / 255.0f);
    EXPECT_FLOAT_EQ(s[3], 11 / 255.0f);
}

}  // namespace
