/*
 * Supplies the fixed tables for the menu bars and tool bars, and the icons and tips of the
 * tool-bar buttons. Menus are flat lists in which marks open and close popups, so nesting depends
 * purely on entry order. Command ids tie the parts together: a button id from a tool-bar list is
 * looked up in kIconSources, which leads to a theme icon, an SVG resource, a style icon or a
 * picture painted by DrawIcon. A new button therefore needs its id in the list, a row in the icon
 * table and, for the painted fallback, a case in DrawIcon.
 */
#include "app/ui/ShellMenus.h"

#include "app/ui/CommandIds.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

using E = MenuEntry;
// These marks travel in the same field as command ids, so none may equal a real command. Each
// kPopup needs its own kEnd, or the entries that follow land in the wrong menu.
constexpr int kSep = MenuEntry::kSeparator;
constexpr int kPopup = MenuEntry::kPopup;
constexpr int kEnd = MenuEntry::kEnd;

// A complete popup, from opening mark to end. It is a macro because it expands to several list
// entries inside an initialiser; the comma after it is left to the place of use.
#define ARMIVO_HELP_MENU                                                                                   \
    {kPopup, "&Help"}, {cmd::kHelpFinder, "&Help Topics"}, {cmd::kHelpUsing, "&Using Help"}, {kSep, ""}, \
        {cmd::kAppAbout, "&About Armivo..."}, {kEnd, ""}

// The File menu's first entries and its end, alike in every menu bar.
#define ARMIVO_FILE_MENU_HEAD \
    {kPopup, "&File"}, {cmd::kFileNew, "&New\tCtrl+N"}, { cmd::kFileOpen, "&Open...\tCtrl+O" }

// Closes the File popup that ARMIVO_FILE_MENU_HEAD opened, so the two must be used as a pair, with
// any popup placed between them already closed. kRecentFiles marks a position and carries no text
// of its own.
#define ARMIVO_FILE_MENU_TAIL                                                                              \
    {cmd::kFilePrintSetup, "P&rint Setup..."}, {kSep, ""}, {MenuEntry::kRecentFiles, ""}, {kSep, ""}, \
        {cmd::kAppExit, "E&xit"}, { kEnd, "" }

// Holds only the end of a Window popup: the user writes the kPopup entry first and may put further
// commands between it and this tail.
#define ARMIVO_WINDOW_MENU_TAIL                                                                          \
    {cmd::kWindowCascade, "&Cascade"}, {cmd::kWindowTileHorz, "&Tile Horizontally"},                  \
        {cmd::kWindowArrange, "&Arrange Icons"}, {kSep, ""}, {MenuEntry::kWindowList, ""}, {kEnd, ""}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The other menu and tool-bar functions work the same way.
const std::vector<MenuEntry>& FrameMenuBar() {
    static const std::vector<MenuEntry> menu = {
        ARMIVO_FILE_MENU_HEAD,
        {kSep, ""},
        ARMIVO_FILE_MENU_TAIL,
        ARMIVO_HELP_MENU,
    };
    return menu;
}

