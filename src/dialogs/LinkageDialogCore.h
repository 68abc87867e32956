// The linkage window's logic: the document's list of named couplings of two
// groups, the current one's name and group texts, and the buttons that add,
// remove, rename and point a linkage's ends at the selected object's group.
// A linkage never couples a group with itself. The current index is checked
// against the list before every use.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class LinkageDialogCore {
public:
    static constexpr const char* kSameGroupText = "You selected the same group.\nNo changes made.";
    static constexpr const char* kSameEndsText =
        "A linkage cannot begin and end at the same group.\nNo changes made.";

    explicit LinkageDialogCore(CKovDoc& doc) : doc_(&doc) {}

    // "name  Group a to b" per linkage.
    std::vector<std::string> Lines() const;
    // The current line, -1 when there is no linkage.
    int CurrentIndex() const;
    // The fields: the name and the texts beside "Begin" and "End" (a single
    // blank each when there is no linkage).
    std::string name = " ";
    std::string beginText = " ";
    std::string endText = " ";
    void ShowLinkage();

    void Choose(int row, const std::string& typedName);
    void Apply(const std::string& typedName);
    void Add();
    // Asks, then removes the current linkage.
    void Remove();
    // The linkage's group A (Begin) or B (End) becomes the selected object's group.
    void SetEnd(bool end);

    // The selected object's group, or -1 after saying why there is none.
    int SelectedGroup() const;

    void Detach() { doc_ = nullptr; }
    CKovDoc* Document() const { return doc_; }

private:
    void StoreName(const std::string& typedName);

    CKovDoc* doc_;
    int current_ = 0;
};
