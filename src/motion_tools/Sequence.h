// A teach sequence: the owned steps of one Sequence Control window, kept in
// order, and their `.seq` text file. Never part of a model file. Reading a
// file builds every step before any is inserted, so a file that cannot be
// opened or is damaged leaves the sequence as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "motion_tools/SequenceStep.h"
#include "platform/Archive.h"

class Sequence : public platform::Serializable {
public:
    // The most steps a file may announce (the step numbers the window takes).
    static constexpr int kMaxSteps = 10001;

    Sequence() = default;
    ~Sequence() override = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;
    // A sequence lives only with its window and writes nothing into an archive.
    void Serialize(platform::Archive& ar) override;

    int Count() const { return static_cast<int>(steps.size()); }
    void DeleteAll() { steps.clear(); }

    // Store: writes the count line ("%d     Number of steps to follow\n"
    // with the number of steps from start on) and those steps; the number
    // written, or -1 when the file could not be written. Load: reads the
    // count and inserts that many steps at start (clamped to the list),
    // steps missing at the end of the file taking the defaults; the number
    // inserted, or -1 (nothing changed) when the file cannot be opened, its
    // count is not a number from 0 to kMaxSteps, or a step holds a word that
    // is not a number.
    int ReadWrite(const std::string& path, bool store, int start);

    std::vector<std::unique_ptr<SequenceStep>> steps;
};
