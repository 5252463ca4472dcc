// The main window's menu and toolbar.

#include "res/Resources.h"

const MenuTemplate& MainMenu() {
    static const MenuTemplate m{
        IDR_MENU,
        {
            {"File",
             {{ID_FILE_NEW_BANK, "New", false, "Ctrl+N"},
              {ID_FILE_OPEN, "Open", false, "Ctrl+O"},
              {ID_FILE_SAVE, "Save", false, "Ctrl+S"},
              {ID_FILE_SAVE_AS, "Save As...", false, "Ctrl+Shift+S"},
              {ID_FILE_EXIT, "Exit", false, "Ctrl+Q"}}},
            // Undo and redo act on the bank: in a text box their keys would seem to act on the
            // text, which the toolkit's boxes keep no history of.
            {"Edit",
             {{ID_EDIT_UNDO, "Undo", false, "Ctrl+Z", nullptr, true},
              {ID_EDIT_REDO, "Redo", false, "Ctrl+Y", "Ctrl+Shift+Z", true}}},
            {"Mode",
             {{ID_MODE_ANSWER, "Answer", true},
              {ID_MODE_EDIT, "Edit", true},
              {ID_MODE_TEST, "Test", true}}},
            {"View",
             {{ID_VIEW_COMMENT, "Comment", true},
              {ID_VIEW_GRAPH, "Graph"},
              {ID_VIEW_OPTION, "Option"},
              {ID_VIEW_MISSED, "Missed"}}},
            {"About", {{ID_HELP_PAGE, "Help", false, "F1"}, {ID_APP_ABOUT, "Version"}}},
        }};
    return m;
}

const ToolbarTemplate& MainToolbar() {
    static const ToolbarTemplate t{IDR_TOOLBAR,
                                   16,
                                   15,
                                   {ID_FILE_NEW_BANK, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_MODE_ANSWER,
                                    ID_MODE_EDIT, ID_MODE_TEST, ID_VIEW_COMMENT}};
    return t;
}
