// The model document: one whole work cell with its robot, the objects, the
// group tree that places them, materials and lights, linkages, dimensions,
// interference pairs, peripheral devices, the display preferences that are
// saved with the model, and the slots of the tool windows showing it.
// It owns every element of its lists. References between the lists are
// 16-bit indices, and every deletion renumbers them, so each object names
// an existing group and material and group 0 is always the root "WORLD".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/UserDefaultParameters.h"
#include "foundation/FloatArray.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "platform/Archive.h"
#include "robot/Robot.h"
#include "robot/RobotHost.h"
#include "scene/Blob.h"
#include "scene/Dimension.h"
#include "scene/Group.h"
#include "scene/Interference.h"
#include "scene/Light.h"
#include "scene/Linkage.h"
#include "scene/Material.h"
#include "scene/PeripheralActuator.h"

class DocumentView;
class ToolWindow;
class TransformToolWindow;
class RefreshToolWindow;
class TrackToolWindow;
class DimensionsToolWindow;
class RobustnessToolWindow;

class CKovDoc : public RobotHost {
public:
    static constexpr int kLightCount = 8;
    // The schema byte a model file is written with.
    static constexpr std::uint8_t kFileSchema = 5;
    static constexpr const char* kRootGroupName = "WORLD";
    static constexpr const char* kGroupLoopText = "Loop Encountered while parsing\nthe Group Table!";
    // The hint the robot generator redraws with.
    static constexpr int kRobotGeneratedHint = 4;
    // The timer period stands within these bounds (milliseconds); a period
    // that is not a positive finite number runs the timer at the default.
    static constexpr std::uint32_t kMinTimerPeriod = 10;
    static constexpr std::uint32_t kMaxTimerPeriod = 3600000;
    static constexpr std::uint32_t kDefaultTimerPeriod = 500;

    CKovDoc();
    ~CKovDoc() override;
    CKovDoc(const CKovDoc&) = delete;
    CKovDoc& operator=(const CKovDoc&) = delete;

    // ================================================================ operations built elsewhere
    // Editing, robot building, merge and the group-by-name interface. They are
    // defined in CKovDocEdit.cpp, CKovDocRobot.cpp and GroupByName.cpp, except
    // AttachObject, AttachGroup and DefaultMaterials, which the deletions and
    // the new document need and CKovDoc.cpp defines.

    // Objects and groups are named by 16-bit references: a model holds at
    // most this many of each.
    static constexpr std::size_t kMaxObjects = 65535;
    static constexpr std::size_t kMaxGroups = 65535;
    static constexpr const char* kTooManyObjectsText = "The model cannot hold more than 65535 objects.";
    static constexpr const char* kTooManyGroupsText = "The model cannot hold more than 65535 groups.";
    // Whether that many more objects and groups fit; says which do not.
    bool HasRoomFor(std::size_t moreObjects, std::size_t moreGroups) const;

    // ---- groups
    // Appends a group "User Group <g>" under parent with a new green Frame as
    // member 0; returns its index g.
    std::uint16_t AddUserGroup(std::uint16_t parent);
    // AddUserGroup, then the frame's axis lengths := (size, size, size).
    std::uint16_t NewGroupWithFrame(std::uint16_t parent, float size);
    // Moves group g under parent p keeping its world pose; refuses group 0 and
    // indices past the end.
    void AttachGroup(int g, int p);
    // Copies group g with its member objects into target; returns the new index
    // there, or -1 (nothing copied) for group 0 or an index past the end.
    int CopyGroupTo(int g, CKovDoc& target);
    // The modal group-picking dialog: the chosen group, or -1.
    int PickGroup();

    // ---- objects
    // Moves object k into group g keeping its world pose; refuses indices past the end.
    void AttachObject(int k, int g);
    // Every object of g but its frame moves to group t.
    void AttachGroupObjects(int g, int t);
    // Appends a copy of object k; its index, or a negative value when no copy
    // was made (the shape cannot copy itself, or k names no object).
    int CopyObject(int k);

    // ---- peripheral devices (devices 1-based here, 0 = none)
    void MovePeripheralGroup(int group, int oldDevice, int newDevice);
    // Deletes device d (0-based) and renumbers the groups' channels.
    void DeletePeripheral(int d);
    // Sets device i's value from values[i] for as many as both have; returns that number.
    int SetPeripheralValues(const FloatArray& values);
    void GetPeripheralValues(FloatArray& values) const;

    // ---- whole model
    // Replaces the material list by the twelve default materials.
    void DefaultMaterials();
    void ScaleFacets(float factor);
    void ScaleModel(float factor);
    void OpenFourViews();
    void OpenJointGraph();

