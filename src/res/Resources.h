#pragma once
// The program's resources: dialog templates, menu, toolbar, icon, strings.

#include "platform/ResourceTables.h"
#include "res/Resource.h"
#include "text/CString.h"

const DialogTemplate& MainDialogTemplate();    // 102
const DialogTemplate& AnswerPageTemplate();    // 137
const DialogTemplate& EditPageTemplate();      // 138
const DialogTemplate& ResultDialogTemplate();  // 139
const DialogTemplate& GraphDialogTemplate();   // 140
const DialogTemplate& OptionDialogTemplate();  // 143
const DialogTemplate& MissedDialogTemplate();  // 144
const DialogTemplate& AboutDialogTemplate();   // 100
const MenuTemplate& MainMenu();                // 131
const ToolbarTemplate& MainToolbar();          // 133
HICON LoadAppIcon();                           // 128

// A string resource in the program's code page; empty when there is none.
CString LoadStringResource(int nID);
