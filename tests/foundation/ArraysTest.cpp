/*
 * Checks the growable arrays of floats, words, float arrays and vectors: how they size their
 * block, who owns the elements, and which bytes they exchange with an archive. Of and Elements
 * convert to and from plain lists, while Store and WithName produce actual and expected bytes. The
 * archive tests load those same bytes back, and also feed in broken input to see that it is
 * refused.
 */
#include "foundation/CWordArray.h"
#include "foundation/Column.h"
#include "foundation/FloatArray.h"
#include "foundation/FloatArrayArray.h"
#include "foundation/VectorArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

FloatArray Of(std::initializer_list<float> values) {
    FloatArray a;
    for (float v : values) a.SetAtGrow(a.GetSize(), v);
    return a;
}

// An empty array has a null block; null plus 0 is a valid empty range, so the result is simply
// empty.
std::vector<float> Elements(const FloatArray& a) { return std::vector<float>(a.GetData(), a.GetData() + a.GetSize()); }

// Embedded takes a non-const object because the same call stores or loads, depending on how the
// archive was made. A default-made archive, as here, stores.
Bytes Store(platform::Serializable& s) {
    platform::Archive ar;
    ar.Embedded(s);
    return ar.Bytes();
}

// The name goes in without a terminator; its length has to be part of head already.
Bytes WithName(Bytes head, const std::string& name, Bytes tail) {
    head.insert(head.end(), name.begin(), name.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

TEST(FloatArrayTest, GrowsExactlyAndZeroFills) {
    FloatArray a;
    EXPECT_EQ(a.GetData(), nullptr);
    a.SetAtGrow(5, 1.5f);
    EXPECT_EQ(Elements(a), (std::vector<float>{0, 0, 0, 0, 0, 1.5f}));
    EXPECT_EQ(a.GetAllocated(), 6);

    // Shrinking keeps the block; growing back within it clears the revealed elements.
    for (int i = 0; i < 6; ++i) a[i] = 7;
    const float* block = a.GetData();
    // Elements 2 and 3 still held 7 when the size dropped to 2, so the zeros after growing to 4
    // come from clearing and not from a fresh block.
    a.SetSize(2, -1);
    a.SetSize(4, -1);
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(a.GetAllocated(), 6);
    EXPECT_EQ(Elements(a), (std::vector<float>{7, 7, 0, 0}));

    a.SetSize(0, -1);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetAllocated(), 0);
    a.SetSize(3, -1);
    EXPECT_EQ(a.GetAllocated(), 3);
    EXPECT_EQ(Elements(a), (std::vector<float>{0, 0, 0}));

    // Past the block the old elements move and the new ones are zero.
    a[2] = 4;
    a.SetAtGrow(4, 2);
    EXPECT_EQ(Elements(a), (std::vector<float>{0, 0, 4, 0, 2}));
    EXPECT_EQ(a.GetAllocated(), 5);
}

TEST(FloatArrayTest, GrowByAddsSpareRoomAndMinusOneKeepsIt) {
    FloatArray a;
    a.SetSize(2, 10);
    EXPECT_EQ(a.GetAllocated(), 2);
    // The first allocation is exact. Growing past it takes the larger of the wanted size and the
    // old block plus growBy: for 3 that is 2 + 10 = 12, and for 30 it is 30, since 12 + 10 = 22 is
    // too small.
    a.SetSize(3, -1);
    EXPECT_EQ(a.GetAllocated(), 12);
    EXPECT_EQ(a.GetGrowBy(), 10);
    a.SetSize(30, -1);
    EXPECT_EQ(a.GetAllocated(), 30);
}

TEST(FloatArrayTest, NegativeSizesAndIndicesAreRefused) {
    FloatArray a = Of({1, 2});
    EXPECT_THROW(a.SetSize(-1, -1), std::invalid_argument);
    EXPECT_THROW(a.SetAtGrow(-1, 0), std::invalid_argument);
    EXPECT_EQ(Elements(a), (std::vector<float>{1, 2}));
}

TEST(FloatArrayTest, CopiesAreDeepAndExact) {
    FloatArray a = Of({1, 2, 3});
    // Leaves 1 element in a block of 3, so an allocation of 1 in the copy shows that spare room is
    // not copied.
    a.SetSize(1, -1);
    FloatArray b(a);
    EXPECT_EQ(Elements(b), std::vector<float>{1});
    EXPECT_EQ(b.GetAllocated(), 1);
    b[0] = 9;
    EXPECT_EQ(a[0], 1.0f);
    FloatArray moved(std::move(b));
    EXPECT_EQ(Elements(moved), std::vector<float>{9});
}

TEST(ColumnTest, ElementWiseArithmeticOverTheCommonLength) {
    Column c(Of({1, 2, 3, 4}));
    // The operand has 3 elements and the column 4, so the last one stays at 4. A longer operand,
    // as in the subtraction below, does not lengthen the column either.
    c.Add(Of({10, 20, 30}));
    EXPECT_EQ(Elements(c), (std::vector<float>{11, 22, 33, 4}));
    c.Subtract(Of({1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Elements(c), (std::vector<float>{10, 21, 32, 3}));
    ASSERT_EQ(c.GetSize(), 4);
    c.Scale(0.5f);
    EXPECT_EQ(Elements(c), (std::vector<float>{5, 10.5f, 16, 1.5f}));

    Column n(Of({3, 4}));
    EXPECT_EQ(n.Norm(), 5.0f);
    n.Normalize();
    EXPECT_EQ(Elements(n), (std::vector<float>{0.6f, 0.8f}));
    Column z(Of({0, 0, 0}));
    EXPECT_EQ(z.Norm(), 0.0f);
    // Dividing by a norm of 0 would give values that are not numbers; a zero column stays zero.
    z.Normalize();
    EXPECT_EQ(Elements(z), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(Column().Norm(), 0.0f);

    // CopyFrom resizes to the source exactly, shorter or longer.
    c.CopyFrom(Of({8, 9}));
    EXPECT_EQ(Elements(c), (std::vector<float>{8, 9}));
    c.CopyFrom(Of({1, 2, 3, 4, 5}));
    EXPECT_EQ(Elements(c), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(c.GetAllocated(), 5);
    const Column copy(c);
    EXPECT_EQ(Elements(copy), Elements(c));
}

TEST(FloatArrayArchive, CountThenFloats) {
    // A 16-bit count comes first, then 4 bytes for each float, low byte first: 1.0f is 0x3F800000
    // and is stored as 00 00 80 3F.
    const struct {
        const char* name;
        FloatArray value;
        Bytes bytes;
    } cases[] = {
        {"empty", FloatArray(), {0x00, 0x00}},
        {"one", Of({1.0f}), {0x01, 0x00, 0x00, 0x00, 0x80, 0x3F}},
        {"two", Of({-2.0f, 0.5f}), {0x02, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FloatArray a(c.value);
        EXPECT_EQ(Store(a), c.bytes);
        Column col(c.value);
        EXPECT_EQ(Store(col), c.bytes);

        // Starts with more elements than any case holds, so leftovers from before the load would
        // show.
        FloatArray back = Of({5, 6, 7, 8});
        platform::Archive in(c.bytes);
        in.Embedded(back);
        EXPECT_EQ(Elements(back), Elements(c.value));
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(FloatArrayArchive, RefusesShortInputAndOversizedArrays) {
    FloatArray target = Of({1});
    platform::Archive in(Bytes{0x02, 0x00, 0x00, 0x00, 0x80, 0x3F});
    EXPECT_THROW(in.Embedded(target), platform::ArchiveError);
    EXPECT_EQ(Elements(target), std::vector<float>{1});
    platform::Archive noCount(Bytes{0x01});
    EXPECT_THROW(noCount.Embedded(target), platform::ArchiveError);

    FloatArray big;
    big.SetSize(65535, -1);
    EXPECT_EQ(Store(big).size(), 2u + 4u * 65535u);
    // The count field has 16 bits: 65535 is the largest that fits, and 65536 would be written as
    // 0, so storing has to throw.
    big.SetSize(65536, -1);
    platform::Archive out;
    EXPECT_THROW(out.Embedded(big), platform::ArchiveError);
}

TEST(WordArrayArchive, CountThenWordsAndShortInputIsRefused) {
    CWordArray words;
    words.words = {1, 0x1234, 65535};
    const Bytes expected{0x03, 0x00, 0x01, 0x00, 0x34, 0x12, 0xFF, 0xFF};
    EXPECT_EQ(Store(words), expected);
    CWordArray loaded;
    platform::Archive in(expected);
    in.Embedded(loaded);
    EXPECT_EQ(loaded.words, words.words);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(CWordArray::Class().name, "CWordArray");
    EXPECT_EQ(CWordArray::Class().schema, 0);

    platform::Archive shortInput(Bytes{0x02, 0x00, 0x01, 0x00});
    EXPECT_THROW(shortInput.Embedded(loaded), platform::ArchiveError);
}

TEST(FloatArrayArrayTest, SlotsAreNullAndReplacedElementsStayAlive) {
    FloatArrayArray list;
    list.SetSize(2, -1);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(1), nullptr);

    auto* first = new FloatArray(Of({1, 2}));
    list.SetAtGrow(3, first);
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list.GetAt(2), nullptr);

    // Replacing does not delete: the caller owns the old element again.
    std::unique_ptr<FloatArray> old(list.GetAt(3));
    list.SetAtGrow(3, new FloatArray(Of({3})));
    EXPECT_EQ(Elements(*old), (std::vector<float>{1, 2}));

    // Shrinking does not delete either.
    std::unique_ptr<FloatArray> dropped(list.GetAt(3));
    list.SetSize(3, -1);
    EXPECT_EQ(Elements(*dropped), std::vector<float>{3});
    // The slot has to come back null. A stale pointer here would be deleted by the list as well as
    // by dropped.
    list.SetSize(4, -1);
    EXPECT_EQ(list.GetAt(3), nullptr);

    // DeleteAll meets null slots here too, and afterwards both the elements and the block are
    // gone.
    list[0] = new FloatArray(Of({4}));
    DeleteAll(list);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetAllocated(), 0);

    // The destructor deletes what is left (the leak checker would tell otherwise).
    FloatArrayArray owner;
    owner.SetAtGrow(1, new FloatArray(Of({1})));
}

TEST(FloatArrayArrayArchive, ElementsAreObjectRecordsOfFloatArray) {
    FloatArrayArray list;
    list.SetAtGrow(0, new FloatArray(Of({1.0f})));
    list.SetAtGrow(1, new FloatArray());
    list.SetAtGrow(2, nullptr);
    // After the count 3, the first record opens with 0xFFFF for a new class, schema 0 and name
    // length 0x000A = 10, followed by the name. The second refers back with 0x8001, which is
    // 0x8000 plus class number 1, so the name is written once.
    const Bytes expected = WithName({0x03, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, "FloatArray",
                                    {0x01, 0x00, 0x00, 0x00, 0x80, 0x3F,  // first element
                                     0x01, 0x80, 0x00, 0x00,              // class 1 again, empty
                                     0x00, 0x00});                        // null slot
    EXPECT_EQ(Store(list), expected);

    FloatArrayArray back;
    back.SetAtGrow(0, new FloatArray(Of({9, 9})));  // replaced (and deleted) by the load
    platform::Archive in(expected);
    in.Embedded(back);
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(back.GetSize(), 3);
    ASSERT_NE(back.GetAt(0), nullptr);
    ASSERT_NE(back.GetAt(1), nullptr);
    EXPECT_EQ(Elements(*back.GetAt(0)), std::vector<float>{1});
    EXPECT_EQ(back.GetAt(1)->GetSize(), 0);
    EXPECT_EQ(back.GetAt(2), nullptr);
}

TEST(FloatArrayArrayArchive, MalformedListsFailAndKeepTheOldContent) {
    Vector v(1, 2, 3);
    platform::Archive vectorRecord;
    // Builds a list of one element by hand: the count, then a well-formed record whose class is
    // Vector. It fails on the class and not on its length.
    vectorRecord.WriteWord(1);
    vectorRecord.WriteObject(&v);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"count beyond the data", {0x05, 0x00, 0x00, 0x00}},
        {"element cut short", WithName({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, "FloatArray", {0x02, 0x00})},
        {"element of another class", vectorRecord.Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FloatArrayArray list;
        list.SetAtGrow(0, new FloatArray(Of({7})));
        platform::Archive in(c.bytes);
        EXPECT_THROW(in.Embedded(list), platform::ArchiveError);
        ASSERT_EQ(list.GetSize(), 1);
        EXPECT_EQ(Elements(*list.GetAt(0)), std::vector<float>{7});
    }
}

TEST(VectorArrayTest, OwnsItsVectors) {
    VectorArray list;
    EXPECT_EQ(list.Add(std::make_unique<Vector>(1, 2, 3)), 0);
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Add(std::make_unique<Vector>(4, 5, 6)), 2);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(2)->y, 5.0f);
    EXPECT_EQ(list.GetAt(1), nullptr);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    list.Add(std::make_unique<Vector>());  // left for the destructor

    // The list still holds a vector here, so empty output means that this class stores nothing,
    // not even a count.
    platform::Archive out;
    out.Embedded(list);
    EXPECT_TRUE(out.Bytes().empty());
}
