// A window that shows one model document: the 3-D model views and the
// joint-graph views. The document keeps the list of its views and tells
// each of them to bring itself up to date whenever the model is redrawn;
// the user interface implements the views.
#pragma once

class Vector;

class DocumentView {
public:
    virtual ~DocumentView() = default;

    // Renders the model at once. sender is the view that asked for the
    // redraw (or null), hint and hintObject are passed on as given.
    virtual void OnUpdate(DocumentView* sender, int hint, void* hintObject) = 0;
    // True for a 3-D model view, false for a joint-graph view.
    virtual bool IsModelView() const = 0;
    // Turns a model view to the given view angles (degrees); other views ignore it.
    virtual void SetViewAngles(const Vector& angles) = 0;
    // Group g was deleted and the later groups moved down by one; a model
    // view whose camera sits on a group follows it.
    virtual void OnGroupDeleted(int g) { (void)g; }
};
