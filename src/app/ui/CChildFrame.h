// The frame of a model window. The first model window the program opens is
// maximised. "Float View on Top" keeps one model window above the other
// model windows: at most one frame floats, and every other model frame
// that is raised is placed just behind it.
#pragma once

#include "app/ui/ShellChildFrame.h"

#include <QPointer>

class CChildFrame : public ShellChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(ShellDocument& doc, QWidget* parent = nullptr);
    ~CChildFrame() override;

    // Maximises the first model window the program opens.
    void OnCreated() override;
    void ShowInitially() override;

    bool IsFloating() const { return floating_ != 0; }
    void OnFloatViewOnTop();
    static CChildFrame* FloatingFrame() { return floatingFrame_; }
    // A new application run starts with nothing floating and the next model
    // window maximised.
    static void ResetClassState();

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

protected:
    bool event(QEvent* event) override;

private:
    // Puts this frame just behind the floating one.
    void StayBehindFloating();

    int floating_ = 0;
    bool showMaximized_ = false;
    static QPointer<CChildFrame> floatingFrame_;
    static bool maximizeFirstChild_;
};
