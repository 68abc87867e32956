#include "document/CKovDoc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "document/DocumentServices.h"
#include "document/DocumentViews.h"
#include "document/ToolWindowHooks.h"
#include "platform/Host.h"

namespace {

// Empties an owning list. The elements are destroyed only after the list is
// already empty, so code that runs from a destructor (an edit dialog that
// closes) never sees a half-emptied document.
template <class T>
void ClearList(std::vector<T>& list) {
    std::vector<T> doomed = std::move(list);
    list.clear();
    doomed.clear();
}

// Takes the window out of its slot, then closes it.
template <class W>
void CloseToolWindow(W*& slot) {
    if (W* window = slot) {
        slot = nullptr;
        window->DestroyWindow();
    }
}

// Removes every entry equal to k and lowers every entry above it.
void RemoveAndLower(std::vector<std::uint16_t>& list, std::size_t k) {
    std::erase(list, static_cast<std::uint16_t>(k));
    for (std::uint16_t& entry : list)
        if (entry > k) --entry;
}

void EraseFirst(std::vector<std::uint16_t>& list, std::size_t value) {
    auto it = std::find(list.begin(), list.end(), static_cast<std::uint16_t>(value));
    if (it != list.end()) list.erase(it);
}

// An index above the deleted one moves down by one.
void Lower(std::uint16_t& index, std::size_t deleted) {
    if (index > deleted) --index;
}

struct DefaultMaterial {
    const char* name;
    std::uint32_t colour;
    std::uint32_t specular;
    std::uint8_t shininess;
};

// Colours are RGB with red in the low byte.
constexpr DefaultMaterial kDefaultMaterials[] = {
    {"Blue Plastic", 0x00FF0000, 0x00FFFFFF, 50}, {"Red Plastic", 0x000000FF, 0x00FFFFFF, 50},
    {"Green Plastic", 0x0000FF00, 0x00FFFFFF, 50}, {"Dark Grey", 0x00808080, 0x00FFFFFF, 50},
    {"Medium Grey", 0x00C0C0C0, 0x00FFFFFF, 50},  {"Silver", 0x00FFFF80, 0x00FFFFFF, 50},
    {"Gold", 0x0004E4FD, 0x0080FFFF, 100},        {"Tan", 0x003FAAC0, 0x00FFFFFF, 50},
    {"Orange", 0x000080FF, 0x00FFFFFF, 50},       {"Purple", 0x00C08080, 0x00FFFFFF, 50},
    {"White", 0x00FFFFFF, 0x00FFFFFF, 50},        {"Yellow", 0x0080FFFF, 0x00FFFFFF, 50},
};

}  // namespace

CKovDoc* GetActiveModelDoc() { return GetDocumentServices().ActiveModelDoc(); }

// ---------------------------------------------------------------- construction

CKovDoc::CKovDoc() {
    robot.document = this;
    // The robot owns the interpreter that runs its control programs.
    robot.MakeInterpreter();
    ResetSavedSettings();
}

CKovDoc::~CKovDoc() { DeleteContents(); }

void CKovDoc::ResetSavedSettings() {
    for (Light& light : lights) light = Light();
    lights[0].on = 1;
    preferences.SetDefaults();
    interferenceChecking = 0;
    abortPathsOnInterference = 1;
    highlightFirstInterference = 0;
    drawInterferenceLines = 1;
    fieldOfView = 40.0f;
    updatePeriod = 0.5f;
}

// ---------------------------------------------------------------- life cycle

void CKovDoc::DeleteContents() {
    ClearList(objects);
    ClearList(groups);
    ClearList(peripherals);
    ClearList(materials);
    ClearList(linkages);
    ClearList(dimensions);
    interferenceLines.clear();
    ClearList(interferences);
    robot.DeleteLinks();
    // The selection named an object of the old contents.
    selectedObject = -1;
    CloseToolWindow(trackGroupWindow);
    CloseToolWindow(dhTableWindow);
    CloseToolWindow(robotBaseWindow);
    CloseToolWindow(jointControlWindow);
    CloseToolWindow(robotToolWindow);
    CloseToolWindow(jacobianWindow);
    CloseToolWindow(linkageWindow);
    CloseToolWindow(dimensionsWindow);
    CloseToolWindow(robustnessWindow);
    CloseToolWindow(peripheralInputWindow);
    CloseToolWindow(programObserverWindow);
    // A window may close others as it goes, so each is taken out first.
    while (!boundWindows_.empty()) {
        ToolWindow* window = boundWindows_.back();
        boundWindows_.pop_back();
        window->DestroyWindow();
    }
}

void CKovDoc::AddBoundWindow(ToolWindow* window) {
    if (window != nullptr && std::find(boundWindows_.begin(), boundWindows_.end(), window) == boundWindows_.end())
        boundWindows_.push_back(window);
}

void CKovDoc::RemoveBoundWindow(ToolWindow* window) { std::erase(boundWindows_, window); }