    // ---- robot building and merge
    void BuildDefaultRobotObjects(const Transform& toolFromLastLink, std::uint8_t recomputeLength);
    void RegenerateRobotObjects(std::uint8_t recomputeLength);
    void RobotGenerator();
    void InsertLink(int i);
    void RemoveLink(int i);
    void RunExtrinsicCalibration();
    // Merges the model file at path under the seven "Model Merge Options".
    // (Called directly: nothing derives from the document.)
    bool Merge(const std::string& path, const std::array<std::uint8_t, 7>& options);

    // ---- groups by name (names compared with SameName)
    std::int32_t FindGroup(const std::string& name) const;
    bool GetGroupRelativeTransform(const std::string& name, Transform& out) const;
    bool GetGroupWorldTransform(const std::string& name, Transform& out) const;
    bool SetGroupRelativeTransform(const std::string& name, const Transform& relative);
    bool AttachGroupByName(const std::string& groupName, const std::string& parentName);
    bool ShowGroupByName(const std::string& name, std::uint8_t show);
    void ShowBranch(std::uint16_t g, std::uint8_t firstMemberOnly, std::uint8_t show);
    void ShowFrames(std::uint8_t show);
    void Fade(std::int32_t steps, float target);
    int AddFrameObject(const Transform& pose, std::uint32_t colour, const Vector& axisLengths);

    // ---- exports (CKovDocExport.cpp); world coordinates of the last update.
    // Each returns false after reporting a file it could not write.
    bool ExportLines(const std::string& path) const;
    bool ExportPoints(const std::string& path) const;
    bool ExportDxf(const std::string& path) const;
    // group <= 0 exports every object, a positive group only its own objects.
    bool ExportIgesLines(const std::string& path, std::int32_t group) const;
    // The materials and meshes of group g's objects but its frame, in the group's frame.
    bool ExportGroupNbx(const std::string& path, int g) const;

