// The dimensions window's logic: the document's list of named distances
// between two frames, one line each, the current one's name, and the
// buttons that add, remove, rename and point a dimension at the selected
// frame. The current index is checked against the list before every use,
// since deleting objects can remove dimensions behind the window's back.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class DimensionsDialogCore {
public:
    static constexpr const char* kNoSelectionText = "Select a frame before pressing this button.";
    static constexpr const char* kNotFrameText = "The currently selected object is not a frame!";

    explicit DimensionsDialogCore(CKovDoc& doc) : doc_(&doc) {}

    // "name = length (x,y,z)" per dimension.
    std::vector<std::string> Lines() const;
    // The current line, -1 when there is no dimension.
    int CurrentIndex() const;
    // The name field: the current dimension's name ("" when none).
    std::string name;
    // The current dimension's name into the name field.
    void ShowName();

    // Each takes the typed name first where the window reads its controls.
    void Choose(int row, const std::string& typedName);
    void Apply(const std::string& typedName);
    void Add();
    // Asks, then removes the current dimension.
    void Remove();
    // The current dimension's object A (or B) becomes the selected frame.
    void SetFrame(bool frameB);

    void Detach() { doc_ = nullptr; }
    CKovDoc* Document() const { return doc_; }

private:
    void StoreName(const std::string& typedName);

    CKovDoc* doc_;
    int current_ = 0;
};
