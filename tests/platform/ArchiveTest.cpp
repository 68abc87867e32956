/*
 * Pins down the byte format of platform::Archive and checks that it refuses damaged input. An
 * archive made without data writes; one made from bytes reads. The format tests write with one,
 * compare its bytes with a list built by hand from Cat, Chars and NewClass, and read them back
 * with another. The small classes below supply the object records; reading needs them in the class
 * registry to turn a name into an object. Reads must follow the order of the writes, because
 * record numbers come from order alone. The last tests save real files in a temporary folder.
 */
#include "platform/Archive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using platform::Archive;
using platform::ArchiveError;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- test classes

class ArchiveTestBase : public platform::Serializable {};

// A class of schema 0 holding one 32-bit value.
class ArchiveTestPoint : public ArchiveTestBase {
public:
    // Only declared here; the ARMIVO_REGISTER_CLASS line after the class supplies both bodies and
    // makes the name known to the registry.
    const platform::ClassInfo& GetRuntimeClass() const override;
    static const platform::ClassInfo& Class();
    // One body serves both directions: Int writes the value in a storing archive and fills it in a
    // reading one, so the two cannot drift apart.
    void Serialize(Archive& ar) override { ar.Int(value); }
    std::int32_t value = 0;
};
ARMIVO_REGISTER_CLASS(ArchiveTestPoint, "ArchiveTestPoint", 0)

// A class of schema 2 holding a string.
class ArchiveTestTag : public ArchiveTestBase {
public:
    const platform::ClassInfo& GetRuntimeClass() const override;
    static const platform::ClassInfo& Class();
    void Serialize(Archive& ar) override { ar.String(text); }
    std::string text;
};
// A schema other than 0 makes the schema bytes of the class record visible in the expected data.
ARMIVO_REGISTER_CLASS(ArchiveTestTag, "ArchiveTestTag", 2)

// A class holding an optional nested object record of any class.
class ArchiveTestNode : public platform::Serializable {
public:
    const platform::ClassInfo& GetRuntimeClass() const override;
    static const platform::ClassInfo& Class();
    void Serialize(Archive& ar) override {
        // The two directions need separate calls, since reading makes a new object. A missing
        // child is stored as a null record and comes back as a null pointer, so no extra flag is
        // needed. Nodes in nodes give the tests records of any depth.
        if (ar.IsStoring())
            ar.WriteObject(child.get());
        else
            child = ar.ReadObject();
    }
    std::unique_ptr<platform::Serializable> child;
};
ARMIVO_REGISTER_CLASS(ArchiveTestNode, "ArchiveTestNode", 0)