// The Window popup is written out here because Tile Vertically stands between entries that
// ARMIVO_WINDOW_MENU_TAIL keeps together.
const std::vector<MenuEntry>& ControlMenuBar() {
    static const std::vector<MenuEntry> menu = {
        ARMIVO_FILE_MENU_HEAD,
        {cmd::kFileClose, "&Close"},
        {cmd::kFileSave, "&Save\tCtrl+S"},
        {cmd::kFileSaveAs, "Save &As..."},
        {kSep, ""},
        {cmd::kFilePrint, "&Print...\tCtrl+P"},
        {cmd::kFilePrintPreview, "Print Pre&view"},
        ARMIVO_FILE_MENU_TAIL,
        {kPopup, "&Edit"},
        {cmd::kEditUndo, "&Undo\tCtrl+Z"},
        {kSep, ""},
        {cmd::kEditCut, "Cu&t\tCtrl+X"},
        {cmd::kEditCopy, "&Copy\tCtrl+C"},
        {cmd::kEditPaste, "&Paste\tCtrl+V"},
        {cmd::kEditClear, "De&lete\tDel"},
        {kSep, ""},
        {cmd::kEditFind, "&Find..."},
        {cmd::kEditRepeat, "Find &Next\tF3"},
        {cmd::kEditReplace, "R&eplace..."},
        {kSep, ""},
        {cmd::kEditSelectAll, "Select &All"},
        {kSep, ""},
        {cmd::kPadWordWrap, "&Word Wrap"},
        {kEnd, ""},
        {kPopup, "&View"},
        {cmd::kViewToolbar, "&Toolbar"},
        {cmd::kViewStatusBar, "&Status Bar"},
        {kSep, ""},
        {cmd::kPadSetTabStops, "Set Ta&b Stops..."},
        {cmd::kPadSetFont, "Set &Font..."},
        {cmd::kPadMirrorDisplayFont, "&Mirror Display Font"},
        {kEnd, ""},
        {kPopup, "&Window"},
        {cmd::kWindowNew, "&New View"},
        {cmd::kWindowCascade, "&Cascade"},
        {cmd::kWindowTileHorz, "&Tile Horizontally"},
        {cmd::kWindowTileVert, "Tile &Vertically"},
        {cmd::kWindowArrange, "&Arrange Icons"},
        {kSep, ""},
        {MenuEntry::kWindowList, ""},
        {kEnd, ""},
        ARMIVO_HELP_MENU,
    };
    return menu;
}

// Series and Data come after one popup's end and before the next one's start, so they are commands
// directly on the menu bar, with no popup below them.
const std::vector<MenuEntry>& JointGraphMenuBar() {
    static const std::vector<MenuEntry> menu = {
        ARMIVO_FILE_MENU_HEAD,
        {cmd::kFileClose, "&Close"},
        {cmd::kFileSave, "&Save\tCtrl+S"},
        {cmd::kFileSaveAs, "Save &As..."},
        {kSep, ""},
        {cmd::kFilePrint, "&Print...\tCtrl+P"},
        {cmd::kFilePrintPreview, "Print Pre&view"},
        ARMIVO_FILE_MENU_TAIL,
        {kPopup, "&View"},
        {cmd::kViewToolbar, "&Toolbar"},
        {cmd::kViewStatusBar, "&Status Bar"},
        {kEnd, ""},
        {cmd::kGraphSeries, "Series"},
        {cmd::kGraphData, "Data"},
        {kPopup, "&Window"},
        ARMIVO_WINDOW_MENU_TAIL,
        ARMIVO_HELP_MENU,
    };
    return menu;
}

