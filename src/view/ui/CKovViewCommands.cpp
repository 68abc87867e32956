// The view as the command target of its window: every table's entries are
// looked up by command number, and a command runs with the view counted busy
// so nothing it pumps can delete the view under it.
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

#include <QPointer>
#include <array>
#include <unordered_map>

std::span<const ViewCommandTable> AllViewCommandTables() {
    static const std::array tables = {
        DisplayCommands(),    ObjectCommands(),  GroupCommands(), WindowCommands(),   NewObjectCommands(),
        ParameterCommands(),  FileCommands(),    MotionCommands(), KinematicsCommands(), CaptureCommands(),
        StateCommands(),      SpaceBallCommands(), ModelOptionCommands(),
    };
    return tables;
}

const ViewCommand* FindViewCommand(int id) {
    static const std::unordered_map<int, const ViewCommand*> byId = [] {
        std::unordered_map<int, const ViewCommand*> map;
        for (ViewCommandTable table : AllViewCommandTables())
            for (const ViewCommand& command : table) map.emplace(command.id, &command);
        return map;
    }();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

bool CKovView::UpdateCommand(int id, CommandState& state) {
    const ViewCommand* command = FindViewCommand(id);
    if (command == nullptr || GetDocument() == nullptr) return false;
    state.enabled = command->enabled == nullptr || command->enabled(*this);
    state.checked = command->checked != nullptr && command->checked(*this);
    return true;
}

bool CKovView::RunCommand(int id) {
    const ViewCommand* command = FindViewCommand(id);
    if (command == nullptr || GetDocument() == nullptr) return false;
    if (command->enabled != nullptr && !command->enabled(*this)) return true;
    QPointer<CKovView> alive(this);
    ++busy_;
    command->run(*this);
    if (alive) --busy_;
    return true;
}
