// The model-file archive: the byte-exact little-endian encodings every
// record of a .kov or .nbx file is written in, and the object records with
// their class records. Storing builds the bytes in memory; loading works on
// a byte buffer and checks every length and count against the bytes left,
// throwing ArchiveError instead of ever reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

class Archive;

// Raised for every malformed input and every refused value; the message says what was wrong.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Serializable;

// A class that can appear in an object record: its name and schema as they
// are written, and how to make an empty instance when one is read.
struct ClassInfo {
    std::string name;
    std::uint16_t schema = 0;
    std::function<std::unique_ptr<Serializable>()> create;
};

// Base of every class written as an object record or embedded record.
class Serializable {
public:
    virtual ~Serializable() = default;
    // The class record this object is written under.
    virtual const ClassInfo& GetRuntimeClass() const = 0;
    // Writes or reads the class's own part, depending on the archive's direction.
    virtual void Serialize(Archive& ar) = 0;
};

// The classes known by name. A class registers once (see ARMIVO_REGISTER_CLASS);
// reading a class record looks the name up here.
class ClassRegistry {
public:
    // Returns the stored entry, which stays valid for the life of the program.
    // Registering a second class under a name already taken is a programming
    // error and throws std::logic_error.
    static const ClassInfo& Register(ClassInfo info);
    // The class registered under exactly this name, or null.
    static const ClassInfo* Find(const std::string& name);
    // The names of every registered class, in name order.
    static std::vector<std::string> Names();
};

class Archive {
public:
    enum class Mode { Store, Load };

