#pragma once
// The main window's menu chosen with the real pointer, as a person clicks it.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/menu.h>

#include <functional>
#include <string>

#include "RealInput.h"
#include "WindowTest.h"
#include "platform/CMenu.h"
#include "platform/CommandIds.h"

namespace MenuInput {

inline wxMenuBar* Bar() { return theDlg.GetMenu()->GetWxMenuBar(); }
inline GtkWidget* Title(size_t nMenu) { return Bar()->GetMenu(nMenu)->m_owner; }
inline GtkWidget* Item(int nID) { return Bar()->FindItem(CommandIds::ToWx(nID))->GetMenuItem(); }

// "x y" of the middle of a widget on the screen.
inline std::string Centre(GtkWidget* pWidget) {
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(pWidget), &x, &y);
    GtkAllocation a;
    gtk_widget_get_allocation(pWidget, &a);
    return std::to_string(x + a.x + a.width / 2) + " " + std::to_string(y + a.y + a.height / 2);
}

// Opens menu nMenu of the bar and clicks its item nID, both with the pointer; waitFor runs the
// window's events until its condition holds.
inline void Choose(size_t nMenu, int nID,
                   const std::function<bool(const std::function<bool()>&)>& waitFor) {
    ASSERT_EQ(RealInput::Run("xdotool mousemove " + Centre(Title(nMenu)) + " click 1"), 0);
    ASSERT_TRUE(waitFor([nID] { return gtk_widget_get_mapped(Item(nID)) != FALSE; }));
    ASSERT_EQ(RealInput::Run("xdotool mousemove " + Centre(Item(nID)) + " click 1"), 0);
    ASSERT_TRUE(waitFor(
        [nID] { return !theDlg.IsCreated() || gtk_widget_get_mapped(Item(nID)) == FALSE; }));
    PumpWindowEvents();
}

}  // namespace MenuInput
