// Builds IGES file texts for the tests, record by record, so that each case
// states only what it changes, and gives each test a scratch folder.
#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iges_test {

// One record: the data in columns 1 to 72, the section letter, the sequence
// number right-justified in columns 74 to 80, and a line end.
inline std::string Record(std::string_view data, char section, int sequence) {
    std::string record(data.substr(0, 72));
    record.resize(72, ' ');
    record += section;
    std::string number = std::to_string(sequence);
    record += std::string(7 - number.size(), ' ') + number;
    return record + "\n";
}

// An integer right-justified in a field of the given width.
inline std::string Field(long long value, std::size_t width = 8) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

struct TestEntity {
    TestEntity(int type_, std::string parameters_, std::optional<int> pointer_ = {},
               std::optional<int> lineCount_ = {})
        : type(type_), parameters(std::move(parameters_)), pointer(pointer_), lineCount(lineCount_) {}

    int type;
    std::string parameters;
    // Directory values that a case overrides; by default the P records written.
    std::optional<int> pointer;
    std::optional<int> lineCount;
};

// A file made of start lines, one global text, entities with their
// parameter texts (spread over P records of 64 columns) and a T record.
struct FileText {
    std::vector<std::string> start{"Made by a test."};
    std::string global = ",,6HArmivo,8Hpart.igs,,,16,38,7,308,15,6HArmivo,1.0,1,2HIN,1,0.001,,0.000001,1000.0,,,10,0,;";
    std::vector<TestEntity> entities;
    bool terminate = true;

    std::string Text() const {
        std::string text;
        int seq = 0;
        for (const std::string& s : start) text += Record(s, 'S', ++seq);
        seq = 0;
        for (std::size_t pos = 0; pos < global.size(); pos += 72) text += Record(global.substr(pos, 72), 'G', ++seq);
        std::string directory;
        std::string parameters;
        int d = 0;
        int p = 0;
        for (const TestEntity& e : entities) {
            const int firstP = p + 1;
            const int dirPointer = d + 1;
            std::size_t pos = 0;
            do {
                std::string segment = e.parameters.substr(pos, 64);
                segment.resize(64, ' ');
                parameters += Record(segment + " " + Field(dirPointer, 7), 'P', ++p);
                pos += 64;
            } while (pos < e.parameters.size());
            const int pointer = e.pointer.value_or(firstP);
            const int count = e.lineCount.value_or(p - firstP + 1);
            directory += Record(Field(e.type) + Field(pointer) + Field(0) + Field(1) + Field(1) + Field(0) +
                                    Field(0) + Field(0) + " 0 0 0 0",
                                'D', ++d);
            directory += Record(Field(e.type) + Field(1) + Field(3) + Field(count) + Field(0) + Field(0) +
                                    Field(0) + "LABEL   " + Field(0),
                                'D', ++d);
        }
        text += directory + parameters;
        if (terminate) {
            text += Record("S" + Field(static_cast<long long>(start.size()), 7) + "G" +
                               Field(static_cast<long long>((global.size() + 71) / 72), 7) + "D" + Field(d, 7) +
                               "P" + Field(p, 7),
                           'T', 1);
        }
        return text;
    }
};

// A scratch folder for one test, removed afterwards.
class IgesTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    std::string WriteFile(const std::string& name, const std::string& content) const {
        return folder_.Write(name, content);
    }
    static std::string ReadFile(const std::string& path) { return ReadText(path); }

    TempFolder folder_{"iges-test"};
};

}  // namespace iges_test