// Popups nest here. Export opens inside File and has its own kEnd, so the tail's kEnd still closes
// File. New holds four inner popups followed by three plain commands, and its last kEnd closes New
// itself. Stop! comes after the Help popup has ended and so sits on the bar as a command. When
// moving a block, move its kEnd with it.
const std::vector<MenuEntry>& ModelMenuBar() {
    static const std::vector<MenuEntry> menu = {
        ARMIVO_FILE_MENU_HEAD,
        {cmd::kFileClose, "&Close"},
        {cmd::kFileSave, "&Save\tCtrl+S"},
        {cmd::kFileSaveAs, "Save &As..."},
        {kSep, ""},
        {cmd::kFileMerge, "Merge"},
        {cmd::kFileBackup, "Backup"},
        {cmd::kFileRobotGenerator, "Robot Generator..."},
        {kSep, ""},
        {kPopup, "Export"},
        {cmd::kExportIges, "IGES File"},
        {cmd::kExportDxf, "DXF File"},
        {cmd::kExportPoints, "Points"},
        {cmd::kExportLines, "Lines"},
        {cmd::kExportNbx, "NBX File..."},
        {kEnd, ""},
        {cmd::kFileImport, "Import"},
        {kSep, ""},
        {cmd::kFilePrint, "&Print...\tCtrl+P"},
        ARMIVO_FILE_MENU_TAIL,

        {kPopup, "&Edit"},
        {cmd::kCopyState, "Copy State To Clipboard..."},
        {cmd::kEditCopy, "&Copy Bitmap to Clipboard\tCtrl+B"},
        {kSep, ""},
        {cmd::kUserOptions, "User Options..."},
        {kSep, ""},
        {cmd::kCaptureBitmaps, "Capture Screen updates to Bitmap Files"},
        {cmd::kCaptureAvi, "Capture Screen Updates to AVI File"},
        {kEnd, ""},

        {kPopup, "New"},
        {kPopup, "Cylinders"},
        {cmd::kNewCylinder, "Cylinder..."},
        {cmd::kNewCylinderSlice, "Cylinder Slice..."},
        {cmd::kNewPieWedge, "Pie Wedge..."},
        {cmd::kNewPipe, "Pipe..."},
        {cmd::kNewTaperedPipe, "Tapered Pipe..."},
        {kEnd, ""},
        {kPopup, "Boxes"},
        {cmd::kNewBox, "Box..."},
        {cmd::kNewTaperedBox, "Tapered Box..."},
        {cmd::kNewRoundedBox, "Rounded Box..."},
        {cmd::kNewArchedBox, "Arched Box..."},
        {cmd::kNewRoundedPlate, "Rounded Plate.."},
        {cmd::kNewBoxHole, "Box with a hole"},
        {kEnd, ""},
        {kPopup, "Spheres"},
        {cmd::kNewBall, "Ball..."},
        {cmd::kNewSphere, "Sphere..."},
        {kEnd, ""},
        {kPopup, "User Defined"},
        {cmd::kNewExtrusion, "Extrusion..."},
        {cmd::kNewRotation, "Rotation..."},
        {cmd::kNewCustom, "Custom..."},
        {kEnd, ""},
        {cmd::kNewElbow, "Elbow..."},
        {cmd::kNewPyramid, "Pyramid..."},
        {cmd::kNewFrame, "Frame..."},
        {kEnd, ""},

        {kPopup, "Object"},
        {cmd::kObjectModify, "Modify..."},
        {cmd::kObjectAttach, "Attach To Group"},
        {cmd::kObjectDelete, "Delete..."},
        {cmd::kObjectCopy, "Copy"},
        {kSep, ""},
        {cmd::kObjectHideShow, "Hide / Show"},
        {cmd::kObjectDisplayAll, "Display All"},
        {cmd::kObjectTransparent, "Transparent Toggle"},
        {kSep, ""},
        {cmd::kObjectDimension, "Dimension..."},
        {cmd::kObjectOptions, "Object Options..."},
        {cmd::kObjectScaleModel, "Scale Entire Model..."},
        {kEnd, ""},

        {kPopup, "Group"},
        {cmd::kGroupAdd, "Add..."},
        {cmd::kGroupModify, "Modify..."},
        {cmd::kGroupCopy, "Copy"},
        {cmd::kGroupDelete, "Delete"},
        {cmd::kGroupAttachObjects, "Attach Objects to Another Group"},
        {kSep, ""},
        {cmd::kGroupVisibility, "Set Visibility from list"},
        {cmd::kGroupShowBranch, "Show Branch Objects"},
        {cmd::kGroupHideBranch, "Hide Branch Objects"},
        {kSep, ""},
        {cmd::kGroupTrackOrigin, "Track Group Origin..."},
        {cmd::kGroupPeripheralDevices, "Peripheral Devices..."},
        {cmd::kGroupLinkageDatabase, "Linkage Database..."},
        {kEnd, ""},

        {kPopup, "&View"},
        {cmd::kViewPointOfView, "Point of View..."},
        {cmd::kViewAutoscale, "Autoscale\tAlt+A"},
        {cmd::kViewBackground, "Background Toggle"},
        {cmd::kViewAttachViewer, "Attach Viewer to Selected Group"},
        {kPopup, "Preset Views"},
        {cmd::kViewTop, "Top\tAlt+T"},
        {cmd::kViewFront, "Front\tAlt+F"},
        {cmd::kViewSide, "Side\tAlt+S"},
        {cmd::kViewOblique, "Oblique\tAlt+I"},
        {kEnd, ""},
        {kPopup, "Graphics Mode"},
        {cmd::kModeNone, "No Graphics"},
        {cmd::kModeFrames, "Frames Only"},
        {cmd::kModeWireFrame, "WireFrame"},
        {cmd::kModeFlat, "Flat Shading"},
        {cmd::kModeAdvanced, "Advanced Shading"},
        {kEnd, ""},
        {cmd::kViewFacetResolution, "Facet Resolution"},
        {kSep, ""},
        {cmd::kFloatViewOnTop, "Float View on Top"},
        {kSep, ""},
        {cmd::kSpaceBallActive, "SpaceBall Active"},
        {cmd::kSpaceBallRobotControl, "SpaceBall Robot Control"},
        {cmd::kSpaceBallProperties, "SpaceBall Properties..."},
        {kEnd, ""},

        {kPopup, "Control"},
        {cmd::kTeachPendant, "Teach Pendant..."},
        {cmd::kJointControl, "Joint Control..."},
        {cmd::kSequence, "Sequence..."},
        {cmd::kMoveRobotBase, "Move Robot Base..."},
        {cmd::kAnimations, "Animations..."},
        {kSep, ""},
        {cmd::kDriveToolToGroup, "Drive Tool to Group"},
        {cmd::kExecuteProgram, "Execute Control Program..."},
        {kSep, ""},
        {cmd::kJointMotionGraph, "Joint Motion Graph"},
        {cmd::kSimulateTrajectory, "Simulate Current Trajectory"},
        {cmd::kWriteTrajectory, "Write Trajectory to Disk..."},
        {kSep, ""},
        {cmd::kPeripheralInput, "Peripheral Devices"},
        {kEnd, ""},

        {kPopup, "Kinematics"},
        {cmd::kToolTransform, "Tool Transform..."},
        {cmd::kInspectJacobian, "Inspect Jacobian..."},
        {cmd::kDhParameters, "Denavit-Hartenberg Parameters..."},
        {cmd::kExtrinsicCalibration, "Extrinsic Calibration..."},
        {cmd::kRobustnessTracker, "Robustness Tracker..."},
        {kEnd, ""},

        {kPopup, "&Window"},
        {cmd::kWindowNew, "&New View"},
        {cmd::kWindowFourViews, "Top, Front, Side, Oblique"},
        {cmd::kWindowTileVert, "Tile Vertically"},
        ARMIVO_WINDOW_MENU_TAIL,

        ARMIVO_HELP_MENU,

        {cmd::kStop, "Stop!"},
    };
    return menu;
}

