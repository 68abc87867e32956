/*
 * Stores and loads values and polymorphic objects as a little-endian byte sequence held in memory,
 * and moves such sequences to and from disk. An archive works in one direction only, fixed by its
 * constructor, and using it the other way throws ArchiveError. Reads pass a check of the bytes
 * left before they touch the buffer. An object record names its class in full the first time and
 * by number afterwards, so the writer and the reader must number classes and objects in exactly
 * the same order. The class registry turns a stored name back into a ClassInfo that can create the
 * object.
 */
#include "platform/Archive.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Tags of the object records.
constexpr std::uint16_t kNullTag = 0x0000;
// Cannot clash with a class reference in word form: those numbers end at 0x7FFE, which gives
// 0xFFFE at most.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
// Announces that the number follows in 32 bits, with kBigClassTag marking a class.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// Numbers share the 31 bits below the big-form class bit.
constexpr std::uint32_t kMaxNumber = 0x7FFFFFFFu;

// Each ClassInfo sits behind its own pointer, so its address stays fixed while the table grows;
// archives keep and compare these addresses.
std::map<std::string, std::unique_ptr<ClassInfo>>& Registry() {
    // Classes register from static initialisers in many files; a function-local
    // table exists before the first of them runs.
    static std::map<std::string, std::unique_ptr<ClassInfo>> registry;
    return registry;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// ---------------------------------------------------------------- registry

const ClassInfo& ClassRegistry::Register(ClassInfo info) {
    auto& registry = Registry();
    // A second class of the same name would make stored names ambiguous. Thrown from a static
    // initialiser, this ends the program at startup.
    if (registry.count(info.name) != 0)
        throw std::logic_error("class " + Quoted(info.name) + " is registered twice");
    // Copied first, because the next line moves info away together with its name.
    std::string name = info.name;
    auto stored = std::make_unique<ClassInfo>(std::move(info));
    const ClassInfo& ref = *stored;
    registry.emplace(std::move(name), std::move(stored));
    return ref;
}

// Gives null for an unknown name; the callers here turn that into their own error.
const ClassInfo* ClassRegistry::Find(const std::string& name) {
    const auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> ClassRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

// ---------------------------------------------------------------- archive

Archive::Archive() : mode_(Mode::Store) {}

Archive::Archive(std::vector<std::uint8_t> bytes) : mode_(Mode::Load), bytes_(std::move(bytes)) {}

// Compares n with what is left instead of adding it to pos_, so a huge n cannot wrap round. It
// throws before anything is consumed.
void Archive::Need(std::size_t n) const {
    if (mode_ != Mode::Load) throw ArchiveError("reading from an archive that is being stored");
    if (n > Remaining())
        throw ArchiveError("the data ends early: " + std::to_string(n) + " bytes needed at offset " +
                           std::to_string(pos_) + ", " + std::to_string(Remaining()) + " left");
}

void Archive::MustStore() const {
    if (mode_ != Mode::Store) throw ArchiveError("writing into an archive that is being loaded");
}

// Lets a reader refuse a count before allocating for it. With 100 bytes left and 4 bytes each, 25
// items pass and 26 throw. A bytesEach of 0 skips the size test.
void Archive::CheckCount(std::size_t count, std::size_t bytesEach) const {
    if (mode_ != Mode::Load) throw ArchiveError("reading from an archive that is being stored");
    // Divide rather than multiply so a forged count cannot overflow the test.
    if (bytesEach != 0 && count > Remaining() / bytesEach)
        throw ArchiveError("a count of " + std::to_string(count) + " at offset " + std::to_string(pos_) +
                           " exceeds the data present (" + std::to_string(Remaining()) + " bytes left)");
}

// ---- plain values

void Archive::WriteByte(std::uint8_t v) {
    MustStore();
    bytes_.push_back(v);
}

// The low byte goes first: 0x1234 is stored as 34 12.
void Archive::WriteWord(std::uint16_t v) {
    MustStore();
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Archive::WriteDWord(std::uint32_t v) {
    MustStore();
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Archive::WriteInt(std::int32_t v) { WriteDWord(static_cast<std::uint32_t>(v)); }

// Copies the bit pattern, so negative zero and NaN survive the round trip.
void Archive::WriteFloat(float v) { WriteDWord(std::bit_cast<std::uint32_t>(v)); }

void Archive::WriteDouble(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    // Low half first, which makes all eight bytes little-endian.
    WriteDWord(static_cast<std::uint32_t>(bits));
    WriteDWord(static_cast<std::uint32_t>(bits >> 32));
}

std::uint8_t Archive::ReadByte() {
    Need(1);
    return bytes_[pos_++];
}

std::uint16_t Archive::ReadWord() {
    Need(2);
    const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t Archive::ReadDWord() {
    Need(4);
    std::uint32_t v = 0;
    // Starts at the highest byte and shifts down to the lowest: 78 56 34 12 becomes 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return v;
}

std::int32_t Archive::ReadInt() { return static_cast<std::int32_t>(ReadDWord()); }

float Archive::ReadFloat() { return std::bit_cast<float>(ReadDWord()); }

double Archive::ReadDouble() {
    // Asks for the whole value at once, so data cut off in the middle fails before the first half
    // is consumed.
    Need(8);
    const std::uint64_t low = ReadDWord();
    const std::uint64_t high = ReadDWord();
    return std::bit_cast<double>(low | (high << 32));
}

void Archive::Bool(bool& v) {
    // The same call serves both directions. When loading, any byte other than 0 counts as true.
    if (IsStoring())
        WriteByte(v ? 1 : 0);
    else
        v = ReadByte() != 0;
}

void Archive::Short(std::int16_t& v) {
    if (IsStoring())
        WriteWord(static_cast<std::uint16_t>(v));
    else
        v = static_cast<std::int16_t>(ReadWord());
}

void Archive::WriteBytes(const void* data, std::size_t size) {
    MustStore();
    // With no bytes to copy the pointer may be null, so it is not touched.
    if (size == 0) return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void Archive::ReadBytes(void* data, std::size_t size) {
    Need(size);
    if (size == 0) return;
    std::memcpy(data, bytes_.data() + pos_, size);
    pos_ += size;
}

// ---- strings and counts

void Archive::WriteString(const std::string& s) {
    const std::size_t n = s.size();
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw ArchiveError("a string of " + std::to_string(n) + " characters is too long for the archive");
    // Short lengths take one byte, and FF leads to a longer form. A length of 254 is FE, 255 is FF
    // FF 00, and 65534 is FF FF FF FE FF 00 00. The word form stops below 0xFFFE because that word
    // marks a wide-character string.
    if (n < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(n));
    }
    WriteBytes(s.data(), n);
}

std::string Archive::ReadString() {
    std::size_t n = ReadByte();
    if (n == 0xFF) {
        const std::uint16_t w = ReadWord();
        // FF FFFE introduces a wide-character string, which this system never writes.
        if (w == 0xFFFE) throw ArchiveError("a wide-character string at offset " + std::to_string(pos_ - 3) + " is not supported");
        n = w == 0xFFFF ? ReadDWord() : w;
    }
    // Checked before the string is built, so a false length fails without a large allocation.
    Need(n);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

void Archive::WriteCount(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw ArchiveError("a count of " + std::to_string(n) + " is too large for the archive");
    // 65534 still fits the word; 65535 is written as FFFF followed by the 32-bit count, because
    // FFFF is the escape.
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(n));
    }
}

// The result is not compared with the data left. Callers must do that with CheckCount before they
// allocate, as the array readers below do.
std::size_t Archive::ReadCount() {
    const std::uint16_t w = ReadWord();
    return w == 0xFFFF ? ReadDWord() : w;
}

// For fields of a fixed 16 bits with no escape: here 65535 is an ordinary count, so ReadWordCount
// is the matching reader, not ReadCount.
void Archive::WriteWordCount(std::size_t n, const char* what) {
    if (n > 0xFFFF)
        throw ArchiveError(std::string("the ") + what + " of " + std::to_string(n) +
                           " is too large for its 16-bit field (at most 65535)");
    WriteWord(static_cast<std::uint16_t>(n));
}

std::size_t Archive::ReadWordCount(std::size_t bytesEach) {
    const std::size_t n = ReadWord();
    // bytesEach should be the fewest bytes one item can take; a larger figure would refuse valid
    // data.
    CheckCount(n, bytesEach);
    return n;
}

void Archive::WriteWordArray(const std::vector<std::uint16_t>& a) {
    WriteCount(a.size());
    for (std::uint16_t v : a) WriteWord(v);
}

std::vector<std::uint16_t> Archive::ReadWordArray() {
    const std::size_t n = ReadCount();
    CheckCount(n, 2);
    std::vector<std::uint16_t> a(n);
    for (auto& v : a) v = ReadWord();
    return a;
}

void Archive::WriteDWordArray(const std::vector<std::uint32_t>& a) {
    WriteCount(a.size());
    for (std::uint32_t v : a) WriteDWord(v);
}

std::vector<std::uint32_t> Archive::ReadDWordArray() {
    const std::size_t n = ReadCount();
    CheckCount(n, 4);
    std::vector<std::uint32_t> a(n);
    for (auto& v : a) v = ReadDWord();
    return a;
}

// ---- object records

std::uint32_t Archive::TakeNumber() {
    // Classes and objects draw from one sequence. Every call must have its counterpart at the same
    // point on the other side, or later class references name the wrong entry.
    if (nextNumber_ > kMaxNumber) throw ArchiveError("too many objects for one archive");
    return nextNumber_++;
}

void Archive::WriteTag(std::uint32_t number, bool classTag) {
    // Class 5 becomes the word 0x8005. Number 0x7FFF no longer fits, so as a class it becomes 7FFF
    // followed by 0x80007FFF.
    if (number < kBigObjectTag) {
        WriteWord(static_cast<std::uint16_t>(classTag ? (kClassTag | number) : number));
    } else {
        WriteWord(kBigObjectTag);
        WriteDWord(classTag ? (kBigClassTag | number) : number);
    }
}

// Writes the class, then the object's own data. In a new archive the first object of a class makes
// that class number 1 and itself number 2; a second one is written as 0x8001 and takes number 3.
void Archive::WriteObject(Serializable* object) {
    MustStore();
    if (!object) {
        WriteWord(kNullTag);
        return;
    }
    const ClassInfo& info = object->GetRuntimeClass();
    auto seen = storedClasses_.find(&info);
    if (seen == storedClasses_.end()) {
        // A class the registry cannot find by its name could never be read back.
        if (ClassRegistry::Find(info.name) != &info)
            throw ArchiveError("class " + Quoted(info.name) + " is not registered and cannot be stored");
        if (info.name.size() > 0xFFFF) throw ArchiveError("a class name is too long for the archive");
        const std::uint32_t number = TakeNumber();
        WriteWord(kNewClassTag);
        WriteWord(info.schema);
        WriteWord(static_cast<std::uint16_t>(info.name.size()));
        WriteBytes(info.name.data(), info.name.size());
        // Entered before Serialize runs, so a nested object of the same class already finds the
        // number.
        storedClasses_.emplace(&info, number);
    } else {
        WriteTag(seen->second, true);
    }
    // Still has to be drawn, because the reader gives every object a slot too.
    TakeNumber();  // the object's own number; this system never refers back to it
    object->Serialize(*this);
}

// Reads a record up to the start of the object's data and returns its class, or null for a stored
// null. After a class is returned, ReadRecordBody must come next to keep the numbering in step.
const ClassInfo* Archive::ReadRecordClass() {
    if (mode_ != Mode::Load) throw ArchiveError("reading from an archive that is being stored");
    const std::size_t start = pos_;
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag) return nullptr;

    const ClassInfo* info = nullptr;
    if (tag == kNewClassTag) {
        const std::uint16_t schema = ReadWord();
        const std::uint16_t length = ReadWord();
        Need(length);
        std::string name(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        info = ClassRegistry::Find(name);
        if (!info) throw ArchiveError("the data names class " + Quoted(name) + ", which is unknown");
        // Only an equal schema is accepted, in either direction; there is no conversion here.
        if (info->schema != schema)
            throw ArchiveError("class " + Quoted(name) + " is stored with schema " + std::to_string(schema) +
                               ", but this program reads schema " + std::to_string(info->schema));
        TakeNumber();
        // Entry n - 1 holds number n, so this push must go with each number taken.
        numbered_.push_back(info);
    } else {
        std::uint32_t number = 0;
        bool isClass = false;
        if (tag == kBigObjectTag) {
            const std::uint32_t big = ReadDWord();
            isClass = (big & kBigClassTag) != 0;
            number = big & ~kBigClassTag;
        } else {
            isClass = (tag & kClassTag) != 0;
            number = tag & static_cast<std::uint32_t>(~kClassTag & 0xFFFF);
        }
        if (!isClass)
            throw ArchiveError("the object record at offset " + std::to_string(start) + " refers back to object " +
                               std::to_string(number) + "; shared objects are not supported");
        // Null entries stand for objects. After one class and one object, number 1 is accepted, 2
        // is refused as an object and 3 as out of range.
        if (number == 0 || number > numbered_.size() || numbered_[number - 1] == nullptr)
            throw ArchiveError("the object record at offset " + std::to_string(start) + " names number " +
                               std::to_string(number) + ", which is not a class read before");
        info = numbered_[number - 1];
    }

    // Serialize may read further objects, so nested data recurses. The limit stops it before the
    // next object is created, not after the stack has run out.
    if (nesting_ >= kMaxNesting)
        throw ArchiveError("object records nest more than " + std::to_string(kMaxNesting) + " deep");
    return info;
}

void Archive::ReadRecordBody(Serializable& object) {
    TakeNumber();
    // Reserves the object's slot before its members are read, as they take the numbers after it.
    numbered_.push_back(nullptr);

    // Lowers the depth again even when Serialize throws.
    struct NestingGuard {
        int& depth;
        explicit NestingGuard(int& d) : depth(d) { ++depth; }
        ~NestingGuard() { --depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
    } guard(nesting_);
    object.Serialize(*this);
}

std::unique_ptr<Serializable> Archive::ReadObject() {
    const ClassInfo* info = ReadRecordClass();
    if (!info) return nullptr;
    // A class may be registered without a way to create it; that is reported as an error, not
    // returned as null.
    std::unique_ptr<Serializable> object = info->create ? info->create() : nullptr;
    if (!object) throw ArchiveError("class " + Quoted(info->name) + " cannot be created");
    ReadRecordBody(*object);
    return object;
}

// ---------------------------------------------------------------- files

namespace {

// Takes the error code as an argument because closing a file or building the text may change
// errno.
[[noreturn]] void FileError(const char* verb, const std::filesystem::path& path, int error) {
    throw ArchiveError(std::string("Cannot ") + verb + " \"" + path.string() + "\": " +
                       std::generic_category().message(error));
}

}  // namespace

std::vector<std::uint8_t> Archive::ReadFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FileError("read", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which can overwrite errno.
        const int error = errno;
        ::close(fd);
        FileError("read", path, error);
    }
    // Only regular files are read: a directory is reported as EISDIR, anything else as EINVAL.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        FileError("read", path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    std::vector<std::uint8_t> bytes;
    // Only a reservation. The loop reads until the end of the file, so a size that changes
    // meanwhile does no harm.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the call before any data came; it is simply repeated.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            FileError("read", path, error);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

// Writes a temporary file beside the target, flushes it and renames it over the target. Until the
// rename, a failure leaves the old file as it was.
void Archive::WriteFileAtomically(const std::filesystem::path& requested, const std::vector<std::uint8_t>& bytes) {
    // Saving over a symbolic link replaces the file it points to, not the link.
    std::filesystem::path path = requested;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) path = resolved;
    }
    // A bare file name has no parent part, and the directory is needed for the temporary name and
    // for the final flush.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

    // The new file takes the old one's permissions; a file saved for the first
    // time gets the usual ones (the umask applies).
    mode_t mode = 0666;
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // Keeps the permission bits with set-user, set-group and sticky, but not the file type.
    if (existed) mode = old.st_mode & 07777;

    static unsigned counter = 0;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = ".";
        name += path.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(++counter);
        name += ".tmp";
        // The same directory means the same file system, which rename requires. For robot.dat in
        // process 4321 the first name is .robot.dat.4321.1.tmp.
        temp = dir / name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name that exists, and only then is another one worth trying; other
        // errors would come back each time.
        if (fd < 0 && errno != EEXIST) FileError("write", path, errno);
    }
    if (fd < 0) FileError("write", path, EEXIST);

    // Removes the temporary file and then throws, so the code after a call to it does not run. The
    // argument is read from errno before close and unlink can change it.
    auto fail = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        FileError("write", path, error);
    };
    // Set explicitly, because the umask may have cut the mode given to open.
    if (existed && ::fchmod(fd, mode) != 0) fail(errno);
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0) fail(errno);
    const int closed = ::close(fd);
    // Marks the descriptor as gone, so that fail does not close it a second time.
    fd = -1;
    if (closed != 0) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);

    // Make the rename itself durable; a failure here leaves a complete file in place.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace platform
