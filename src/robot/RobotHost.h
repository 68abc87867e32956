// What the robot needs of the model document that owns it: the group list
// that carries the base, tool and link poses, the update pipeline and the
// redraw, the interference settings with the last check's result, and the
// linkages. The document implements it; the robot never owns its host.
#pragma once

class Group;
class Linkage;

// How an update is meant: a normal one tells the tool windows and a
// connected peer of the new joints; a trial (the robot trying joints for
// interference) only brings the model and its interference result up to
// date, so nobody outside the model hears of joints that were only tried.
enum class RobotUpdate { Normal, Trial };

class RobotHost {
public:
    virtual ~RobotHost();

    virtual int GroupCount() const = 0;
    // index must be below GroupCount().
    virtual Group& GetGroup(int index) = 0;

    // Dirty links into their groups, the group tree, linkages, objects,
    // interference and (for a normal update) tool windows and peer echo.
    virtual void UpdateRobot(RobotUpdate kind) = 0;
    // The group tree alone, after group or peripheral changes.
    virtual void ResolveGroupTable() = 0;
    // Every view of the model renders at once (no sender, no hint); pending
    // user-interface events are dispatched on the way.
    virtual void Redraw() = 0;

    // "Enable interference checking" and "Abort Paths with Interferences".
    virtual bool InterferenceCheckingEnabled() const = 0;
    virtual bool AbortPathsWithInterferences() const = 0;
    // Whether the last interference check found an interference.
    virtual bool LastInterferenceResult() const = 0;

    virtual int LinkageCount() const = 0;
    // index must be below LinkageCount().
    virtual const Linkage& GetLinkage(int index) const = 0;
};