namespace {

// A class declared in an unnamed namespace registers the same way.
class ArchiveTestLocal : public platform::Serializable {
public:
    const platform::ClassInfo& GetRuntimeClass() const override;
    static const platform::ClassInfo& Class();
    void Serialize(Archive& ar) override { ar.Byte(b); }
    std::uint8_t b = 0;
};
ARMIVO_REGISTER_CLASS(ArchiveTestLocal, "ArchiveTestLocal", 0)

// A class whose info is never registered.
class ArchiveTestUnregistered : public platform::Serializable {
public:
    const platform::ClassInfo& GetRuntimeClass() const override {
        // Static, because the caller gets a reference that must outlive the call. No register line
        // follows this class, so the registry never learns the name.
        static const platform::ClassInfo info{"ArchiveTestUnregistered", 0, nullptr};
        return info;
    }
    void Serialize(Archive&) override {}
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Builds the record that introduces a class: the tag FF FF, the schema and the name length as
// 16-bit values with the low byte first, then the name without an end mark. NewClass(2,
// "ArchiveTestTag") gives FF FF 02 00 0E 00 and 14 letters.
Bytes NewClass(std::uint16_t schema, const std::string& name) {
    return Cat({{0xFF, 0xFF, std::uint8_t(schema), std::uint8_t(schema >> 8), std::uint8_t(name.size()),
                 std::uint8_t(name.size() >> 8)},
                Chars(name)});
}

std::unique_ptr<ArchiveTestPoint> MakePoint(std::int32_t v) {
    auto p = std::make_unique<ArchiveTestPoint>();
    p->value = v;
    return p;
}

std::unique_ptr<ArchiveTestTag> MakeTag(const std::string& s) {
    auto t = std::make_unique<ArchiveTestTag>();
    t->text = s;
    return t;
}

// Runs the call and returns the ArchiveError's message; fails the test when nothing is thrown.
std::string ErrorOf(const std::function<void()>& call) {
    // Catches ArchiveError only; an exception of another type leaves this helper and fails the
    // test. After ADD_FAILURE the empty text also makes the caller's search for a message part
    // fail.
    try {
        call();
    } catch (const ArchiveError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no ArchiveError was thrown";
    return {};
}

}  // namespace

// ---------------------------------------------------------------- plain values

TEST(Archive, PlainValuesAreLittleEndian) {
    Archive out;
    out.WriteByte(0xAB);
    out.WriteWord(0x1234);
    out.WriteDWord(0x89ABCDEF);
    out.WriteInt(-2);
    out.WriteFloat(1.0f);
    out.WriteDouble(-2.5);
    // Bool and Short take a variable by reference and work in both directions, so the values need
    // names here and are reset before reading.
    bool flag = true;
    std::int16_t shortValue = -3;
    out.Bool(flag);
    out.Short(shortValue);
    // Low byte first throughout: -2 is FE FF FF FF, 1.0f (3F800000) is 00 00 80 3F, and -2.5
    // (C004000000000000) is six zero bytes, then 04 C0. The bool takes one byte and the short -3
    // is FD FF.
    const Bytes expected = {0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80,
                            0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0, 0x01, 0xFD, 0xFF};
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(expected);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadDWord(), 0x89ABCDEFu);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadDouble(), -2.5);
    flag = false;
    shortValue = 0;
    in.Bool(flag);
    in.Short(shortValue);
    EXPECT_TRUE(flag);
    EXPECT_EQ(shortValue, -3);
    EXPECT_EQ(in.Remaining(), 0u);

    // Any non-zero byte reads as true.
    Archive seven(Bytes{7});
    flag = false;
    seven.Bool(flag);
    EXPECT_TRUE(flag);
}

TEST(Archive, DirectionIsEnforced) {
    Archive out;
    EXPECT_THROW(out.ReadByte(), ArchiveError);
    Archive in(Bytes{1, 2});
    EXPECT_THROW(in.WriteByte(1), ArchiveError);
    // Even a null object is refused on a reading archive, and the data stays as it was.
    EXPECT_THROW(in.WriteObject(nullptr), ArchiveError);
    EXPECT_EQ(in.Bytes(), (Bytes{1, 2}));
}

// ---------------------------------------------------------------- strings

TEST(Archive, StringsUseEveryLengthForm) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Up to 254 the length is one byte. FF announces a 16-bit length, which stops at FFFD, because
    // FFFF there announces a 32-bit length and FFFE is the mark of a wide-character string. So 255
    // is FF FF 00, FFFE already needs seven bytes, and 70000 (0x11170) ends in 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string s(c.length, 'a');
        // A run of changing letters, so that text shifted or cut by a wrong prefix cannot compare
        // equal.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
        Archive out;
        out.WriteString(s);
        ASSERT_EQ(out.Bytes().size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + static_cast<long>(c.prefix.size())), c.prefix);
        Archive in(out.Bytes());
        EXPECT_EQ(in.ReadString(), s);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, StringsReadInLongerFormsThanNeeded) {
    // Three letters would fit the one-byte form; the reader must take the wider ones too. The
    // empty string behind them shows that the first read ended at the right byte.
    Archive word(Cat({{0xFF, 0x03, 0x00}, Chars("abc"), {0x00}}));
    EXPECT_EQ(word.ReadString(), "abc");
    EXPECT_EQ(word.ReadString(), "");
    Archive dword(Cat({{0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, Chars("xyz")}));
    EXPECT_EQ(dword.ReadString(), "xyz");
    EXPECT_EQ(dword.Remaining(), 0u);
    // Bytes beyond plain ASCII come back unchanged.
    const std::string binary("\x00\xFF\x80z", 4);
    Archive out;
    out.WriteString(binary);
    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadString(), binary);
}

// ---------------------------------------------------------------- counts and arrays

