// What every fuzz target shares: a host that never blocks (every box takes
// its first button and is counted, the profile answers its defaults), a
// stop flag raised once a run has pumped messages too often (so a program
// or a wait that would never end comes back), the scratch file a reader of
// files is given each input in, the seed writer, and the start-up check
// that the target registers every class the program registers.
//
// A target defines WriteSeeds(dir) and names it in ARMIVO_FUZZ_INITIALIZE;
// with ARMIVO_FUZZ_SEEDS set to a folder, the program then writes its seed
// corpus there and exits.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "platform/Archive.h"
#include "platform/HeadlessHost.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"
#include "support/RegisteredClasses.h"
#include "support/RobotGeneratorServices.h"
#include "support/TempFolder.h"

namespace fuzz {

class FuzzHost : public platform::HeadlessHost {
public:
    // Pumps allowed per input before the stop flag is raised.
    int pumpBudget = 2000;
    int pumps = 0;

    void PumpMessages() override {
        if (++pumps > pumpBudget) platform::StopFlag::Set();
    }
    // A new input: no boxes, no pumps, the flag down.
    void Reset() {
        boxes = 0;
        pumps = 0;
        platform::StopFlag::Clear();
    }
};

inline FuzzHost& Host() {
    static FuzzHost host;
    return host;
}

inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The file each input is written to, removed at exit. It is never destroyed
// itself, so the exit handler still finds it.
inline const std::string& ScratchPath(const char* suffix = "") {
    static const std::string* const path = [suffix] {
        const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string tail = suffix;
        auto* name = new std::string(std::string(dir) + "/armivo-fuzz-XXXXXX" + tail);
        const int fd = ::mkstemps(name->data(), static_cast<int>(tail.size()));
        if (fd < 0) std::abort();
        ::close(fd);
        return name;
    }();
    static const bool removeAtExit = std::atexit([] { std::remove(path->c_str()); }) == 0;
    (void)removeAtExit;
    return *path;
}

// Writes the input to the scratch file and returns its path.
inline const std::string& WriteScratch(const std::uint8_t* data, std::size_t size, const char* suffix = "") {
    const std::string& path = ScratchPath(suffix);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

inline void WriteSeed(const std::string& dir, const std::string& name, const std::string& content) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f || std::fwrite(content.data(), 1, content.size(), f) != content.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write seed %s\n", name.c_str());
        std::exit(1);
    }
}

inline void WriteSeed(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    WriteSeed(dir, name, std::string(bytes.begin(), bytes.end()));
}

// A target that misses a class would reject every file holding one as
// unknown and never reach its reader: such a build refuses to fuzz.
inline void RequireEveryClassRegistered() {
    const std::vector<std::string> names = platform::ClassRegistry::Names();
    if (names == kRegisteredClasses) return;
    std::fprintf(stderr, "fuzz: this target registers %zu classes, the program %zu; missing:", names.size(),
                 kRegisteredClasses.size());
    for (const std::string& name : kRegisteredClasses)
        if (platform::ClassRegistry::Find(name) == nullptr) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    std::exit(3);
}

inline void Initialize(void (*writeSeeds)(const std::string& dir)) {
    platform::SetHost(&Host());
    RequireEveryClassRegistered();
    if (const char* dir = std::getenv("ARMIVO_FUZZ_SEEDS")) {
        writeSeeds(dir);
        std::exit(0);
    }
}

// A new input for a reader of files: written to the scratch file, whose
// path is returned, with the host reset.
inline const std::string& FileInput(const std::uint8_t* data, std::size_t size, const char* suffix = "") {
    const std::string& path = WriteScratch(data, size, suffix);
    Host().Reset();
    return path;
}

// A new model whose generated robot has the given number of joints.
inline void MakeRobotModel(CKovDoc& doc, int joints) {
    RobotGeneratorServices services(joints);
    ScopedDocumentServices scoped(services);
    doc.OnNewDocument();
    doc.RobotGenerator();
}

}  // namespace fuzz

// libFuzzer's start-up hook of a target whose seeds writeSeeds writes.
#define ARMIVO_FUZZ_INITIALIZE(writeSeeds)                \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        fuzz::Initialize(writeSeeds);                     \
        return 0;                                         \
    }
