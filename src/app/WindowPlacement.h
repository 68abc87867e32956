// Where a window reappears: the left, top, width and height a window saved
// in the profile, and what of it may be applied again. A value that was
// never stored reads as kAbsent; a checked restore applies nothing unless
// the whole rectangle lies on the primary screen.
#pragma once

struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when the rectangle's intersection with (0, 0, screenWidth,
// screenHeight) is the whole rectangle.
bool IsRectOnScreen(const PlacementRect& rect, int screenWidth, int screenHeight);

struct StoredPlacement {
    static constexpr int kAbsent = -25000;
    int x = kAbsent;
    int y = kAbsent;
    int cx = kAbsent;
    int cy = kAbsent;
};

struct PlacementPlan {
    bool move = false;    // to (x, y), keeping the size
    bool resize = false;  // to (cx, cy), keeping the position
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;

    bool operator==(const PlacementPlan&) const = default;
};

// What to apply of the stored values. A position needs both x and y, a size
// both cx and cy, and a size must be positive (an empty window could not be
// seen or reached again). With check on and both present, nothing is applied
// unless the rectangle (x, y, x + cx, y + cy) lies wholly on the screen.
PlacementPlan PlanRestore(const StoredPlacement& stored, bool check, int screenWidth, int screenHeight);