TEST(Archive, CountsUseTheShortFormBelowFFFF) {
    struct Case {
        std::size_t count;
        Bytes bytes;
    };
    // Counts use two bytes up to FFFE; FFFF is the mark for a 32-bit count behind it, so the count
    // FFFF itself takes the long form: FF FF, then FF FF 00 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {12, {0x0C, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Archive out;
        out.WriteCount(c.count);
        EXPECT_EQ(out.Bytes(), c.bytes);
        Archive in(c.bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
    Archive out;
    // One past what 32 bits can hold, which needs a size_t wider than that. The check comes before
    // any output, so the archive stays empty.
    EXPECT_THROW(out.WriteCount(std::size_t(0xFFFFFFFF) + 1), ArchiveError);
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(Archive, SixteenBitCountsAboveFFFFAreRefusedNotTruncated) {
    Archive out;
    // A word count has no long form, so FFFF is an ordinary count here and not a mark.
    out.WriteWordCount(0xFFFF);
    EXPECT_EQ(out.Bytes(), (Bytes{0xFF, 0xFF}));
    // Cut to 16 bits, 0x10000 would be stored as 0 and the elements after it would be misread. The
    // given name goes into the message together with the decimal number, 65536.
    const std::string message = ErrorOf([&] { out.WriteWordCount(0x10000, "vertex count"); });
    EXPECT_NE(message.find("vertex count of 65536"), std::string::npos) << message;
    EXPECT_EQ(out.Bytes().size(), 2u) << "nothing is written for a refused count";

    // Reading checks the elements' bytes before the caller allocates.
    Archive in(Bytes{0x02, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    // The argument is the size of one element in bytes: 2 elements of 4 bytes fit the 8 bytes
    // left, while the 3 below would need 12.
    EXPECT_EQ(in.ReadWordCount(4), 2u);
    Archive tooFew(Bytes{0x03, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_THROW(tooFew.ReadWordCount(4), ArchiveError);
}

TEST(Archive, WordAndDWordArrays) {
    Archive out;
    out.WriteWordArray({1, 0xABCD});
    out.WriteDWordArray({0x01020304, 0xFFFFFFFF});
    out.WriteWordArray({});
    const Bytes expected = {0x02, 0x00, 0x01, 0x00, 0xCD, 0xAB,                          // words
                            0x02, 0x00, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,  // dwords
                            0x00, 0x00};
    EXPECT_EQ(out.Bytes(), expected);
    Archive in(expected);
    EXPECT_EQ(in.ReadWordArray(), (std::vector<std::uint16_t>{1, 0xABCD}));
    EXPECT_EQ(in.ReadDWordArray(), (std::vector<std::uint32_t>{0x01020304, 0xFFFFFFFF}));
    EXPECT_TRUE(in.ReadWordArray().empty());
    EXPECT_EQ(in.Remaining(), 0u);

    // An array of 70000 elements takes the long count.
    std::vector<std::uint32_t> big(70000);
    // The last values pass 16 bits (69999 * 7 = 489993), so the upper halves are tested as well.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint32_t>(i * 7);
    Archive outBig;
    outBig.WriteDWordArray(big);
    EXPECT_EQ(Bytes(outBig.Bytes().begin(), outBig.Bytes().begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    Archive inBig(outBig.Bytes());
    EXPECT_EQ(inBig.ReadDWordArray(), big);
}

// ---------------------------------------------------------------- object records

TEST(Archive, ClassRecordsAndObjectsShareOneNumbering) {
    auto p1 = MakePoint(7), p2 = MakePoint(-1), p3 = MakePoint(9);
    auto t1 = MakeTag("x"), t2 = MakeTag("");
    Archive out;
    out.WriteObject(p1.get());  // class 1, object 2
    out.WriteObject(p2.get());  // object 3
    out.WriteObject(t1.get());  // class 4, object 5
    out.WriteObject(p3.get());  // object 6
    out.WriteObject(t2.get());  // object 7
    out.WriteObject(nullptr);
    // The first object of a class brings the class record; later ones carry the tag 8000 plus the
    // class number, low byte first. So p2 and p3 start with 01 80 for class 1, and t2 with 04 80
    // for class 4, because p1 and p2 used up 2 and 3. Null is the bare tag 00 00.
    const Bytes expected = Cat({NewClass(0, "ArchiveTestPoint"), {0x07, 0x00, 0x00, 0x00},
                                {0x01, 0x80, 0xFF, 0xFF, 0xFF, 0xFF},
                                NewClass(2, "ArchiveTestTag"), {0x01, 'x'},
                                {0x01, 0x80, 0x09, 0x00, 0x00, 0x00},
                                {0x04, 0x80, 0x00},
                                {0x00, 0x00}});
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(expected);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 7);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, -1);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestTag>()->text, "x");
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 9);
    auto generic = in.ReadObject();
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(&generic->GetRuntimeClass(), &ArchiveTestTag::Class());
    EXPECT_EQ(in.ReadObject(), nullptr);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, NestedRecordsAreNumberedInOrderOfAppearance) {
    ArchiveTestNode outer;
    auto inner = std::make_unique<ArchiveTestNode>();
    inner->child = MakePoint(5);
    outer.child = std::move(inner);
    auto after = MakePoint(6);
    Archive out;
    out.WriteObject(&outer);      // class 1, object 2
    out.WriteObject(after.get()); // the point class was 4 (object 5 inside), so this is tag 0x8004
    // A record gets its number before its content is written: outer is 2, the node inside it 3,
    // and only then come the point class as 4 and the point as 5.
    const Bytes expected = Cat({NewClass(0, "ArchiveTestNode"), {0x01, 0x80}, NewClass(0, "ArchiveTestPoint"),
                                {0x05, 0x00, 0x00, 0x00}, {0x04, 0x80, 0x06, 0x00, 0x00, 0x00}});
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(expected);
    auto node = in.ReadObjectAs<ArchiveTestNode>();
    auto* middle = dynamic_cast<ArchiveTestNode*>(node->child.get());
    ASSERT_NE(middle, nullptr);
    auto* point = dynamic_cast<ArchiveTestPoint*>(middle->child.get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->value, 5);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 6);
}

TEST(Archive, ObjectListsRoundTripAndAcceptDerivedClasses) {
    std::vector<std::unique_ptr<ArchiveTestBase>> list;
    list.push_back(MakePoint(1));
    list.push_back(MakeTag("two"));
    list.push_back(MakePoint(3));
    auto local = std::make_unique<ArchiveTestLocal>();
    local->b = 0x5A;
    Archive out;
    out.ObjectList(list);
    out.WriteObject(local.get());
    EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + 2), (Bytes{0x03, 0x00}));

    Archive in(out.Bytes());
    std::vector<std::unique_ptr<ArchiveTestBase>> loaded;
    loaded.push_back(MakePoint(99));  // replaced, not appended to
    in.ObjectList(loaded);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(dynamic_cast<ArchiveTestPoint&>(*loaded[0]).value, 1);
    EXPECT_EQ(dynamic_cast<ArchiveTestTag&>(*loaded[1]).text, "two");
    EXPECT_EQ(dynamic_cast<ArchiveTestPoint&>(*loaded[2]).value, 3);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestLocal>()->b, 0x5A);

    // A list that must hold points refuses a tag and keeps its old content.
    Archive wrong(out.Bytes());
    std::vector<std::unique_ptr<ArchiveTestPoint>> points;
    points.push_back(MakePoint(42));
    // The first record is a point and reads well; the second is a tag and throws. The points read
    // so far must not reach the caller's list, so it may be replaced only when all records are in.
    EXPECT_THROW(wrong.ObjectList(points), ArchiveError);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->value, 42);
}

