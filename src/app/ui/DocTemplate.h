// A kind of document and its windows: the model kind (a CKovDoc in a
// CChildFrame with a CKovView), the control-program kind and the joint-graph
// kind. The template names new documents ("Velmor1", ...), makes the frames
// that show a document, and opens or creates documents of its kind.
#pragma once

#include "app/DocString.h"
#include "app/DocumentTitles.h"

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QMdiArea;
class QWidget;
class ShellChildFrame;
class ShellDocument;

class DocTemplate {
public:
    enum class Kind { Model, Control, JointGraph };

    // What a kind makes: its documents (none for a kind that shows the
    // documents of another), whether a document can be shown in its view,
    // the view of a document inside a frame, and the view's first update.
    // The program registers each kind at start-up; a kind with nothing
    // registered makes no documents and no frames.
    struct Factory {
        std::function<ShellDocument*(DocTemplate&)> makeDocument;
        std::function<bool(ShellDocument&)> canShow;
        std::function<QWidget*(ShellDocument&, QWidget* parent)> makeView;
        std::function<void(QWidget* view)> initialUpdate;
    };

    DocTemplate(Kind kind, std::string docString);
    ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    Kind GetKind() const { return kind_; }
    void Register(Factory factory) { factory_ = std::move(factory); }
    bool IsRegistered() const { return static_cast<bool>(factory_.makeView); }
    std::string GetDocString(DocStringIndex index) const { return GetDocStringField(docString_, index); }
    // The file dialog filter of the kind, "Armivo Files (*.kov)"; "" for none.
    std::string FilterText() const;
    // True when the path has this kind's extension.
    bool MatchesFile(const std::string& path) const;

    // The open documents of this kind.
    const std::vector<QPointer<ShellDocument>>& Documents() const { return documents_; }
    void RemoveDocument(ShellDocument* doc);

    // A new document (empty path) or the file at the path, in a new frame in
    // the area. Null when the document could not be created or read (the
    // reason has been shown); its frame is gone then.
    ShellDocument* OpenDocumentFile(const std::string& path, QMdiArea& area);

    // Another frame on a document (which may belong to another template,
    // as the joint graphs of a model do); null when this kind has no view.
    ShellChildFrame* CreateNewFrame(ShellDocument& doc, QMdiArea& area);
    // Shows a frame that was just made and renumbers its document's frames.
    void InitialUpdateFrame(ShellChildFrame& frame, ShellDocument& doc);

private:
    ShellDocument* CreateNewDocument();
    bool HasView(ShellDocument& doc) const;

    Kind kind_;
    Factory factory_;
    std::string docString_;
    UntitledCounter untitled_;
    std::vector<QPointer<ShellDocument>> documents_;
};