    // ================================================================ life cycle
    // The model file: writes or reads the whole document. Loading assumes an
    // empty document; it repairs every reference the file got wrong (see
    // RepairReferences) and throws platform::ArchiveError for a file it
    // cannot read.
    void Serialize(platform::Archive& ar);
    // Deletes every list element and the robot's links and closes every tool
    // window; lights, preferences, flags and settings keep their values.
    void DeleteContents();
    // A new model: the root group, the default materials, no objects, no links.
    bool OnNewDocument();
    // Reads the model file. A file that cannot be read is reported through the
    // host, leaves the document empty and returns false.
    bool OnOpenDocument(const std::string& path);
    // Writes the model file in place of the old one only once it is complete;
    // a failure is reported through the host, leaves the old file and returns false.
    bool OnSaveDocument(const std::string& path);
    // Closes the frames that show the document and deletes its contents.
    void OnCloseDocument();
    // Restarts the main frame's update timer with this document's update period.
    void ApplyUpdatePeriod();
    // The pre-action step of the editing commands: writes a recovery copy of
    // the whole model to path (in place of an older copy only once it is
    // complete), leaving the document's path and modified flag alone. False,
    // silently, when the copy could not be made.
    bool WriteRecoveryCopy(const std::string& path);

    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    bool IsModified() const { return modified_; }
    void SetPathName(const std::string& path) { pathName_ = path; }
    const std::string& GetPathName() const { return pathName_; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& GetTitle() const { return title_; }

    // The other windows that act on this document (editors, attachment and
    // group windows, the point-of-view window, ...). They are closed, like
    // the tool windows in the slots below, when the contents go.
    void AddBoundWindow(ToolWindow* window);
    void RemoveBoundWindow(ToolWindow* window);

    // The views showing this document, in the order they were added.
    void AddView(DocumentView* view);
    void RemoveView(DocumentView* view);
    const std::vector<DocumentView*>& GetViews() const { return views_; }

    // ================================================================ deletions
    // Deletes object k and renumbers the member lists, the dimensions (one that
    // measured k is deleted) and the selection. Indices past the end do nothing.
    void DeleteObject(int k);
    // Deletes group g (at least 1): its Frame, its other objects and child
    // groups moved to the root with their world poses, every reference
    // renumbered. 1 when done, 0 for group 0 or an index past the end.
    int DeleteGroup(int g);
    // Deletes every object of g but member 0, then the group itself.
    int DeleteGroupWithObjects(int g);

    // ================================================================ update pipeline
    void UpdateRobot() { UpdateRobot(RobotUpdate::Normal); }
    void UpdateRobot(RobotUpdate kind) override;
    void ResolveGroupTable() override;
    void ApplyPeripherals();
    void SolveLinkages();
    void PlaceObjects();
    void UpdateDimensions();
    float GetRobustness();
    // Places the objects, has every view but the sender render and lets the
    // user interface run its queued events.
    virtual void Redraw(DocumentView* sender, int hint, void* hintObject);
    void Redraw() override { Redraw(nullptr, 0, nullptr); }
    void SetUpdatePending() { updatePending = 1; }
    void FlushPendingUpdate();

    // ================================================================ interference
    // 1 when an active pair's objects cut through each other.
    std::uint8_t CheckInterference();
    std::uint8_t TestObjectPair(const Blob& a, const Blob& b, float clearance);
    std::uint8_t TestFacetPair(const Blob& a, int i, const Blob& b, int j, Vector segment[2], float clearance) const;
    std::uint8_t CrossPlane(const Blob& x, int i, const Blob& y, int j, Vector out[2]) const;
    // Facet i of x cuts through the plane of facet j of y, which meets x's
    // plane along an edge: 1 with the common part of the two in segment
    // when it has a length.
    std::uint8_t TouchingOverlap(const Blob& x, int i, const Blob& y, int j, Vector segment[2]) const;

    // ================================================================ model file
    // Gives every object the first material of its colour, appending one
    // named "R %d, G %d, B %d" for a colour that has none.
    void MaterialsFromColours();

    // ================================================================ RobotHost
    int GroupCount() const override { return static_cast<int>(groups.size()); }
    Group& GetGroup(int index) override { return *groups[static_cast<std::size_t>(index)]; }
    bool InterferenceCheckingEnabled() const override { return interferenceChecking != 0; }
    bool AbortPathsWithInterferences() const override { return abortPathsOnInterference != 0; }
    bool LastInterferenceResult() const override { return lastInterference != 0; }
    int LinkageCount() const override { return static_cast<int>(linkages.size()); }
    const Linkage& GetLinkage(int index) const override { return *linkages[static_cast<std::size_t>(index)]; }

    // ================================================================ data
    Robot robot;
    std::vector<std::unique_ptr<Group>> groups;  // element 0 is the root "WORLD"
    std::vector<std::unique_ptr<Blob>> objects;  // drawn in this order
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Linkage>> linkages;
    std::vector<std::unique_ptr<Dimension>> dimensions;
    std::vector<std::unique_ptr<Interference>> interferences;
    std::array<Light, kLightCount> lights;  // light 0 on
    UserDefaultParameters preferences;
    std::vector<std::unique_ptr<PeripheralActuator>> peripherals;  // groups name them by 1-based channel
    // End points of the crossing segments of the last interference check, two
    // per segment; never saved.
    std::vector<Vector> interferenceLines;
    std::uint8_t updatePending = 0;  // a timer tick brings the model up to date
    float updatePeriod = 0.5f;       // seconds
    std::uint8_t interferenceChecking = 0;          // "Enable interference checking"
    std::uint8_t abortPathsOnInterference = 1;      // "Abort Paths with Interferences"
    std::uint8_t highlightFirstInterference = 0;    // "Highlight first interfering object"
    std::uint8_t drawInterferenceLines = 1;         // "Draw interference lines"
    std::uint8_t lastInterference = 0;              // the last check found an interference
    Vector rotationPivot;                           // centre of mouse rotation in the views
    std::int32_t selectedObject = -1;               // index into objects, -1 = none
    float colourIntensity = 1.0f;                   // multiplies every drawn colour; never saved
    float fieldOfView = 40.0f;                      // degrees
    float typicalLinkLength = 0.0f;                 // sizes the robot's objects; never saved

    // The open tool windows of this document (null = not open). The window
    // that opens stores itself here and clears its slot when it closes.
    TransformToolWindow* robotBaseWindow = nullptr;
    TransformToolWindow* robotToolWindow = nullptr;
    RefreshToolWindow* jointControlWindow = nullptr;
    TrackToolWindow* trackGroupWindow = nullptr;
    RefreshToolWindow* dhTableWindow = nullptr;
    RefreshToolWindow* jacobianWindow = nullptr;
    ToolWindow* linkageWindow = nullptr;
    DimensionsToolWindow* dimensionsWindow = nullptr;
    RobustnessToolWindow* robustnessWindow = nullptr;
    ToolWindow* peripheralInputWindow = nullptr;
    ToolWindow* programObserverWindow = nullptr;

private:
    // The group tree and everything below it; a trial tells no tool window.
    void Resolve(bool trial);
    // Each dimension's vector from the objects' first vertices.
    void MeasureDimensions();
    // The world pose of group g, the identity for an index that names no group.
    const Transform& GroupWorld(std::size_t g) const;
    // After a load: every reference the file got wrong is mended or dropped.
    void RepairReferences();
    // The saved settings back to those of a new document.
    void ResetSavedSettings();
    // Reports a failed open or save through the host.
    static void ReportFileError(const std::string& text);

    std::vector<DocumentView*> views_;
    std::vector<ToolWindow*> boundWindows_;
    bool modified_ = false;
    std::string pathName_;
    std::string title_;
    // The group-loop box is open: updates arriving meanwhile resolve nothing.
    bool loopMessageOpen_ = false;
};

// The active model document, as the application reports it (null when no
// model window is active, or under a program editor).
CKovDoc* GetActiveModelDoc();
