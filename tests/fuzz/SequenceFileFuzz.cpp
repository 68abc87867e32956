// Feeds arbitrary bytes to the teach-sequence reader (.seq) and checks what
// it promises: a refused file changes nothing, and a read one inserts at
// most the steps a file may announce, each with a value count and a speed
// within their ranges.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "motion_tools/Sequence.h"

namespace {

using fuzz::Host;
using fuzz::Require;

void FuzzSequence(const std::string& path) {
    Sequence sequence;
    sequence.steps.push_back(std::make_unique<SequenceStep>());
    sequence.steps.push_back(std::make_unique<SequenceStep>());
    const int read = sequence.ReadWrite(path, false, 1);
    if (read < 0) {
        Require(sequence.Count() == 2);
        return;
    }
    Require(read <= Sequence::kMaxSteps && sequence.Count() == 2 + read);
    for (const auto& step : sequence.steps) {
        Require(step->valueCount >= 0 && step->valueCount <= SequenceStep::kMaxValues);
        Require(step->speed >= SequenceStep::kMinSpeed && step->speed <= SequenceStep::kMaxSpeed);
    }
}

void WriteSeeds(const std::string& dir) {
    const std::pair<const char*, std::string> seeds[] = {
        {"steps", "3     Number of steps to follow\n0  10.000000  2  1.500000 -2.250000 \n"
                  "9  0.500000  0  \n1 5 3 1 2 3\n"},
        {"lines", "2\r\n0\r\n5 12 1 2 3 4 5 6 7 8 9 10 11 12\r\n4 2 1 7\r\n"},
    };
    for (const auto& [name, text] : seeds) fuzz::WriteSeed(dir, name, text);
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::FileInput(data, size);
    FuzzSequence(path);
    return 0;
}
