// One open document as the application manages it: its title, path and
// modified state, the frames that show it, and the save prompt and Save As
// steps every kind shares. A model document wraps a CKovDoc; a control
// document holds a program text. A document lives as long as it has frames;
// its frames are destroyed before it is.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class CKovDoc;
class DocTemplate;
class ShellChildFrame;

class ShellDocument : public QObject {
    Q_OBJECT
public:
    explicit ShellDocument(DocTemplate& docTemplate);
    ~ShellDocument() override;

    DocTemplate& Template() const { return template_; }
    // The model behind a model document, else null.
    virtual CKovDoc* ModelDoc() { return nullptr; }

    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string GetPathName() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;

    virtual bool OnNewDocument() = 0;
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnSaveDocument(const std::string& path) = 0;
    // Closes every frame and lets go of the contents; the application then
    // deletes the document.
    virtual void OnCloseDocument();

    // The path and the title taken from it; with addToRecent the file goes
    // on the recent-file list.
    void SetPathName(const std::string& path, bool addToRecent = true);

    // ---- frames
    void AddFrame(ShellChildFrame* frame);
    // The frames that are not closing, in the order they were made.
    std::vector<ShellChildFrame*> Frames() const;
    // Every frame is hidden and destroyed (without asking anything).
    void CloseFrames();
    // Renumbers the frames' titles ("Velmor1", or "Velmor1:1", "Velmor1:2").
    void UpdateFrameCounts();

    // ---- saving
    // Asks "Save changes to ...?" when the document is modified: Yes saves
    // (false when that fails or is cancelled), No goes on, Cancel gives false.
    bool SaveModified();
    // File Save: Save As when the document has no path yet.
    bool DoFileSave();
    // Save As (a file dialog) or, with a path and no dialog wanted, a save.
    bool DoSave(const std::string& path, bool replace);

protected:
    // Keeps the path where the kind keeps it.
    virtual void StorePath(const std::string& path) = 0;
    // Destroys the frames at once; the destructors of the kinds call it
    // while their contents still exist.
    void CloseFramesNow();

private:
    DocTemplate& template_;
    std::vector<QPointer<ShellChildFrame>> frames_;
};

// A model document: the CKovDoc it owns keeps the contents, title, path and
// modified flag.
class ModelDocument : public ShellDocument {
    Q_OBJECT
public:
    explicit ModelDocument(DocTemplate& docTemplate);
    ~ModelDocument() override;

    CKovDoc* ModelDoc() override { return doc_.get(); }

    std::string GetTitle() const override;
    void SetTitle(const std::string& title) override;
    std::string GetPathName() const override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument() override;

protected:
    void StorePath(const std::string& path) override;

private:
    std::unique_ptr<CKovDoc> doc_;
};