// The zeros split the ids into groups: file, options, graphics mode with background, views, and
// the object and program commands. Each non-zero id has a row in kIconSources.
const std::vector<int>& MainToolBarButtons() {
    static const std::vector<int> buttons = {
        cmd::kFileOpen,     cmd::kFileSave,     cmd::kFilePrint,        0,
        cmd::kUserOptions,  0,                  cmd::kModeWireFrame,    cmd::kModeFlat,
        cmd::kModeAdvanced, cmd::kViewBackground, 0,                    cmd::kViewAutoscale,
        cmd::kViewTop,      cmd::kViewFront,    cmd::kViewSide,         cmd::kViewOblique,
        cmd::kWindowFourViews, 0,               cmd::kObjectModify,     cmd::kObjectDelete,
        cmd::kDriveToolToGroup, cmd::kExecuteProgram, cmd::kContextHelp,
    };
    return buttons;
}

// Object Modify appears on both tool bars under one id, so its icon and tip are shared.
const std::vector<int>& DrawToolBarButtons() {
    static const std::vector<int> buttons = {
        cmd::kNewBox,      cmd::kNewTaperedBox,    cmd::kNewRoundedBox, 0,
        cmd::kNewCylinder, cmd::kNewPipe,          cmd::kGroupLinkageDatabase,
        cmd::kNewTaperedPipe, cmd::kNewCylinderSlice, cmd::kNewPieWedge, 0,
        cmd::kObjectModify, cmd::kObjectCopy,      cmd::kGroupCopy,
    };
    return buttons;
}