// A list kept by value reads the same records as an object list, numbering
// included, and refuses a record of another class or a null record.
TEST(Archive, ValueListsReadTheRecordsOfAnObjectList) {
    std::vector<ArchiveTestPoint> values(3);
    for (int i = 0; i < 3; ++i) values[i].value = 10 * (i + 1);
    Archive out;
    // The values get numbers like any objects: the class is 1, the three points 2 to 4, and the
    // point after the list uses the tag 01 80.
    out.ObjectValueList(values);
    auto after = MakePoint(7);
    out.WriteObject(after.get());

    Archive asObjects(out.Bytes());
    std::vector<std::unique_ptr<ArchiveTestPoint>> objects;
    asObjects.ObjectList(objects);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[2]->value, 30);

    Archive in(out.Bytes());
    std::vector<ArchiveTestPoint> loaded(5);  // replaced, not appended to
    in.ObjectValueList(loaded);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].value, 10);
    EXPECT_EQ(loaded[2].value, 30);
    // The class tag after the list still names the class read first.
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 7);
    EXPECT_EQ(in.Remaining(), 0u);

    struct Refused {
        const char* what;
        std::function<void(Archive&)> write;
    } refused[] = {
        {"another class", [](Archive& ar) { auto tag = MakeTag("x"); ar.WriteObject(tag.get()); }},
        {"a null record", [](Archive& ar) { ar.WriteObject(nullptr); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        Archive bad;
        // The list is put together by hand, because a typed list cannot hold the record under
        // test.
        bad.WriteCount(1);
        r.write(bad);
        Archive read(bad.Bytes());
        std::vector<ArchiveTestPoint> kept(1);
        kept[0].value = 42;
        EXPECT_THROW(read.ObjectValueList(kept), ArchiveError);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].value, 42);
    }
}

