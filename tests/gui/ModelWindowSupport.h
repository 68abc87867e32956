// The fixture of the model window's command tests: the real application
// with a model window open on a small model the test builds, and the menu
// commands chosen through their actions, as a user chooses them.
#pragma once

#include "ShellTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "document/CKovDoc.h"
#include "shapes/Box.h"
#include "view/ui/CKovView.h"

#include <QAction>
#include <memory>

namespace shelltest {

class ModelWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
        ChooseNewKind(0);
        app_.OnFileNew();
        ASSERT_NE(Doc(), nullptr);
        ASSERT_NE(View(), nullptr);
    }

    CKovView* View() const {
        ShellChildFrame* frame = app_.MainFrame()->ActiveFrame();
        return frame ? dynamic_cast<CKovView*>(frame->GetView()) : nullptr;
    }
    CKovDoc* Doc() const {
        CKovView* view = View();
        return view ? view->GetDocument() : nullptr;
    }

    // A box from corner to corner + size in group g (0: WORLD); its index.
    int AddBox(const Vector& corner, const Vector& size, std::uint16_t g = 0) {
        CKovDoc& doc = *Doc();
        auto box = std::make_unique<Box>();
        box->size = size;
        box->position = corner;
        box->Regenerate();
        doc.objects.push_back(std::move(box));
        const int k = static_cast<int>(doc.objects.size()) - 1;
        if (g != 0) doc.AttachObject(k, g);
        doc.ResolveGroupTable();
        doc.PlaceObjects();
        return k;
    }

    QAction* Entry(int id) const { return app_.MainFrame()->Action(id); }
    // Refreshes the states as opening a menu does.
    bool IsEnabled(int id) const {
        app_.MainFrame()->UpdateCommandUI();
        QAction* action = Entry(id);
        return action && action->isEnabled();
    }
    bool IsChecked(int id) const {
        app_.MainFrame()->UpdateCommandUI();
        QAction* action = Entry(id);
        return action && action->isChecked();
    }
    // Chooses the menu entry of the command; it must be enabled.
    void Choose(int id) {
        QAction* action = Entry(id);
        ASSERT_NE(action, nullptr) << "no entry for command " << id;
        ASSERT_TRUE(IsEnabled(id)) << "command " << id << " (" << action->text().toStdString() << ") is disabled";
        action->trigger();
    }

    TestApp app_;
};

}  // namespace shelltest
