// The request a control program's "spawn" statement leaves for the
// application: a model file, a program file and a mode (0 nothing, 1 open the
// model, 2 or more open it and run the program). Every run clears the mode
// when it starts; the application's spawn step acts on it once the run that
// made it has completely returned. Names are kept to 199 characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class SpawnRequest {
public:
    static constexpr std::size_t kMaxName = 199;

    static SpawnRequest& Global();

    const std::string& ModelFile() const { return modelFile_; }
    const std::string& ProgramFile() const { return programFile_; }
    int Mode() const { return mode_; }

    // Longer names are cut to kMaxName characters.
    void SetModelFile(std::string_view name);
    void SetProgramFile(std::string_view name);
    void SetMode(int mode) { mode_ = mode; }
    void Clear() { mode_ = 0; }

    // The spawn step is taken by the application after the run has returned.
    // The control layer calls PostSpawnStep when a run has ended; the handler
    // the application installs defers the step to its event loop. Without a
    // handler nothing happens.
    static void SetSpawnStepHandler(std::function<void()> handler);
    static void PostSpawnStep();

private:
    std::string modelFile_;
    std::string programFile_;
    int mode_ = 0;
};