// Gives tips to buttons whose menu text is unclear away from its menu: both Object and Group have
// an entry that reads just "Copy". Null means there is no special tip for the id.
const char* ToolTipOverride(int id) {
    switch (id) {
        // The tapered cylinder look of this id is set in three places: this tip, its case in
        // DrawIcon and its resource name in kIconSources. They need to change together. The Group
        // menu shows the same id as Linkage Database.
        case cmd::kGroupLinkageDatabase: return "Tapered Cylinder";
        case cmd::kContextHelp: return "Help";
        case cmd::kObjectCopy: return "Copy Object";
        case cmd::kGroupCopy: return "Copy Group";
        case cmd::kObjectModify: return "Modify Object";
        case cmd::kObjectDelete: return "Delete Object";
        case cmd::kWindowFourViews: return "Top, Front, Side, Oblique";
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- icons

namespace {

// The drawing code below uses literal coordinates on a 20 by 20 grid, so changing this number
// alone resizes the canvas but not the pictures.
constexpr int kIconSize = 20;

void Letters(QPainter& p, const QString& text, const QColor& colour) {
    QFont font = p.font();
    font.setBold(true);
    // Longer text gets a smaller font to fit the square; a single character such as "?" is drawn
    // at 12 pixels.
    font.setPixelSize(text.size() > 1 ? 9 : 12);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, text);
}

// Draws a side view whose base radius is fixed at 7 and whose top radius is scaled: 1.0 gives a
// straight cylinder from x 3 to 17, while 0.5 gives a top radius of 3.5, from x 6.5 to 13.5. The
// caller's pen draws the outlines.
void Cylinder(QPainter& p, double topScale, bool hollow) {
    const double cx = kIconSize / 2.0;
    const double rb = 7.0;
    const double rt = rb * topScale;
    QPainterPath body;
    body.moveTo(cx - rt, 5);
    body.lineTo(cx - rb, 15);
    // The arc starts at the left end of the base, (3, 15), and runs half a turn through the bottom
    // to (17, 15), which rounds the lower edge.
    body.arcTo(QRectF(cx - rb, 12, 2 * rb, 6), 180, 180);
    body.lineTo(cx + rt, 5);
    p.setBrush(QColor(110, 150, 210));
    p.drawPath(body);
    // The body path is left open at the top; this ellipse, centred on y 5, covers the gap and
    // forms the upper face.
    p.drawEllipse(QRectF(cx - rt, 3, 2 * rt, 4));
    if (hollow) {
        p.setBrush(Qt::white);
        // The bore is half as wide and half as high as the top face and shares its centre, so it
        // must be painted after that face.
        p.drawEllipse(QRectF(cx - rt / 2, 4, rt, 2));
    }
}

// Paints onto a canvas the caller has already made transparent. An id with no case in either
// switch leaves it blank. Pen and brush changes aren't undone, since a painter serves one icon
// here.
void DrawIcon(QPainter& p, int id) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const QColor solid(110, 150, 210);
    switch (id) {
        case cmd::kModeWireFrame:
            p.setBrush(Qt::NoBrush);
            p.drawRect(3, 7, 10, 10);
            p.drawRect(7, 3, 10, 10);
            // Joins the matching corners of the two squares, which are offset by 4 each way, to
            // make a see-through cube.
            p.drawLine(3, 7, 7, 3);
            p.drawLine(13, 7, 17, 3);
            p.drawLine(3, 17, 7, 13);
            p.drawLine(13, 17, 17, 13);
            return;
        case cmd::kModeFlat:
            p.setBrush(solid);
            p.drawRect(4, 4, 12, 12);
            return;
        // The braces limit the gradient's scope; without them, later case labels would jump over
        // its initialisation, which C++ forbids.
        case cmd::kModeAdvanced: {
            // The gradient's centre lies up and left of the disc's centre at (10, 10), so the
            // light spot is off centre and the disc looks like a ball.
            QRadialGradient g(7, 7, 10);
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, solid.darker(150));
            p.setBrush(g);
            p.drawEllipse(3, 3, 14, 14);
            return;
        }
        case cmd::kViewBackground:
            p.setBrush(Qt::black);
            p.drawRect(3, 3, 7, 14);
            p.setBrush(Qt::white);
            p.drawRect(10, 3, 7, 14);
            return;
        case cmd::kWindowFourViews:
            p.setBrush(Qt::white);
            // Cells start at 3 and 10 and are 7 wide, so neighbours share an edge and the grid
            // ends at 17.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) p.drawRect(3 + c * 7, 3 + r * 7, 7, 7);
            return;
        case cmd::kNewBox:
            p.setBrush(solid);
            p.drawRect(4, 6, 12, 10);
            return;
        case cmd::kNewTaperedBox: {
            p.setBrush(solid);
            QPolygonF trapezoid({QPointF(7, 5), QPointF(13, 5), QPointF(17, 16), QPointF(3, 16)});
            p.drawPolygon(trapezoid);
            return;
        }
        case cmd::kNewRoundedBox:
            p.setBrush(solid);
            p.drawRoundedRect(3, 5, 14, 11, 4, 4);
            return;
        case cmd::kNewCylinder: Cylinder(p, 1.0, false); return;
        case cmd::kNewPipe: Cylinder(p, 1.0, true); return;
        case cmd::kGroupLinkageDatabase: Cylinder(p, 0.5, false); return;
        case cmd::kNewTaperedPipe: Cylinder(p, 0.5, true); return;
        case cmd::kNewCylinderSlice:
            p.setBrush(solid);
            // Qt counts these angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. The chord runs from 30 to 150 degrees and cuts off the top of the circle.
            p.drawChord(QRectF(3, 3, 14, 14), 30 * 16, 120 * 16);
            p.drawRect(3, 11, 14, 5);
            return;
        case cmd::kNewPieWedge:
            p.setBrush(solid);
            // The wedge spans 0 to 100 degrees, slightly more than a quarter of the circle.
            p.drawPie(QRectF(3, 3, 14, 14), 0, 100 * 16);
            return;
        case cmd::kExecuteProgram: {
            p.setBrush(QColor(40, 160, 60));
            QPolygonF play({QPointF(6, 4), QPointF(16, 10), QPointF(6, 16)});
            p.drawPolygon(play);
            return;
        }
        case cmd::kObjectDelete:
            p.setPen(QPen(QColor(200, 30, 30), 3));
            p.drawLine(5, 5, 15, 15);
            p.drawLine(15, 5, 5, 15);
            return;
        default:
            // Leaves the first switch only, so that the ids drawn with the cube helper, and the
            // rest, reach the second one.
            break;
    }
    // The four preset views: a cube with the face seen from there.
    auto cube = [&p, solid](int face) {
        // The three faces meet at (10, 11) and share their edges, so moving a corner means
        // changing it in each face that uses it.
        const QPolygonF top({QPointF(3, 7), QPointF(10, 3), QPointF(17, 7), QPointF(10, 11)});
        const QPolygonF front({QPointF(3, 7), QPointF(10, 11), QPointF(10, 19), QPointF(3, 15)});
        const QPolygonF side({QPointF(10, 11), QPointF(17, 7), QPointF(17, 15), QPointF(10, 19)});
        const QPolygonF faces[3] = {top, front, side};
        for (int i = 0; i < 3; ++i) {
            // Faces 0 to 2 pick out one side in the solid colour and leave the others pale; the
            // factor is then 100, which changes nothing. With face 3 all sides are coloured and
            // the factor grows with i, to 100, 130 and 160, so top, front and side get darker in
            // turn.
            p.setBrush(face == i || face == 3 ? solid.darker(100 + 30 * i * (face == 3)) : QColor(238, 238, 238));
            p.drawPolygon(faces[i]);
        }
    };
    switch (id) {
        case cmd::kViewTop: cube(0); return;
        case cmd::kViewFront: cube(1); return;
        case cmd::kViewSide: cube(2); return;
        case cmd::kViewOblique: cube(3); return;
        case cmd::kViewAutoscale:
            p.setBrush(solid);
            p.drawRect(6, 6, 8, 8);
            // The thicker pen is set after the square is drawn, so it affects only the four corner
            // strokes.
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(2, 2, 5, 5);
            p.drawLine(18, 2, 15, 5);
            p.drawLine(2, 18, 5, 15);
            p.drawLine(18, 18, 15, 15);
            return;
        case cmd::kFilePrint:
            p.setBrush(Qt::white);
            p.drawRect(6, 2, 8, 6);
            p.setBrush(QColor(170, 170, 170));
            p.drawRoundedRect(2, 8, 16, 7, 1, 1);
            // The lower sheet overlaps the grey body between y 12 and 15 and has to be painted
            // after it to appear in front.
            p.setBrush(Qt::white);
            p.drawRect(6, 12, 8, 6);
            return;
        case cmd::kUserOptions:
            p.setBrush(QColor(187, 187, 187));
            p.drawEllipse(QPointF(10, 10), 6, 6);
            // The white hole goes over the grey disc, leaving a ring; the four strokes after it
            // stand just outside the disc.
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(10, 1, 10, 4);
            p.drawLine(10, 16, 10, 19);
            p.drawLine(1, 10, 4, 10);
            p.drawLine(16, 10, 19, 10);
            return;
        case cmd::kObjectModify: {
            p.setBrush(QColor(240, 192, 64));
            p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(5, 12), QPointF(14, 3), QPointF(17, 6), QPointF(8, 15)}));
            return;
        }
        case cmd::kDriveToolToGroup:
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(200, 30, 30), 1.5));
            p.drawEllipse(QPointF(15, 5), 3, 3);
            p.setPen(QPen(Qt::black, 2));
            // The line stops at (13, 7), about 2.8 from the ring's centre and so just within its
            // radius of 3, which makes the two touch.
            p.drawLine(3, 17, 13, 7);
            return;
        case cmd::kObjectCopy:
            p.setBrush(QColor(221, 221, 221));
            p.drawRect(3, 3, 9, 9);
            // Painted second so that it covers the corner of the grey square behind it.
            p.setBrush(solid);
            p.drawRect(8, 8, 9, 9);
            return;
        case cmd::kGroupCopy:
            p.setBrush(QColor(221, 221, 221));
            p.drawEllipse(QPointF(7, 7), 4, 4);
            p.drawRect(4, 10, 6, 6);
            p.setBrush(solid);
            p.drawEllipse(QPointF(13, 9), 4, 4);
            p.drawRect(10, 12, 6, 6);
            return;
        case cmd::kContextHelp:
            p.setBrush(solid);
            p.drawEllipse(QPointF(10, 10), 8, 8);
            // Letters changes the painter's font and pen, so it comes last, once the disc is in
            // place.
            Letters(p, QStringLiteral("?"), Qt::white);
            return;
        default:
            return;
    }
}

