// A kind of document and its windows: the model kind (a CKovDoc in a
// CChildFrame with a CKovView), the control-program kind and the joint-graph
// kind. The template names new documents ("Velmor1", ...), makes the frames
// that show a document, and opens or creates documents of its kind.
#pragma once

#include "app/DocString.h"
#include "app/DocumentTitles.h"

#include <QPointer>
#include <string>
#include <vector>

class QMdiArea;
class QWidget;
class ShellChildFrame;
class ShellDocument;

class DocTemplate {
public:
    enum class Kind { Model, Control, JointGraph };

    DocTemplate(Kind kind, std::string docString);
    ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    Kind GetKind() const { return kind_; }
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
    QWidget* CreateView(ShellDocument& doc, QWidget* parent);
    bool HasView(const ShellDocument& doc) const;

    Kind kind_;
    std::string docString_;
    UntitledCounter untitled_;
    std::vector<QPointer<ShellDocument>> documents_;
};
