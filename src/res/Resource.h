#pragma once
// Resource and command ids of the program.

// Dialog templates, menu, toolbar, pictures, strings
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_MERIX_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_MENU = 131;
constexpr int IDR_TOOLBAR = 133;
constexpr int IDD_ANSWER_PAGE = 137;
constexpr int IDD_EDIT_PAGE = 138;
constexpr int IDD_RESULT = 139;
constexpr int IDD_GRAPH = 140;
constexpr int IDD_OPTION = 143;
constexpr int IDD_MISSED = 144;
constexpr int IDB_TOOLBAR = 147;

// The About item of the system menu
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Commands of the menu and the toolbar
constexpr int ID_FILE_NEW_BANK = 32789;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_EXIT = 32774;
constexpr int ID_MODE_ANSWER = 32785;
constexpr int ID_MODE_EDIT = 32783;
constexpr int ID_MODE_TEST = 32791;
constexpr int ID_VIEW_COMMENT = 32780;
constexpr int ID_VIEW_GRAPH = 32797;
constexpr int ID_VIEW_OPTION = 32795;
constexpr int ID_VIEW_MISSED = 32800;
constexpr int ID_HELP_PAGE = 57670;
constexpr int ID_APP_ABOUT = 57664;

// Answer page and edit page
constexpr int IDC_QUESTION = 1002;
constexpr int IDC_COMMENT = 1004;
constexpr int IDC_NEXT = 1009;
constexpr int IDC_PREV = 1010;
constexpr int IDC_ANSWER = 1011;  // "ANSWER" on the answer page, "Add" on the edit page
constexpr int IDC_CLEAR = 1012;
constexpr int IDC_QUESTION_FRAME = 1013;
constexpr int IDC_COMMENT_FRAME = 1048;
constexpr int IDC_CHOICE_A = 1014;
constexpr int IDC_CHOICE_B = 1015;
constexpr int IDC_CHOICE_C = 1016;
constexpr int IDC_CHOICE_D = 1017;
constexpr int IDC_DELETE = 1014;  // on the edit page
constexpr int IDC_TOTAL = 1018;
constexpr int IDC_NUMBER = 1020;
constexpr int IDC_MOVE = 1021;
constexpr int IDC_RADIO_A = 1024;
constexpr int IDC_RADIO_B = 1025;
constexpr int IDC_RADIO_C = 1026;
constexpr int IDC_RADIO_D = 1027;
constexpr int IDC_EDIT_QUESTION = 1028;
constexpr int IDC_EDIT_CHOICE_A = 1030;
constexpr int IDC_EDIT_CHOICE_B = 1031;
constexpr int IDC_EDIT_CHOICE_C = 1032;
constexpr int IDC_EDIT_CHOICE_D = 1033;
constexpr int IDC_TIME = 1037;
constexpr int IDC_TEST_NO = 1038;

// Result dialog
constexpr int IDC_RESULT = 1031;

// Graph
constexpr int IDC_PREV_PAGE = 1033;
constexpr int IDC_NEXT_PAGE = 1034;
constexpr int IDC_PAGE_END = 1035;
constexpr int IDC_PAGE_START = 1036;
constexpr int IDC_GRAPH_CLOSE = 1043;

// Option dialog
constexpr int IDC_TIME_LIMIT = 1039;
constexpr int IDC_AUTO_COMMENT = 1040;
constexpr int IDC_TEST_COUNT = 1041;
constexpr int IDC_SAVE_SETTINGS = 1042;
constexpr int IDC_REOPEN_FILE = 1044;
constexpr int IDC_WEAK_FIRST = 1045;

// Most-missed list
constexpr int IDC_MISSED_LIST = 1046;
constexpr int IDC_MISSED_STATUS = 1047;

// About dialog
constexpr int IDC_ABOUT_HELP = 1043;
