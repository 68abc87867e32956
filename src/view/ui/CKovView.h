// The view of a model window: draws the whole scene of its document with
// OpenGL whenever it is painted or the document updates its views.
#pragma once

#include <QOpenGLWidget>

class CKovDoc;

class CKovView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CKovView(CKovDoc* doc, QWidget* parent = nullptr);
    ~CKovView() override;

    CKovDoc* GetDocument() const { return doc_; }

private:
    CKovDoc* doc_;
};
