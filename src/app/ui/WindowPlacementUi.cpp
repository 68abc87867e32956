/*
 * Copies a window's position and size to four profile integers and back. PlanRestore decides what
 * a restore does: it gets the stored numbers, the check flag and the screen size, and answers with
 * separate orders to move and to resize.
 */
#include "app/ui/WindowPlacementUi.h"

#include "app/WindowPlacement.h"
#include "platform/Host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SaveWindowPlacement(const std::string& section, const std::string& name, const QWidget& window) {
    platform::Host& host = platform::GetHost();
    const QPoint position = window.pos();
    const QSize size = window.size();
    host.WriteProfileInt(section, name + "_X", position.x());
    host.WriteProfileInt(section, name + "_Y", position.y());
    host.WriteProfileInt(section, name + "_CX", size.width());
    host.WriteProfileInt(section, name + "_CY", size.height());
}

void RestoreWindowPlacement(const std::string& section, const std::string& name, QWidget& window, bool check) {
    platform::Host& host = platform::GetHost();
    StoredPlacement stored;
    // A missing key reads as kAbsent, so PlanRestore can judge each of the four values on its own.
    stored.x = host.GetProfileInt(section, name + "_X", StoredPlacement::kAbsent);
    stored.y = host.GetProfileInt(section, name + "_Y", StoredPlacement::kAbsent);
    stored.cx = host.GetProfileInt(section, name + "_CX", StoredPlacement::kAbsent);
    stored.cy = host.GetProfileInt(section, name + "_CY", StoredPlacement::kAbsent);
    // Without a primary screen the size passed on stays 0 by 0.
    QSize screen(0, 0);
    if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
    PlacementPlan plan = PlanRestore(stored, check, screen.width(), screen.height());
    if (plan.move) window.move(plan.x, plan.y);
    if (plan.resize) window.resize(plan.cx, plan.cy);
}