TEST(Archive, StoringRefusesAClassTheRegistryCannotFind) {
    ArchiveTestUnregistered object;
    Archive out;
    // Caught when saving, since a stream with this class could not be read again: the reader finds
    // classes by name in the registry.
    const std::string message = ErrorOf([&] { out.WriteObject(&object); });
    EXPECT_NE(message.find("ArchiveTestUnregistered"), std::string::npos) << message;
}

TEST(Archive, RegistryFindsByExactNameAndRefusesDuplicates) {
    EXPECT_EQ(platform::ClassRegistry::Find("ArchiveTestPoint"), &ArchiveTestPoint::Class());
    EXPECT_EQ(ArchiveTestTag::Class().schema, 2);
    EXPECT_EQ(platform::ClassRegistry::Find("archivetestpoint"), nullptr);
    EXPECT_EQ(platform::ClassRegistry::Find(""), nullptr);
    // A second class of the same name is refused at once, with std::logic_error and not
    // ArchiveError, as no archive is involved.
    EXPECT_THROW(platform::ClassRegistry::Register({"ArchiveTestPoint", 0, nullptr}), std::logic_error);
}

// Numbers past 0x7FFE are written in the big form: tag 7FFF, then 0x80000000 | number.
TEST(Archive, BigTagFormsPastNumber7FFE) {
    struct Case {
        const char* what;
        std::size_t pointsBefore;  // numbers 2 .. pointsBefore+1 go to the points
        Bytes tagClassTag;         // the tag of the second ArchiveTestTag object
    };
    // The point class takes 1 and the points 2 and up, so with 7FFC points the tag class gets 7FFE
    // and its short tag is FFFE. For 7FFF the short tag would be FFFF, which already means a new
    // class, so the big form begins there: 7FFF, then 80007FFF, both low byte first.
    const Case cases[] = {
        {"class number 7FFE, the last short tag", 0x7FFC, {0xFE, 0xFF}},
        {"class number 7FFF, the first big tag", 0x7FFD, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}},
        {"class number 8000", 0x7FFE, {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<ArchiveTestPoint>> points;
        for (std::size_t i = 0; i < c.pointsBefore; ++i) points.push_back(MakePoint(static_cast<std::int32_t>(i)));
        auto t1 = MakeTag("a"), t2 = MakeTag("b");
        auto last = MakePoint(-5);
        Archive out;
        for (auto& p : points) out.WriteObject(p.get());
        const std::size_t tagStart = out.Bytes().size();
        out.WriteObject(t1.get());
        const std::size_t secondStart = out.Bytes().size();
        out.WriteObject(t2.get());
        out.WriteObject(last.get());

        // The first object of a class always comes with its class record, whatever its number.
        const Bytes record = NewClass(2, "ArchiveTestTag");
        EXPECT_EQ(Bytes(out.Bytes().begin() + static_cast<long>(tagStart),
                        out.Bytes().begin() + static_cast<long>(tagStart + record.size())),
                  record);
        // The last point still uses the short tag 01 80: the form depends on the class's number,
        // not on how far the numbering has come.
        const Bytes expectedTail = Cat({c.tagClassTag, {0x01, 'b'}, {0x01, 0x80, 0xFB, 0xFF, 0xFF, 0xFF}});
        EXPECT_EQ(Bytes(out.Bytes().begin() + static_cast<long>(secondStart), out.Bytes().end()), expectedTail);

        Archive in(out.Bytes());
        for (std::size_t i = 0; i < c.pointsBefore; ++i)
            ASSERT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, static_cast<std::int32_t>(i));
        EXPECT_EQ(in.ReadObjectAs<ArchiveTestTag>()->text, "a");
        EXPECT_EQ(in.ReadObjectAs<ArchiveTestTag>()->text, "b");
        EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, -5);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, BigFormIsReadForSmallNumbersToo) {
    // The second point names class 1 as 80000001 behind 7FFF, though 8001 would do; the writer
    // itself uses that form from 7FFF on.
    const Bytes bytes = Cat({NewClass(0, "ArchiveTestPoint"), {0x01, 0x00, 0x00, 0x00},
                             {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00}});
    Archive in(bytes);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 1);
    EXPECT_EQ(in.ReadObjectAs<ArchiveTestPoint>()->value, 2);
}