    // An archive that stores into an internal byte buffer.
    Archive();
    // An archive that loads from the given bytes.
    explicit Archive(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    // The bytes written so far (storing) or the whole input (loading).
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Loading: bytes not read yet.
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    // An opaque pointer the owner of the archive can hand to the records
    // (the document being loaded, for instance).
    void SetContext(void* context) { context_ = context; }
    void* Context() const { return context_; }

    // ---- plain values
    void WriteByte(std::uint8_t v);
    void WriteWord(std::uint16_t v);
    void WriteDWord(std::uint32_t v);
    void WriteInt(std::int32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    std::int32_t ReadInt();
    float ReadFloat();
    double ReadDouble();

    // Raw bytes without any length (used by fixed-size records).
    void WriteBytes(const void* data, std::size_t size);
    void ReadBytes(void* data, std::size_t size);

    // String: 1-byte length below 255, else FF + 16-bit length below 0xFFFE,
    // else FF FFFF + 32-bit length; then the characters without terminator.
    void WriteString(const std::string& s);
    std::string ReadString();

    // Count: 16-bit below 0xFFFF, else FFFF + 32-bit.
    void WriteCount(std::size_t n);
    std::size_t ReadCount();

    // A count kept in a plain 16-bit field: storing refuses a value above 65535
    // rather than truncating it (`what` names the count in the message).
    void WriteWordCount(std::size_t n, const char* what = "count");
    // Reads a 16-bit count and, when bytesEach is given, checks that that many
    // bytes per element are present before the caller allocates anything.
    std::size_t ReadWordCount(std::size_t bytesEach = 0);
    // Loading: throws unless count elements of bytesEach bytes can still follow.
    void CheckCount(std::size_t count, std::size_t bytesEach) const;

    // Word array and double-word array: a count, then the elements. Loading checks
    // the count against the bytes left before allocating.
    void WriteWordArray(const std::vector<std::uint16_t>& a);
    std::vector<std::uint16_t> ReadWordArray();
    void WriteDWordArray(const std::vector<std::uint32_t>& a);
    std::vector<std::uint32_t> ReadDWordArray();

    // Two-way forms for Serialize bodies: store the value or load into it.
    void Byte(std::uint8_t& v) { IsStoring() ? WriteByte(v) : void(v = ReadByte()); }
    void Bool(bool& v);  // one byte, any non-zero reads as true
    void Word(std::uint16_t& v) { IsStoring() ? WriteWord(v) : void(v = ReadWord()); }
    void Short(std::int16_t& v);
    void DWord(std::uint32_t& v) { IsStoring() ? WriteDWord(v) : void(v = ReadDWord()); }
    void Int(std::int32_t& v) { IsStoring() ? WriteInt(v) : void(v = ReadInt()); }
    void Float(float& v) { IsStoring() ? WriteFloat(v) : void(v = ReadFloat()); }
    void Double(double& v) { IsStoring() ? WriteDouble(v) : void(v = ReadDouble()); }
    void String(std::string& s) { IsStoring() ? WriteString(s) : void(s = ReadString()); }

    // ---- object records
    // Writes an object record: a new-class record the first time the class is
    // seen (FFFF, schema, name length, name), later the class tag 0x8000|number
    // (or the big form 7FFF + 0x80000000|number once numbers pass 0x7FFE); then
    // the object's Serialize part. Null writes the tag 0000. Class records and
    // objects share one numbering from 1.
    void WriteObject(Serializable* object);
    // Reads an object record. A class unknown to the registry, a schema other than
    // the registered one, or a back-reference to an earlier object fails the load.
    // Returns null only for the null tag.
    std::unique_ptr<Serializable> ReadObject();

    // Reads an object record that must be present and of class T (or derived).
    template <class T>
    std::unique_ptr<T> ReadObjectAs() {
        std::unique_ptr<Serializable> obj = ReadObject();
        if (!obj) throw ArchiveError("a required object is missing (null record)");
        T* typed = dynamic_cast<T*>(obj.get());
        if (!typed) throw ArchiveError("object of class \"" + obj->GetRuntimeClass().name + "\" where another class was expected");
        obj.release();
        return std::unique_ptr<T>(typed);
    }

    // Reads an object record that must be present and of exactly class T into
    // the given object, without creating one: for records kept by value.
    template <class T>
    void ReadObjectInto(T& object) {
        const ClassInfo* info = ReadRecordClass();
        if (!info) throw ArchiveError("a required object is missing (null record)");
        if (info != &T::Class())
            throw ArchiveError("object of class \"" + info->name + "\" where another class was expected");
        ReadRecordBody(object);
    }

    // An object list whose elements are kept by value (class T exactly): the
    // same records as ObjectList, loaded without an allocation per element.
    template <class T>
    void ObjectValueList(std::vector<T>& list) {
        if (IsStoring()) {
            WriteCount(list.size());
            for (T& element : list) WriteObject(&element);
        } else {
            std::size_t n = ReadCount();
            // Every record takes at least two bytes (its tag).
            if (n > Remaining() / 2) throw ArchiveError("object list count exceeds the data present");
            std::vector<T> loaded(n);
            for (T& element : loaded) ReadObjectInto(element);
            list = std::move(loaded);
        }
    }

    // Object list: a count, then one object record per element. Loading replaces
    // the list's content; every element must be present and of class T.
    template <class T>
    void ObjectList(std::vector<std::unique_ptr<T>>& list) {
        if (IsStoring()) {
            WriteCount(list.size());
            for (auto& p : list) WriteObject(p.get());
        } else {
            std::size_t n = ReadCount();
            // Every record takes at least two bytes (its tag).
            if (n > Remaining() / 2) throw ArchiveError("object list count exceeds the data present");
            std::vector<std::unique_ptr<T>> loaded;
            loaded.reserve(n);
            for (std::size_t i = 0; i < n; ++i) loaded.push_back(ReadObjectAs<T>());
            list = std::move(loaded);
        }
    }

    // Embedded record: the object's own part alone, without a tag.
    void Embedded(Serializable& object) { object.Serialize(*this); }

    // ---- files
    // The whole content of a file; throws ArchiveError naming the file and the
    // system's reason when it cannot be read.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
    // Writes the bytes to a new file beside the target and renames it over the
    // target only once everything is on disk, so a failed save leaves the old
    // file as it was. Throws ArchiveError on any failure.
    static void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    // Object records nest at most this deep when loading, so a forged file
    // cannot exhaust the stack.
    static constexpr int kMaxNesting = 1000;

private:
    void Need(std::size_t n) const;  // throws unless n bytes remain
    void MustStore() const;          // throws unless the archive is storing
    void WriteTag(std::uint32_t number, bool classTag);
    std::uint32_t TakeNumber();
    // The two halves of reading an object record: its tag (and class record,
    // when new), giving the class or null for the null tag; then the object's
    // number and its own part, read into the object.
    const ClassInfo* ReadRecordClass();
    void ReadRecordBody(Serializable& object);

    Mode mode_;
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    void* context_ = nullptr;
    // Loading: number -> class info (objects hold a null slot).
    std::vector<const ClassInfo*> numbered_;  // index = number - 1
    // Storing: class info -> the number of its class record.
    std::unordered_map<const ClassInfo*, std::uint32_t> storedClasses_;
    std::uint32_t nextNumber_ = 1;
    int nesting_ = 0;
};

}  // namespace platform

// Registers a class under its name and schema and defines T::GetRuntimeClass's
// static record. Use once in the class's .cpp file:
//   ARMIVO_REGISTER_CLASS(Material, "Material", 0)
// The class declares:  const platform::ClassInfo& GetRuntimeClass() const override;
//                      static const platform::ClassInfo& Class();
#define ARMIVO_REGISTER_CLASS(T, NAME, SCHEMA)                                                          \
    const platform::ClassInfo& T::Class() {                                                          \
        static const platform::ClassInfo& info = platform::ClassRegistry::Register(                  \
            {NAME, SCHEMA, [] { return std::unique_ptr<platform::Serializable>(new T()); }});        \
        return info;                                                                                 \
    }                                                                                                \
    const platform::ClassInfo& T::GetRuntimeClass() const { return T::Class(); }                     \
    namespace {                                                                                      \
    [[maybe_unused]] const platform::ClassInfo& armivo_registered_##T = T::Class();                  \
    }
