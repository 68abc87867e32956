// Deleting a group tells every view, so a camera sitting on a group can follow.
#include "DocumentFixture.h"

namespace {

class GroupWatchingView : public DocumentView {
public:
    void OnUpdate(DocumentView*, int, void*) override {}
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector&) override {}
    void OnGroupDeleted(int g) override { deleted.push_back(g); }
    std::vector<int> deleted;
};

}  // namespace

TEST_F(DocumentTest, DeletingAGroupTellsEveryView) {
    GroupWatchingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    AddGroup(doc, 0, "One");
    const int two = AddGroup(doc, 0, "Two");
    ASSERT_EQ(doc.DeleteGroup(two), 1);
    EXPECT_EQ(doc.DeleteGroup(0), 0);  // the root is refused and nobody is told
    EXPECT_EQ(a.deleted, std::vector<int>{two});
    EXPECT_EQ(b.deleted, std::vector<int>{two});
    doc.RemoveView(&a);
    doc.RemoveView(&b);
}