bool CKovDoc::OnNewDocument() {
    DeleteContents();
    if (groups.empty()) {
        auto root = std::make_unique<Group>();
        root->name = kRootGroupName;
        groups.push_back(std::move(root));
    }
    DefaultMaterials();
    ApplyUpdatePeriod();
    GetDocumentServices().StartPeerSockets(robot);
    modified_ = false;
    return true;
}

bool CKovDoc::OnOpenDocument(const std::string& path) {
    DeleteContents();
    ResetSavedSettings();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::Archive::ReadFile(path);
    } catch (const std::exception& e) {
        ReportFileError(e.what());
        return false;
    }

    // The robot's own settings come from the file too; a failed load puts
    // back the ones it had.
    platform::Archive robotBefore;
    robotBefore.Embedded(robot);
    try {
        platform::Archive ar(std::move(bytes));
        ar.SetContext(this);
        Serialize(ar);
    } catch (const std::exception& e) {
        DeleteContents();
        ResetSavedSettings();
        try {
            platform::Archive restore(robotBefore.Bytes());
            restore.Embedded(robot);
        } catch (const std::exception&) {
            // Our own record always reads back; nothing to add if it did not.
        }
        ReportFileError("Cannot open \"" + path + "\": the file is damaged or is not a model file.\n" + e.what());
        return false;
    }

    platform::GetHost().WriteProfileString("Persist", "LastOpenFile", path);
    UpdateRobot();
    if (materials.empty()) {
        DefaultMaterials();
        MaterialsFromColours();
    }
    ApplyUpdatePeriod();
    // Loading gave the document its root group; it carries the root's name.
    groups[0]->name = kRootGroupName;
    GetDocumentServices().StartPeerSockets(robot);
    modified_ = false;
    return true;
}

bool CKovDoc::OnSaveDocument(const std::string& path) {
    platform::Archive ar;
    try {
        Serialize(ar);
        // A file the loader would refuse is not written: the bytes are read
        // back by the loader's own rules first.
        CKovDoc check;
        platform::Archive back(ar.Bytes());
        back.SetContext(&check);
        check.Serialize(back);
    } catch (const std::exception& e) {
        ReportFileError("Cannot save \"" + path + "\": " + e.what());
        return false;
    }
    try {
        platform::Archive::WriteFileAtomically(path, ar.Bytes());
    } catch (const std::exception& e) {
        ReportFileError(e.what());
        return false;
    }
    modified_ = false;
    return true;
}

