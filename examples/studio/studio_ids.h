#pragma once
// Identifiers shared by the studio's code and its resource script (studio.rc repeats the numbers, as the
// resource compiler reads no C++; the tour reads the menus back and fails when the two disagree).

#include "core/application.h"

#include "platform/win32.h"

// Commands. File > Exit is the framework's CM_EXIT, handled by the application itself.
inline constexpr UINT CM_FILENEW = 24331;
inline constexpr UINT CM_FILEOPEN = 24332;
inline constexpr UINT CM_FILESAVE = 24333;  // no handler anywhere yet: its items show grey
inline constexpr UINT CM_VIEWTIMELINE = 401;
inline constexpr UINT CM_ZOOMIN = 402;
inline constexpr UINT CM_ZOOMOUT = 403;
inline constexpr UINT CM_NORMALIZE = 404;   // no handler either: grey in the context menu
inline constexpr UINT CM_HELPABOUT = 405;
inline constexpr UINT CM_GOTOPOSITION = 406;
inline constexpr UINT CM_TAKETOOLS = 601;     // shows or hides the take's tools in the menu bar

// Resources.
inline constexpr WORD IDM_STUDIO = 100;        // the main menu
inline constexpr WORD IDM_TAKE_TOOLS = 600;    // a take's menu descriptor, merged into the main bar
inline constexpr WORD IDA_STUDIO = 100;        // the accelerators
inline constexpr UINT IDS_TITLE = 1000;
inline constexpr UINT IDS_ABOUT_CAPTION = 1001;
inline constexpr UINT IDS_ABOUT_TEXT = 1002;
inline constexpr UINT IDS_READY = 1003;
// The Go to Position dialog and its controls.
inline constexpr WORD IDD_GOTO = 200;
inline constexpr int IDC_POSITION = 201;
inline constexpr int IDC_UNIT_SECONDS = 202;
inline constexpr int IDC_UNIT_SAMPLES = 203;

// The transport bar in the wave view's status strip and its controls.
inline constexpr int IDC_TRANSPORT = 500;
inline constexpr int IDC_TRANSPORT_PLAY = 501;
inline constexpr int IDC_TRANSPORT_STOP = 502;
inline constexpr int IDC_TRANSPORT_RECORD = 503;
inline constexpr int IDC_TRANSPORT_LEVEL = 504;
// The Preferences dialog (View > Preferences... has no menu item yet: Ctrl+P and the tour open it).
inline constexpr UINT CM_PREFERENCES = 301;
inline constexpr WORD IDD_PREFERENCES = 300;
inline constexpr int IDC_PREF_AUTOSCROLL = 302;   // the option
inline constexpr int IDC_PREF_SPEED_LABEL = 303;  // its dependants
inline constexpr int IDC_PREF_SPEED = 304;
inline constexpr int IDC_PREF_COLOUR = 305;
inline constexpr int IDC_PREF_SECONDS = 306;
inline constexpr int IDC_PREF_SAMPLES = 307;
inline constexpr int IDC_PREF_BEHAVIOUR = 308;    // the group box
// The Preferences dialog's background picture (6100-6149).
inline constexpr int IDB_PREF_BACKGROUND = 6100;

// The tool bar and status bar of gadgets (1300 to 1399).
inline constexpr int IDC_GADGET_BAR = 1300;
inline constexpr UINT CM_GADGET_PLAY = 1301;
inline constexpr UINT CM_GADGET_STOP = 1302;
inline constexpr UINT CM_GADGET_RECORD = 1303;
inline constexpr UINT CM_RECENT_TAKES = 1310;       // the drop-down button
inline constexpr UINT CM_RECENT_TAKE_FIRST = 1311;  // its items, one per demo take
// The scroller bar under the waveform (1200-1299): the bar, and the zoom levels of its thumb icon's menu.
inline constexpr int IDC_WAVE_SCROLLER = 1200;
inline constexpr UINT CM_SCROLLER_ZOOM_FIRST = 1201;  // 1x, 2x, 4x, 8x, 16x: 1201 .. 1205
// The selection bar under the wave view's tracks and its time controls.
inline constexpr int IDC_SELECTION_BAR = 1500;
inline constexpr int IDC_SELECTION_START = 1501;
inline constexpr int IDC_SELECTION_END = 1502;
inline constexpr int IDC_SELECTION_LENGTH = 1503;
inline constexpr int IDC_SELECTION_LEVEL = 1504;  // the wave view's display gain
inline constexpr int IDC_SELECTION_GRID = 1505;   // the frequency of its grid lines