TEST(Archive, NestingIsLimited) {
    // A chain of `depth` node records, the innermost holding null.
    auto chain = [](int depth) {
        auto root = std::make_unique<ArchiveTestNode>();
        ArchiveTestNode* tip = root.get();
        for (int i = 1; i < depth; ++i) {
            tip->child = std::make_unique<ArchiveTestNode>();
            tip = static_cast<ArchiveTestNode*>(tip->child.get());
        }
        Archive out;
        out.WriteObject(root.get());
        return out.Bytes();
    };
    Archive ok(chain(Archive::kMaxNesting));
    EXPECT_NE(ok.ReadObject(), nullptr);
    EXPECT_EQ(ok.Remaining(), 0u);
    // Writing the deeper chain goes through; the limit acts on reading, where each nested record
    // adds another round of Serialize and ReadObject to the call stack. The null in the innermost
    // node does not count, as the chain of exactly kMaxNesting shows.
    Archive deep(chain(Archive::kMaxNesting + 1));
    const std::string message = ErrorOf([&] { deep.ReadObject(); });
    EXPECT_NE(message.find("nest"), std::string::npos) << message;
}

// ---------------------------------------------------------------- malformed input

TEST(Archive, MalformedInputFailsWithAClearError) {
    using Read = std::function<void(Archive&)>;
    const Read asPoint = [](Archive& ar) { ar.ReadObjectAs<ArchiveTestPoint>(); };
    // Used where a good point comes first: it gives class number 1 and object number 2 for the
    // damaged second record to name.
    const Read twoPoints = [](Archive& ar) {
        ar.ReadObjectAs<ArchiveTestPoint>();
        ar.ReadObjectAs<ArchiveTestPoint>();
    };
    const Read anyObject = [](Archive& ar) { ar.ReadObject(); };
    const Bytes point = Cat({NewClass(0, "ArchiveTestPoint"), {0x07, 0x00, 0x00, 0x00}});
    struct Case {
        const char* what;
        Bytes bytes;
        Read read;
        const char* message;  // part of the error text
    };
    // In a tag, the top bit marks a class number and no top bit an object number. So behind point,
    // 02 00 refers back to the object, which the reader refuses, and 02 80 names number 2 as a
    // class although it is an object. The forged lengths and counts ask for more than is left: 3
    // dwords need 12 bytes where 8 follow.
    const Case cases[] = {
        {"unknown class", Cat({NewClass(0, "NoSuchClass"), {0, 0, 0, 0}}), anyObject, "\"NoSuchClass\", which is unknown"},
        {"class name differs in case", Cat({NewClass(0, "archivetestpoint"), {0, 0, 0, 0}}), anyObject, "unknown"},
        {"schema mismatch", Cat({NewClass(1, "ArchiveTestPoint"), {0, 0, 0, 0}}), anyObject, "schema 1"},
        {"schema mismatch of a schema-2 class", Cat({NewClass(0, "ArchiveTestTag"), {0}}), anyObject, "schema 0"},
        {"back-reference", Cat({point, {0x02, 0x00}}), twoPoints, "refers back to object 2"},
        {"back-reference in the big form", Cat({point, {0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00}}), twoPoints,
         "refers back"},
        {"big form of number 0", {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}, anyObject, "refers back"},
        {"class tag naming an object", Cat({point, {0x02, 0x80, 0, 0, 0, 0}}), twoPoints, "not a class"},
        {"class tag before any class", {0x01, 0x80, 0, 0, 0, 0}, anyObject, "not a class"},
        {"class tag of number 0", {0x00, 0x80}, anyObject, "number 0"},
        {"big class tag naming an unseen number", Cat({point, {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}}), twoPoints,
         "not a class"},
        {"null where an object is required", {0x00, 0x00}, asPoint, "missing"},
        {"wrong class", Cat({NewClass(2, "ArchiveTestTag"), {0x00}}), asPoint, "\"ArchiveTestTag\""},
        {"forged class-name length", {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 'A', 'r'}, anyObject, "ends early"},
        {"forged 32-bit string length", Cat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Chars("ab")}),
         [](Archive& ar) { ar.ReadString(); }, "ends early"},
        {"forged 16-bit string length", Cat({{0xFF, 0xFD, 0xFF}, Chars("ab")}), [](Archive& ar) { ar.ReadString(); },
         "ends early"},
        {"forged 8-bit string length", Cat({{0xFE}, Chars("ab")}), [](Archive& ar) { ar.ReadString(); },
         "ends early"},
        {"wide-character string", {0xFF, 0xFE, 0xFF, 0x01, 'a', 0}, [](Archive& ar) { ar.ReadString(); },
         "wide-character"},
        {"forged word-array count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00},
         [](Archive& ar) { ar.ReadWordArray(); }, "exceeds the data"},
        {"forged dword-array count", {0x03, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}, [](Archive& ar) { ar.ReadDWordArray(); },
         "exceeds the data"},
        {"forged object-list count", {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
         [](Archive& ar) {
             // The long form gives 65536 records with two bytes left, so the count must be refused
             // before the list grows.
             std::vector<std::unique_ptr<ArchiveTestPoint>> list;
             ar.ObjectList(list);
         },
         "exceeds the data"},
        {"null inside an object list", {0x01, 0x00, 0x00, 0x00},
         [](Archive& ar) {
             // The null has its full two bytes, so the count passes and the record itself is
             // refused.
             std::vector<std::unique_ptr<ArchiveTestPoint>> list;
             ar.ObjectList(list);
         },
         "missing"},
        {"forged 16-bit count", {0x10, 0x00, 1, 2, 3}, [](Archive& ar) { ar.ReadWordCount(1); }, "exceeds the data"},
        {"read past the end", {0x01, 0x02, 0x03}, [](Archive& ar) { ar.ReadDWord(); }, "ends early"},
        {"empty input", {}, anyObject, "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive in(c.bytes);
        const std::string message = ErrorOf([&] { c.read(in); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_LE(in.Position(), c.bytes.size());
    }
}

namespace {

// A stream using every encoding; the reader below mirrors the writer.
void WriteSample(Archive& ar) {
    ar.WriteByte(5);
    ar.WriteWord(0x1234);
    ar.WriteDWord(0xCAFEBABE);
    ar.WriteFloat(0.5f);
    ar.WriteDouble(3.25);
    ar.WriteString("");
    ar.WriteString("abc");
    ar.WriteString(std::string(300, 's'));
    // The long string and long count forms, here holding short contents.
    const Bytes longForms = Cat({{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, Chars("zz"),
                                 {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}});
    // Goes in as raw bytes without a length: WriteString and WriteCount pick the shortest form and
    // would never write these. ReadSample takes them up with ReadString and ReadCount.
    ar.WriteBytes(longForms.data(), longForms.size());
    ar.WriteWordArray({1, 2, 3});
    ar.WriteDWordArray({4, 5});
    std::vector<std::unique_ptr<ArchiveTestBase>> list;
    list.push_back(MakePoint(1));
    list.push_back(MakeTag("t"));
    list.push_back(MakePoint(2));
    ar.ObjectList(list);
    ArchiveTestNode node;
    node.child = MakeTag("inner");
    ar.WriteObject(&node);
    ar.WriteObject(nullptr);
}

// Each call must match the write at the same place, since plain values carry no type mark in the
// stream. The results are dropped; this function only shows whether the stream can be read to its
// end.
void ReadSample(Archive& ar) {
    ar.ReadByte();
    ar.ReadWord();
    ar.ReadDWord();
    ar.ReadFloat();
    ar.ReadDouble();
    ar.ReadString();
    ar.ReadString();
    ar.ReadString();
    ar.ReadString();
    ar.ReadCount();
    ar.ReadWordArray();
    ar.ReadDWordArray();
    std::vector<std::unique_ptr<ArchiveTestBase>> list;
    ar.ObjectList(list);
    ar.ReadObjectAs<ArchiveTestNode>();
    // Not an ArchiveError, so that the truncation test cannot take a wrong object for a refused
    // read.
    if (ar.ReadObject() != nullptr) throw std::logic_error("null expected");
}

}  // namespace

TEST(Archive, TruncatedAtEveryOffsetFailsCleanly) {
    Archive out;
    WriteSample(out);
    const Bytes& full = out.Bytes();
    {
        // The whole stream must read through with nothing left over. That is what makes the loop
        // below valid: a stream without spare bytes at the end lacks something at every shorter
        // length.
        Archive in(full);
        ReadSample(in);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    for (std::size_t size = 0; size < full.size(); ++size) {
        SCOPED_TRACE(size);
        Archive in(Bytes(full.begin(), full.begin() + static_cast<long>(size)));
        EXPECT_THROW(ReadSample(in), ArchiveError);
        EXPECT_LE(in.Position(), size);
    }
}

// ---------------------------------------------------------------- files

namespace {

class ArchiveFile : public ::testing::Test {
protected:
    // A test may take the write permission away; the folder is removed after.
    void TearDown() override { ::chmod(dir.c_str(), 0700); }
    // Counts the direct entries only, not what lies in subfolders; {} stands for the end iterator.
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    TempFolder folder{"archive-test"};
    // A reference into folder, so folder has to be declared before it: members are built in the
    // order of declaration.
    const std::filesystem::path& dir = folder.Path();
};

}  // namespace

TEST_F(ArchiveFile, WritesAndReadsBackAndReplacesKeepingPermissions) {
    const auto path = dir / "model.kov";
    const Bytes first = {1, 2, 3, 0, 255};
    Archive::WriteFileAtomically(path, first);
    EXPECT_EQ(Archive::ReadFile(path), first);
    // A mode set by hand, which the replacing write has to carry over to the new content.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    Bytes second(200000);
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t>(i * 31);
    Archive::WriteFileAtomically(path, second);
    EXPECT_EQ(Archive::ReadFile(path), second);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file is left behind";

    // No bytes at all is valid content and gives an empty file.
    Archive::WriteFileAtomically(path, {});
    EXPECT_TRUE(Archive::ReadFile(path).empty());
}

TEST_F(ArchiveFile, SavingThroughALinkReplacesTheLinkedFile) {
    const auto target = dir / "real.kov";
    const auto link = dir / "link.kov";
    Archive::WriteFileAtomically(target, {1});
    std::filesystem::create_symlink(target, link);
    // Replacing the file at the link's own path would put a plain file in place of the link, so
    // the write has to go to the link's target.
    Archive::WriteFileAtomically(link, {2, 2});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Archive::ReadFile(target), (Bytes{2, 2}));
}

TEST_F(ArchiveFile, FailuresAreReportedAndLeaveTheOldContent) {
    // The target is a directory: the rename fails, the directory and its content stay.
    const auto occupied = dir / "occupied";
    std::filesystem::create_directory(occupied);
    // A file inside keeps the directory from being empty and shows afterwards that nothing in it
    // was lost.
    Archive::WriteFileAtomically(occupied / "inside", {9});
    std::string message = ErrorOf([&] { Archive::WriteFileAtomically(occupied, {1, 2, 3}); });
    EXPECT_NE(message.find(occupied.string()), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_EQ(Archive::ReadFile(occupied / "inside"), (Bytes{9}));
    EXPECT_EQ(EntriesInDir(), 1u) << "the temporary file is removed";

    message = ErrorOf([&] { Archive::WriteFileAtomically(dir / "missing" / "x.kov", {1}); });
    EXPECT_NE(message.find("missing"), std::string::npos) << message;

    message = ErrorOf([&] { Archive::ReadFile(dir / "absent.kov"); });
    EXPECT_NE(message.find("absent.kov"), std::string::npos) << message;
    // A directory can be found but not read as a file, which also has to end in an ArchiveError.
    EXPECT_THROW(Archive::ReadFile(occupied), ArchiveError);
}
