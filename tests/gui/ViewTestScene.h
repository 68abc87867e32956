// A model view in a window of its own over a small model made here, with a
// recording host, for the view's GUI tests.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "view/ui/CKovView.h"

// What a view presents now, read from its buffer without drawing anew.
inline QImage PresentedImage(CKovView& v) {
    v.makeCurrent();
    QOpenGLFunctions* f = v.context()->functions();
    f->glBindFramebuffer(GL_FRAMEBUFFER, v.defaultFramebufferObject());
    QImage image(v.width(), v.height(), QImage::Format_RGBA8888);
    f->glReadPixels(0, 0, v.width(), v.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    v.doneCurrent();
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

class ViewTestScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    ViewTestScene() : scoped_(host), doc(std::make_unique<CKovDoc>()) {
        doc->OnNewDocument();
        // One light straight from the viewer, white, without ambient or
        // specular parts, so a face turned to the viewer shows
        // (0.2 global ambient + 1.0 diffuse) × its colour.
        Light& light = doc->lights[0];
        light.ambient = 0;
        light.diffuse = 0x00FFFFFF;
        light.specular = 0;
    }

    ~ViewTestScene() override {
        view.reset();
        doc.reset();
    }

    // Appends a box from corner to corner + size in material m; its index.
    int AddBox(const Vector& corner, const Vector& size, int m = 0) {
        auto box = std::make_unique<Box>();
        box->size = size;
        box->position = corner;
        box->material = static_cast<std::uint16_t>(m);
        box->Regenerate();
        doc->objects.push_back(std::move(box));
        doc->PlaceObjects();
        return static_cast<int>(doc->objects.size()) - 1;
    }

    // A material of a plain colour (RGB, red in the low byte) without
    // specular or emission parts; its index.
    int AddMaterial(std::uint32_t rgb) {
        auto m = std::make_unique<Material>();
        m->colour = rgb;
        m->specular = 0;
        m->emission = 0;
        doc->materials.push_back(std::move(m));
        return static_cast<int>(doc->materials.size()) - 1;
    }

    // Shows the view at the given angles (top view by default), fitted to the model.
    void Show(const Vector& angles = Vector(0, 0, 0), int w = kWidth, int h = kHeight) {
        view = std::make_unique<CKovView>(doc.get());
        view->OnInitialUpdate();
        view->SetViewAngles(angles);
        view->resize(w, h);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_FALSE(view->GLFailed());
    }

    // A new frame of the view, as its commands draw one.
    QImage Grab() {
        view->Repaint();
        return PresentedImage(*view);
    }

    QImage Presented() { return PresentedImage(*view); }

    // The pixel of window point p of the model (projected in the last frame).
    QPoint WindowPoint(const Vector& p) {
        int x = 0, y = 0;
        view->ProjectToWindow(p, x, y);
        return {x, y};
    }

    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(view.get(), &event);
    }

    void DoubleClick(QPoint at) {
        SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        SendMouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    platform::RecordingHost host;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc;
    std::unique_ptr<CKovView> view;
};

// Whether two colours agree within tol in every channel.
inline bool NearColour(QRgb a, QRgb b, int tol = 3) {
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol;
}

inline ::testing::AssertionResult ColourIs(QRgb actual, QRgb expected, int tol = 3) {
    if (NearColour(actual, expected, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << qRed(actual) << ", " << qGreen(actual) << ", "
                                         << qBlue(actual) << ") where (" << qRed(expected) << ", "
                                         << qGreen(expected) << ", " << qBlue(expected) << ") was expected";
}
