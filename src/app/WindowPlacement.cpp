/*
 * Turns a stored position and size into a plan of what to apply, without touching a window.
 * PlanRestore judges the position and the size separately; in a checked restore that has both,
 * IsRectOnScreen can then veto the plan as a whole. Nothing is kept between calls, and an empty
 * plan means that the window stays as it is.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

bool IsRectOnScreen(const PlacementRect& rect, int screenWidth, int screenHeight) {
    // Widened so that extreme stored values cannot overflow.
    long long left = std::max<long long>(rect.left, 0);
    long long top = std::max<long long>(rect.top, 0);
    long long right = std::min<long long>(rect.right, screenWidth);
    long long bottom = std::min<long long>(rect.bottom, screenHeight);
    long long width = right > left ? right - left : 0;
    long long height = bottom > top ? bottom - top : 0;
    // On a screen 1024 wide, left 1000 and right 1100 clip to a width of 24, not 100, so the
    // answer is false. An inverted rectangle also fails, as its clipped 0 differs from its
    // negative width.
    return width == static_cast<long long>(rect.right) - rect.left &&
           height == static_cast<long long>(rect.bottom) - rect.top;
}

PlacementPlan PlanRestore(const StoredPlacement& stored, bool check, int screenWidth, int screenHeight) {
    const int absent = StoredPlacement::kAbsent;
    PlacementPlan plan;
    const bool havePosition = stored.x != absent && stored.y != absent;
    const bool haveSize = stored.cx != absent && stored.cy != absent && stored.cx > 0 && stored.cy > 0;
    // A position or a size alone makes no rectangle to test, so it is applied unchecked.
    if (check && havePosition && haveSize) {
        long long right = static_cast<long long>(stored.x) + stored.cx;
        long long bottom = static_cast<long long>(stored.y) + stored.cy;
        // A rectangle reaching past the int range is off any screen.
        if (right > 0x7fffffff || bottom > 0x7fffffff) return plan;
        PlacementRect rect {stored.x, stored.y, static_cast<int>(right), static_cast<int>(bottom)};
        if (!IsRectOnScreen(rect, screenWidth, screenHeight)) return plan;
    }
    if (havePosition) {
        plan.move = true;
        plan.x = stored.x;
        plan.y = stored.y;
    }
    if (haveSize) {
        plan.resize = true;
        plan.cx = stored.cx;
        plan.cy = stored.cy;
    }
    return plan;
}