bool CKovDoc::WriteRecoveryCopy(const std::string& path) {
    try {
        platform::Archive ar;
        Serialize(ar);
        platform::Archive::WriteFileAtomically(path, ar.Bytes());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CKovDoc::OnCloseDocument() {
    GetDocumentServices().CloseFrames(*this);
    DeleteContents();
}

void CKovDoc::ReportFileError(const std::string& text) {
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Error);
}

void CKovDoc::ApplyUpdatePeriod() {
    std::uint32_t milliseconds = kDefaultTimerPeriod;
    // The stored period stays as read; only the timer is kept sensible.
    if (std::isfinite(updatePeriod) && updatePeriod > 0.0f) {
        const double wanted = std::trunc(static_cast<double>(updatePeriod) * 1000.0);
        milliseconds = static_cast<std::uint32_t>(
            std::clamp(wanted, static_cast<double>(kMinTimerPeriod), static_cast<double>(kMaxTimerPeriod)));
    }
    platform::GetHost().SetTimerPeriod(milliseconds);
}

void CKovDoc::AddView(DocumentView* view) {
    if (view != nullptr && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void CKovDoc::RemoveView(DocumentView* view) { std::erase(views_, view); }

// ---------------------------------------------------------------- materials

void CKovDoc::DefaultMaterials() {
    ClearList(materials);
    for (const DefaultMaterial& d : kDefaultMaterials) {
        auto material = std::make_unique<Material>();
        material->name = d.name;
        material->colour = d.colour;
        material->specular = d.specular;
        material->shininess = d.shininess;
        materials.push_back(std::move(material));
    }
}

// ---------------------------------------------------------------- attaching

void CKovDoc::AttachObject(int k, int g) {
    if (k < 0 || static_cast<std::size_t>(k) >= objects.size() || g < 0 ||
        static_cast<std::size_t>(g) >= groups.size())
        return;
    Blob& object = *objects[static_cast<std::size_t>(k)];
    const std::size_t old = object.parentGroup;
    if (old != 0 && old < groups.size()) EraseFirst(groups[old]->members, static_cast<std::size_t>(k));

    Transform groupFromObject(object.orientation.x, object.orientation.y, object.orientation.z);
    groupFromObject.SetPosition(object.position);
    Transform worldFromObject;
    worldFromObject.Product(GroupWorld(old), groupFromObject);
    Transform newGroupFromWorld;
    if (g > 0) groups[static_cast<std::size_t>(g)]->worldTransform.Inverse(newGroupFromWorld);
    groupFromObject.Product(newGroupFromWorld, worldFromObject);
    groupFromObject.GetPosition(object.position);
    groupFromObject.GetFixedAngles(object.orientation);

    if (g > 0) groups[static_cast<std::size_t>(g)]->members.push_back(static_cast<std::uint16_t>(k));
    object.parentGroup = static_cast<std::uint16_t>(g);
    object.flags |= Blob::kWorldStale;
    object.Regenerate();
}

void CKovDoc::AttachGroup(int g, int p) {
    const std::size_t n = groups.size();
    if (g <= 0 || static_cast<std::size_t>(g) >= n || p < 0 || static_cast<std::size_t>(p) >= n) return;
    Group& group = *groups[static_cast<std::size_t>(g)];
    const std::size_t old = group.parent;
    if (old != 0 && old < n) EraseFirst(groups[old]->children, static_cast<std::size_t>(g));
    if (p > 0) groups[static_cast<std::size_t>(p)]->children.push_back(static_cast<std::uint16_t>(g));
    group.parent = static_cast<std::uint16_t>(p);
    Transform parentFromWorld;
    groups[static_cast<std::size_t>(p)]->worldTransform.Inverse(parentFromWorld);
    group.relativeTransform.Product(parentFromWorld, group.worldTransform);
    group.changed = 1;
}

// ---------------------------------------------------------------- deletions

void CKovDoc::DeleteObject(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= objects.size()) return;
    const std::size_t index = static_cast<std::size_t>(k);
    std::unique_ptr<Blob> doomed = std::move(objects[index]);
    objects.erase(objects.begin() + k);

    for (auto& group : groups) RemoveAndLower(group->members, index);
    // A dimension cannot measure an object that is gone.
    std::erase_if(dimensions, [index](const std::unique_ptr<Dimension>& d) {
        return d->objectA == index || d->objectB == index;
    });
    for (auto& d : dimensions) {
        Lower(d->objectA, index);
        Lower(d->objectB, index);
    }
    if (selectedObject == k)
        selectedObject = -1;
    else if (selectedObject > k)
        --selectedObject;
    // The tracker stays open but no longer receives points.
    trackGroupWindow = nullptr;
    doomed.reset();
}

int CKovDoc::DeleteGroup(int g) {
    if (g <= 0 || static_cast<std::size_t>(g) >= groups.size()) return 0;
    const std::size_t index = static_cast<std::size_t>(g);

    // Member 0 of a group the document made is its frame, which goes with it.
    {
        const std::vector<std::uint16_t>& members = groups[index]->members;
        if (!members.empty() && members[0] < objects.size() &&
            objects[members[0]]->GetRuntimeClass().name == "Frame")
            DeleteObject(members[0]);
    }
    // The other objects move to the root and keep their world poses. An entry
    // that does not name one of this group's objects is only dropped.
    while (!groups[index]->members.empty()) {
        const std::uint16_t k = groups[index]->members.front();
        if (k < objects.size() && objects[k]->parentGroup == index)
            AttachObject(k, 0);
        else
            groups[index]->members.erase(groups[index]->members.begin());
    }
    for (std::size_t k = 0; k < objects.size(); ++k)
        if (objects[k]->parentGroup == index) AttachObject(static_cast<int>(k), 0);
    // So do the child groups.
    while (!groups[index]->children.empty()) {
        const std::uint16_t c = groups[index]->children.front();
        if (c != 0 && c < groups.size() && c != index && groups[c]->parent == index)
            AttachGroup(c, 0);
        else
            groups[index]->children.erase(groups[index]->children.begin());
    }
    for (std::size_t c = 1; c < groups.size(); ++c)
        if (c != index && groups[c]->parent == index) AttachGroup(static_cast<int>(c), 0);

    std::unique_ptr<Group> doomed = std::move(groups[index]);
    groups.erase(groups.begin() + g);

    for (auto& group : groups) {
        RemoveAndLower(group->children, index);
        Lower(group->parent, index);
    }
    for (auto& object : objects) Lower(object->parentGroup, index);
    Lower(robot.toolGroup, index);
    Lower(robot.baseGroup, index);
    for (auto& link : robot.links) Lower(link->group, index);
    for (auto& device : peripherals) RemoveAndLower(device->groups, index);
    for (auto& linkage : linkages) {
        for (std::uint16_t* end : {&linkage->groupA, &linkage->groupB}) {
            if (*end == index)
                *end = 0;  // the solver skips it from now on
            else
                Lower(*end, index);
        }
    }
    std::erase_if(interferences, [index](const std::unique_ptr<Interference>& pair) {
        return pair->groupA == index || pair->groupB == index;
    });
    for (auto& pair : interferences) {
        Lower(pair->groupA, index);
        Lower(pair->groupB, index);
    }
    // A view whose camera sits on a group follows the renumbering.
    for (DocumentView* view : views_) view->OnGroupDeleted(g);
    return 1;
}

int CKovDoc::DeleteGroupWithObjects(int g) {
    if (g <= 0 || static_cast<std::size_t>(g) >= groups.size()) return 0;
    const std::size_t index = static_cast<std::size_t>(g);
    while (groups[index]->members.size() > 1) {
        const std::uint16_t k = groups[index]->members[1];
        if (k < objects.size())
            DeleteObject(k);
        else
            groups[index]->members.erase(groups[index]->members.begin() + 1);
    }
    return DeleteGroup(g);
}
