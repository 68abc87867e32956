/*
 * Keeps one process-wide request, a model file and a program file name, and one handler that
 * carries out the spawn step.
 */
#include "control/SpawnRequest.h"

#include <utility>

namespace {

std::function<void()>& StepHandler() {
    static std::function<void()> handler;
    return handler;
}

// Longer names are cut to kMaxName characters without a report.
std::string Cut(std::string_view name) {
    return std::string(name.substr(0, SpawnRequest::kMaxName));
}

}  // namespace

SpawnRequest& SpawnRequest::Global() {
    static SpawnRequest request;
    return request;
}

void SpawnRequest::SetModelFile(std::string_view name) { modelFile_ = Cut(name); }

void SpawnRequest::SetProgramFile(std::string_view name) { programFile_ = Cut(name); }

void SpawnRequest::SetSpawnStepHandler(std::function<void()> handler) { StepHandler() = std::move(handler); }

void SpawnRequest::PostSpawnStep() {
    // Calls the handler directly; without one, nothing happens.
    if (StepHandler()) StepHandler()();
}
