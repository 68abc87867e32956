#include "view/ui/CKovView.h"

CKovView::CKovView(CKovDoc* doc, QWidget* parent) : QOpenGLWidget(parent), doc_(doc) {}

CKovView::~CKovView() = default;