// The icon of each tool-bar button: the desktop theme's where a freedesktop
// name fits, else (and as the theme's fallback) the picture made here, from
// its SVG resource when the SVG icon engine is present and drawn otherwise.
struct IconSource {
    int id;
    const char* themeName;  // null: none in the theme
    const char* resource;   // under :/icons/, without ".svg"
};

// An id should have one row only. CommandIconThemeName takes the first match and CommandIcon the
// last, so a duplicate could make them disagree. Resource names must match the SVG file names
// without the ending.
const IconSource kIconSources[] = {
    {cmd::kFileOpen, "document-open", "document-open"},
    {cmd::kFileSave, "document-save", "document-save"},
    {cmd::kFilePrint, "document-print", "document-print"},
    {cmd::kUserOptions, "preferences-system", "preferences-system"},
    {cmd::kObjectDelete, "edit-delete", "edit-delete"},
    {cmd::kExecuteProgram, "system-run", "system-run"},
    {cmd::kContextHelp, "help-contents", "help-contents"},
    {cmd::kModeWireFrame, nullptr, "mode-wireframe"},
    {cmd::kModeFlat, nullptr, "mode-flat"},
    {cmd::kModeAdvanced, nullptr, "mode-advanced"},
    {cmd::kViewBackground, nullptr, "view-background"},
    {cmd::kViewAutoscale, nullptr, "view-autoscale"},
    {cmd::kViewTop, nullptr, "view-top"},
    {cmd::kViewFront, nullptr, "view-front"},
    {cmd::kViewSide, nullptr, "view-side"},
    {cmd::kViewOblique, nullptr, "view-oblique"},
    {cmd::kWindowFourViews, nullptr, "window-four-views"},
    {cmd::kObjectModify, nullptr, "object-modify"},
    {cmd::kDriveToolToGroup, nullptr, "drive-to-group"},
    {cmd::kNewBox, nullptr, "new-box"},
    {cmd::kNewTaperedBox, nullptr, "new-tapered-box"},
    {cmd::kNewRoundedBox, nullptr, "new-rounded-box"},
    {cmd::kNewCylinder, nullptr, "new-cylinder"},
    {cmd::kNewPipe, nullptr, "new-pipe"},
    {cmd::kGroupLinkageDatabase, nullptr, "new-tapered-cylinder"},
    {cmd::kNewTaperedPipe, nullptr, "new-tapered-pipe"},
    {cmd::kNewCylinderSlice, nullptr, "new-cylinder-slice"},
    {cmd::kNewPieWedge, nullptr, "new-pie-wedge"},
    {cmd::kObjectCopy, nullptr, "copy-object"},
    {cmd::kGroupCopy, nullptr, "copy-group"},
};

