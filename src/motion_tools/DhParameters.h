// The working part of the Denavit–Hartenberg window: the link shown, its
// four parameters and joint type as edited, and the edits applied to the
// robot, links inserted and removed, and the default robot geometry rebuilt.
// A robot without links shows nothing, and no index past the list is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKovDoc;

class DhParameters {
public:
    static constexpr const char* kInsertBeforeText =
        "A link will be inserted before the current link.\nAre you sure you wish to do this?";
    static constexpr const char* kAddAfterText =
        "A link will be added after the current link.\nAre you sure you wish to do this?";
    static constexpr const char* kRemoveText = "The current link will be removed!\nAre you sure you wish to do this?";
    static constexpr const char* kBuildDefaultText =
        "The robot, its base, and its tool will be replaced with\na default 'stick-figure'.  Are you sure you wish to do "
        "this?";

    // The link index wraps into the list; the fields load that link and the
    // edited flags clear. Without links the fields are left and false returned.
    bool Refresh();
    // The list lines, one per link: "%d\t%7.1f\t%7.1f\t%7.1f\t%7.1f\t%s".
    std::vector<std::string> LinkLines() const;
    // The fields (already read) into the current link, then the model update
    // and, when ticked, the default geometry rebuilt.
    void Apply();
    // Parameter spin: 0 alpha, 1 a, 2 d, 3 theta, with the spin change d.
    void SpinParameter(int which, int d);
    // The link spin (below 0 the next link) or a click on a line; the edits
    // are applied first when any field was edited.
    void SpinLink(int d);
    void SelectLink(int index);
    // After the question was answered Yes.
    void InsertBefore();
    void AddAfter();
    void RemoveLink();
    void RegenerateGeometry(std::uint8_t recomputeLengths);
    bool HasLinks() const;
    bool AnyEdited() const { return editedAlpha || editedA || editedD || editedTheta; }

    float alpha = 0.0f, a = 0.0f, d = 0.0f, theta = 0.0f;
    std::int32_t jointType = 0;  // 0 revolute, 1 prismatic
    std::int32_t regenerate = 0;
    std::int32_t currentLink = 0;
    std::uint8_t editedAlpha = 0, editedA = 0, editedD = 0, editedTheta = 0;
    CKovDoc* document = nullptr;

private:
    void ClearEdited() { editedAlpha = editedA = editedD = editedTheta = 0; }
};
