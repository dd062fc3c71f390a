// Identifiers shared by the test script and the tests. A C header: only its directives are read.
#pragma once

#define IDS_HELLO 100
#define IDS_ESCAPES 101
#define IDS_LATIN 102
// String tables group IDs in blocks of sixteen: 111 is the last of the block 96 to 111, and 112
// starts the next block.
#define IDS_LAST_IN_BLOCK 111
#define IDS_MARKUP 112
#define IDS_EMPTY_NEIGHBOUR 113
// 65535 is the largest 16-bit resource ID.
#define IDS_HIGHEST 65535

#define IDR_MAIN 200
#define IDR_MAINEX 201
#define IDA_MAIN 202
#define IDR_TABLE 203
#define IDR_FILE 204
#define IDR_CONDITIONAL 205

#define IDD_ABOUT 300
#define IDD_PREFS 301
#define IDC_VERSION 1001
#define IDC_CHECK 1002
// Reading this needs the parenthesised expression evaluated: 1002 + 1 gives 1003.
#define IDC_EDIT (IDC_CHECK + 1)
#define IDC_LIST 1004
#define IDC_COMBO 1005
#define IDC_SCROLL 1006
// The IDs are not in numeric order: this dialog's 302 follows control IDs in the thousands.
#define IDD_OPTIONS 302
#define IDC_NAME 1010
#define IDC_UNIT_MS 1011
#define IDC_UNIT_SAMPLES 1012
#define IDD_GALLERY 303
#define IDC_G_EDIT 1020
#define IDC_G_PASSWORD 1021
#define IDC_G_READONLY 1022
#define IDC_G_DISABLED 1023
#define IDC_G_NOTES 1024
#define IDC_G_CHECK 1025
#define IDC_G_THREESTATE 1026
#define IDC_G_RADIO1 1027
#define IDC_G_RADIO2 1028
#define IDC_G_HSCROLL 1029
#define IDC_G_VSCROLL 1030
#define IDC_G_GREY 1031

#define IDB_SMALL 400
#define IDB_GAP 401
#define IDI_APP 402
#define IDC_TEST_HAND 403
#define IDB_MAP3D 404

#define CM_OPEN 24301
#define CM_EXIT 24310
#define CM_HELP 24320
#define CM_UNDO 24330

typedef struct { int ignored; } CDeclarationsAreSkipped;