// Tries the SVG resource, then the style's icon for open and save, then the painted picture. A
// null resource, which CommandIcon passes for an id outside the table, skips the first step.
QIcon MadeIcon(int id, const char* resource) {
    if (resource != nullptr) {
        QIcon svg(QStringLiteral(":/icons/") + QString::fromLatin1(resource) + QStringLiteral(".svg"));
        // Constructing a QIcon from a path reports no failure, so a pixmap is requested to find
        // out whether it can be rendered. A null one means the file or the SVG engine is missing.
        if (!svg.pixmap(kIconSize, kIconSize).isNull()) return svg;
    }
    // Open and save have no case in DrawIcon and would come out blank, so the current widget style
    // provides them.
    if (id == cmd::kFileOpen) return QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton);
    if (id == cmd::kFileSave) return QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap has undefined contents; without this fill, stray pixels would show around the
    // drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawIcon(painter, id);
    // Painting ends before the pixmap is copied into the icon, as a pixmap shouldn't be shared
    // while a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

// Null has two meanings here: the id isn't in the table, or its row has no theme name.
const char* CommandIconThemeName(int id) {
    for (const IconSource& source : kIconSources)
        if (source.id == id) return source.themeName;
    return nullptr;
}

// The made icon is built on every call, even if the theme has its own, because it is handed over
// as the fallback. Nothing is cached, so callers that need an icon often should keep it. The
// application object must already exist, since pixmaps and the style depend on it.
QIcon CommandIcon(int id) {
    const IconSource* found = nullptr;
    for (const IconSource& source : kIconSources)
        if (source.id == id) found = &source;
    const QIcon made = MadeIcon(id, found != nullptr ? found->resource : nullptr);
    if (found != nullptr && found->themeName != nullptr)
        return QIcon::fromTheme(QString::fromLatin1(found->themeName), made);
    // An id outside the table still gets an icon, which is a transparent one if DrawIcon doesn't
    // know the id either.
    return made;
}
