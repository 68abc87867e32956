// The command numbers of the menus and tool bars. The framework's own
// commands keep their classic numbers; the model window's commands are the
// numbers its command handlers are bound to.
#pragma once

namespace cmd {

// ---- framework: files, windows, help
inline constexpr int kFileNew = 57600;
// A command is known by its number alone: the main frame keeps its actions in a map with the
// number as key and offers that number to the targets in turn. Two names with one value would
// share one action and reach the same handler, so a new name needs a value found nowhere else in
// this list.
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
// The numbers have gaps: 57605 and 57608 have no name here, so a loop from kFileOpen to
// kFilePrintPreview would also produce numbers that this list does not define.
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
// Both ends belong to the range. Subtracting kFileMruFirst from a number in it gives an index from
// 0 (57616) to 15 (57631).
inline constexpr int kFileMruFirst = 57616;  // 16 entries
// The range cannot grow upwards, because the next number, 57632, is kEditClear. A seventeenth
// entry would be taken for the editor's delete command.
inline constexpr int kFileMruLast = 57631;
// One number can serve both entries because the active child window's view is asked first, so the
// kind of view in front decides which copy runs.
inline constexpr int kEditCopy = 57634;  // "&Copy Bitmap to Clipboard"; the editor's "&Copy"
inline constexpr int kEditClear = 57632;  // the editor's "De&lete"
inline constexpr int kEditCut = 57635;
inline constexpr int kEditFind = 57636;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditRepeat = 57640;  // "Find &Next"
inline constexpr int kEditReplace = 57641;
inline constexpr int kEditSelectAll = 57642;
inline constexpr int kEditUndo = 57643;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
// The vertical counterpart, kWindowTileVert, is 32868 and lies in the other block of numbers, so
// neither can be worked out from the other.
inline constexpr int kWindowTileHorz = 57651;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpFinder = 57667;
inline constexpr int kHelpUsing = 57668;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kDefaultHelp = 57671;
// This number is far below both blocks, so a test such as id >= 32768 would not recognise it as a
// command.
inline constexpr int kTipOfTheDay = 108;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

// ---- model window: File and Edit
inline constexpr int kFileMerge = 32788;
inline constexpr int kFileBackup = 32799;
inline constexpr int kFileRobotGenerator = 32785;
// The five export numbers are scattered between 32801 and 32874 with other commands among them,
// such as kNewSphere at 32805. Test for them by name, not by range.
inline constexpr int kExportIges = 32874;
inline constexpr int kExportDxf = 32853;
inline constexpr int kExportPoints = 32855;
inline constexpr int kExportLines = 32801;
inline constexpr int kExportNbx = 32856;
inline constexpr int kFileImport = 32866;
inline constexpr int kCopyState = 32887;
inline constexpr int kUserOptions = 32810;
inline constexpr int kCaptureBitmaps = 32889;
inline constexpr int kCaptureAvi = 32890;

// ---- New
inline constexpr int kNewCylinder = 32780;
inline constexpr int kNewCylinderSlice = 32844;
inline constexpr int kNewPieWedge = 32843;
inline constexpr int kNewPipe = 32828;
inline constexpr int kNewTaperedPipe = 32830;
inline constexpr int kNewBox = 32781;
inline constexpr int kNewTaperedBox = 32832;
inline constexpr int kNewRoundedBox = 32835;
inline constexpr int kNewArchedBox = 32842;
inline constexpr int kNewRoundedPlate = 32869;
inline constexpr int kNewBoxHole = 32881;
inline constexpr int kNewBall = 32831;
inline constexpr int kNewSphere = 32805;
inline constexpr int kNewExtrusion = 32833;
inline constexpr int kNewRotation = 32834;
inline constexpr int kNewCustom = 32864;
inline constexpr int kNewElbow = 32879;
inline constexpr int kNewPyramid = 32829;
inline constexpr int kNewFrame = 32826;

// ---- Object
inline constexpr int kObjectModify = 32782;
inline constexpr int kObjectAttach = 32841;
inline constexpr int kObjectDelete = 32793;
// Copying an object, a group (32789), the state (32887) and the editor's text or bitmap (57634)
// are separate commands, so a handler bound to one does not receive the others.
inline constexpr int kObjectCopy = 32888;
inline constexpr int kObjectHideShow = 32851;
inline constexpr int kObjectDisplayAll = 32861;
inline constexpr int kObjectTransparent = 32845;
inline constexpr int kObjectDimension = 32809;
inline constexpr int kObjectOptions = 32813;
inline constexpr int kObjectScaleModel = 32854;

// ---- Group
inline constexpr int kGroupAdd = 32848;
inline constexpr int kGroupModify = 32852;
inline constexpr int kGroupCopy = 32789;
inline constexpr int kGroupDelete = 32790;
inline constexpr int kGroupAttachObjects = 32857;
inline constexpr int kGroupVisibility = 32886;
inline constexpr int kGroupShowBranch = 32862;
inline constexpr int kGroupHideBranch = 32863;
inline constexpr int kGroupTrackOrigin = 32865;
inline constexpr int kGroupPeripheralDevices = 32792;
inline constexpr int kGroupLinkageDatabase = 32808;

// ---- View
inline constexpr int kViewPointOfView = 32768;
inline constexpr int kViewAutoscale = 32819;
inline constexpr int kViewBackground = 32783;
inline constexpr int kViewAttachViewer = 32885;
inline constexpr int kViewTop = 32821;
inline constexpr int kViewFront = 32822;
inline constexpr int kViewSide = 32823;
inline constexpr int kViewOblique = 32824;
// The mode numbers follow no sequence: 32838 is followed by 32795, and 32837 has no name here. A
// mode therefore cannot be computed as an offset from kModeNone.
inline constexpr int kModeNone = 32836;
inline constexpr int kModeFrames = 32838;
inline constexpr int kModeWireFrame = 32795;
inline constexpr int kModeFlat = 32847;
inline constexpr int kModeAdvanced = 32850;
inline constexpr int kViewFacetResolution = 32779;
inline constexpr int kFloatViewOnTop = 32892;
inline constexpr int kSpaceBallProperties = 32791;
inline constexpr int kSpaceBallActive = 32784;
inline constexpr int kSpaceBallRobotControl = 32800;

// ---- Control and Kinematics
inline constexpr int kTeachPendant = 32771;
inline constexpr int kJointControl = 32827;
inline constexpr int kSequence = 32840;
// Numbers from 32768 up do not fit a signed 16-bit variable, where 32769 would become -32767. Keep
// them in an int, as the command targets do.
inline constexpr int kMoveRobotBase = 32769;
inline constexpr int kAnimations = 32846;
inline constexpr int kDriveToolToGroup = 32872;
inline constexpr int kExecuteProgram = 32876;
inline constexpr int kJointMotionGraph = 32873;
inline constexpr int kSimulateTrajectory = 32883;
inline constexpr int kWriteTrajectory = 32884;
inline constexpr int kPeripheralInput = 32797;
inline constexpr int kToolTransform = 32814;
inline constexpr int kInspectJacobian = 32787;
inline constexpr int kDhParameters = 32871;
inline constexpr int kExtrinsicCalibration = 32798;
inline constexpr int kRobustnessTracker = 32825;
inline constexpr int kStop = 32877;

// ---- program editor
inline constexpr int kPadWordWrap = 32893;
inline constexpr int kPadSetTabStops = 32894;
inline constexpr int kPadSetFont = 32895;
inline constexpr int kPadMirrorDisplayFont = 32896;

// ---- joint-graph window
inline constexpr int kGraphSeries = 32897;
// This is the highest number of the lower block. No name here uses a value from 32899 to 57599, so
// a new command can take one without clashing with this list.
inline constexpr int kGraphData = 32898;

// ---- Window
inline constexpr int kWindowFourViews = 32867;
inline constexpr int kWindowTileVert = 32868;

}  // namespace cmd
