/*
 * Pins down the bytes of three small records that refer to objects or groups by 16-bit index, and
 * checks that object lists name their classes. The first two tests compare stored objects with
 * byte sequences built by hand, then load those same bytes into fresh objects. The last one sends
 * three lists through one archive and reads them back in the order in which they were written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/Bytes.h"
#include "scene/Dimension.h"
#include "scene/Interference.h"
#include "scene/Linkage.h"

namespace {

TEST(NamedPairRecord, DimensionAndLinkageShareOneLayout) {
    Dimension dim;
    EXPECT_EQ(dim.name, "New Dimension");
    dim.name = "Gap";
    dim.objectA = 3;
    dim.objectB = 0x0201;
    // Set to a non-zero value so that the byte comparison below would fail if the vector were
    // written too.
    dim.measured = Vector(1, 2, 3);
    Linkage link;
    EXPECT_EQ(link.name, "New Linkage");
    link.name = "Gap";
    link.groupA = 3;
    link.groupB = 0x0201;
    const Bytes expected = Bytes().U8(0).Str("Gap").U16(3).U16(0x0201);
    EXPECT_EQ(Stored(dim), expected.b);
    EXPECT_EQ(Stored(link), expected.b);

    // The version byte does not select a layout here: 0 and 9 in front of the same fields load to
    // the same values.
    for (std::uint8_t version : {0, 9}) {
        Bytes record = expected;
        record.b[0] = version;
        Dimension d;
        ASSERT_TRUE(LoadAll(d, record.b));
        EXPECT_EQ(d.name, "Gap");
        EXPECT_EQ(d.objectA, 3);
        EXPECT_EQ(d.objectB, 0x0201);
        EXPECT_EQ(d.measured.x, 0.0f);  // recomputed by the next update, never stored
        EXPECT_EQ(d.measured.z, 0.0f);
        Linkage l;
        ASSERT_TRUE(LoadAll(l, record.b));
        EXPECT_EQ(l.name, "Gap");
        EXPECT_EQ(l.groupA, 3);
        EXPECT_EQ(l.groupB, 0x0201);
    }

    // Comparing stored bytes covers the name and both group indices of the copy at once.
    Linkage copy;
    copy.CopyFrom(link);
    EXPECT_EQ(Stored(copy), expected.b);
}

TEST(InterferenceRecord, DefaultsBytesAndRoundTrip) {
    Interference fresh;
    EXPECT_EQ(fresh.active, 1);
    EXPECT_EQ(fresh.clearance, 0.0f);
    EXPECT_EQ(Stored(fresh), Bytes().U8(0).U16(0).U16(0).U8(1).F32(0).b);

    Interference pair;
    pair.groupA = 4;
    pair.groupB = 0x0105;
    // The opposite of the default 1, so the load below has to overwrite the field to pass.
    pair.active = 0;
    pair.clearance = 2.5f;
    const Bytes expected = Bytes().U8(0).U16(4).U16(0x0105).U8(0).F32(2.5f);
    // 1 version byte, 2 + 2 for the groups, 1 for active and 4 for the clearance.
    EXPECT_EQ(expected.b.size(), 10u);
    EXPECT_EQ(Stored(pair), expected.b);
    Interference loaded;
    ASSERT_TRUE(LoadAll(loaded, expected.b));
    EXPECT_EQ(loaded.groupA, 4);
    EXPECT_EQ(loaded.groupB, 0x0105);
    EXPECT_EQ(loaded.active, 0);
    EXPECT_EQ(loaded.clearance, 2.5f);
}

TEST(IndexRecords, ObjectListsCarryTheirClassNames) {
    std::vector<std::unique_ptr<Dimension>> dims(1);
    dims[0] = std::make_unique<Dimension>();
    std::vector<std::unique_ptr<Linkage>> links(1);
    links[0] = std::make_unique<Linkage>();
    std::vector<std::unique_ptr<Interference>> pairs(1);
    pairs[0] = std::make_unique<Interference>();
    platform::Archive ar;
    ar.ObjectList(links);
    ar.ObjectList(dims);
    ar.ObjectList(pairs);
    const std::string text(ar.Bytes().begin(), ar.Bytes().end());
    EXPECT_NE(text.find("Linkage"), std::string::npos);
    EXPECT_NE(text.find("Dimension"), std::string::npos);
    EXPECT_NE(text.find("Interference"), std::string::npos);

    // Reading has to follow the order of writing, because the lists lie one after another in the
    // stream. Nothing may be left over at the end.
    platform::Archive in(ar.Bytes());
    in.ObjectList(links);
    in.ObjectList(dims);
    in.ObjectList(pairs);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(dims[0]->name, "New Dimension");
    EXPECT_EQ(pairs[0]->active, 1);
}

}  // namespace
