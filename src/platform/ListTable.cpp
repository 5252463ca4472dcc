/*
 * Presents a list drawn in a plain window to assistive technology as an ATK table with a
 * selection. ExposeAsTable hangs a TableModel on the GTK widget and replaces the widget class's
 * accessibility getter; the table object is built when first asked for, and cells when first
 * reached. Answers about rows, texts and selection are read from the TableSource at the time of
 * the question. The list's owner reports changes through TableRowsChanged and TableFocusMoved, and
 * TableGone takes the model away while table and cells may live on in a listener's hands.
 */
#include "platform/ListTable.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <map>
#include <string>
#include <utility>

// The toolkit's accessibility objects are GObject types with C structures and tables of
// functions; the casts below are how that type system is used.
// NOLINTBEGIN(cppcoreguidelines-pro-type-cstyle-cast)

namespace {

struct TableModel;

// The table: the rows window's own accessibility object, with cells as its children.
struct ListTable {
    // GObject casts between a type and its parent by address, so the parent structure has to stay
    // the first member, here and in the structures below.
    GtkContainerAccessible parent;
    TableModel* pModel;  // nullptr once the list is gone
};
struct ListTableClass {
    GtkContainerAccessibleClass parent;
};

// One cell, or a column heading where nRow is -1.
struct ListCell {
    AtkObject parent;
    ListTable* pTable;  // held
    long nRow;
    int nColumn;
    // Owned by the cell: replaced at each reading of the name and freed in CellFinalize.
    gchar* pszText;
    // Set once the model has let go of the cell. A listener may still hold a reference, and the
    // cell then reports itself defunct.
    bool bGone;
};
struct ListCellClass {
    AtkObjectClass parent;
};

// Belongs to the widget as its object data and is deleted by DropModel. The table points back to
// it without owning it.
struct TableModel {
    TableSource source;
    AtkObject* pAccessible = nullptr;                  // held
    std::map<std::pair<long, int>, AtkObject*> cells;  // held
    // The row last reported to TableFocusMoved, -1 for none.
    long nFocusRow = -1;
};

GType ListTableType();
GType ListCellType();

ListTable* AsTable(gpointer p) { return G_TYPE_CHECK_INSTANCE_CAST(p, ListTableType(), ListTable); }
ListCell* AsCell(gpointer p) { return G_TYPE_CHECK_INSTANCE_CAST(p, ListCellType(), ListCell); }
TableModel* ModelOf(gpointer pTable) { return AsTable(pTable)->pModel; }

// Without a model there are no columns and no rows, so the table callbacks below answer as for an
// empty table once the list is gone.
int Columns(const TableModel* pModel) { return pModel ? pModel->source.columns() : 0; }
long Rows(const TableModel* pModel) { return pModel ? pModel->source.rows() : 0; }

// Each cell keeps its identity while its rows stay, so that a listener can follow it.
AtkObject* CellAt(ListTable* pTable, long nRow, int nColumn) {
    TableModel* pModel = pTable->pModel;
    // Row -1 is let through for the headings. The check has to come before the lookup, which would
    // add an empty entry for any position asked for.
    if (!pModel || nColumn < 0 || nColumn >= Columns(pModel) || nRow < -1 || nRow >= Rows(pModel))
        return nullptr;
    // A reference into the map, so that the new cell assigned below is stored there. The model
    // owns that first reference; callers get a borrowed pointer and add their own where ATK
    // expects one.
    AtkObject*& pCell = pModel->cells[{nRow, nColumn}];
    if (!pCell) {
        auto* pNew = AsCell(g_object_new(ListCellType(), nullptr));
        pNew->pTable = pTable;
        // The cell keeps its table alive, so pTable stays usable even when a listener holds
        // nothing but the cell.
        g_object_ref(pTable);
        pNew->nRow = nRow;
        pNew->nColumn = nColumn;
        pCell = ATK_OBJECT(pNew);
        atk_object_set_parent(pCell, ATK_OBJECT(pTable));
        atk_object_set_role(pCell, nRow < 0 ? ATK_ROLE_TABLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL);
    }
    return pCell;
}

void ForgetCells(TableModel* pModel) {
    for (auto& [at, pCell] : pModel->cells) {
        // Marked before the notification, so that a listener asking for the states in reply
        // already finds the cell defunct. The reference goes last, as it may be the final one.
        AsCell(pCell)->bGone = true;
        atk_object_notify_state_change(pCell, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(pCell);
    }
    pModel->cells.clear();
}

// The cell's text, kept in the cell while the toolkit reads it.
const gchar* CellName(AtkObject* pObject) {
    ListCell* pCell = AsCell(pObject);
    TableModel* pModel = pCell->pTable ? pCell->pTable->pModel : nullptr;
    // The row of a forgotten cell may no longer exist, so the source is not asked about it.
    if (!pModel || pCell->bGone) return "";
    const wxString text = pCell->nRow < 0 ? pModel->source.heading(pCell->nColumn)
                                          : pModel->source.cell(pCell->nRow, pCell->nColumn);
    g_free(pCell->pszText);
    // ATK takes back a plain pointer and does not free it, so the copy has to outlive this call.
    // It is good until the name is read again.
    pCell->pszText = g_strdup(text.utf8_str());
    return pCell->pszText;
}

AtkObject* CellParent(AtkObject* pObject) { return ATK_OBJECT(AsCell(pObject)->pTable); }

gint CellIndex(AtkObject* pObject) {
    ListCell* pCell = AsCell(pObject);
    // Headings are not among the table's children and so have no index.
    if (pCell->nRow < 0) return -1;
    return static_cast<gint>(pCell->nRow * Columns(pCell->pTable->pModel) + pCell->nColumn);
}

AtkStateSet* CellStates(AtkObject* pObject) {
    ListCell* pCell = AsCell(pObject);
    AtkStateSet* pStates = atk_state_set_new();
    TableModel* pModel = pCell->pTable->pModel;
    if (!pModel || pCell->bGone) {
        atk_state_set_add_state(pStates, ATK_STATE_DEFUNCT);
        return pStates;
    }
    // TRANSIENT tells listeners that cells come and go, and that focus is followed through the
    // table's active descendant.
    for (AtkStateType state :
         {ATK_STATE_VISIBLE, ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_TRANSIENT})
        atk_state_set_add_state(pStates, state);
    // Headings count as on screen at all times; a row counts when the source says it is in sight.
    if (pCell->nRow < 0 || pModel->source.inSight(pCell->nRow))
        atk_state_set_add_state(pStates, ATK_STATE_SHOWING);
    if (pCell->nRow >= 0) {
        atk_state_set_add_state(pStates, ATK_STATE_SELECTABLE);
        atk_state_set_add_state(pStates, ATK_STATE_FOCUSABLE);
        if (pModel->source.selectedRow() == pCell->nRow)
            atk_state_set_add_state(pStates, ATK_STATE_SELECTED);
        if (pModel->nFocusRow == pCell->nRow) atk_state_set_add_state(pStates, ATK_STATE_FOCUSED);
    }
    return pStates;
}

void CellFinalize(GObject* pObject) {
    ListCell* pCell = AsCell(pObject);
    g_free(pCell->pszText);
    if (pCell->pTable) g_object_unref(pCell->pTable);
    // The lookup starts from the object's actual class, so it finds the base type's finalize only
    // as long as nothing derives from the cell type: a derived cell would land here again without
    // end.
    G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(pObject)))->finalize(pObject);
}

void CellClassInit(gpointer pClass, gpointer) {
    G_OBJECT_CLASS(pClass)->finalize = CellFinalize;
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_name = CellName;
    pAtk->get_parent = CellParent;
    pAtk->get_index_in_parent = CellIndex;
    pAtk->ref_state_set = CellStates;
}

GType ListCellType() {
    // A type name can be registered once per process; the static makes later calls return the
    // first result.
    static const GType type = [] {
        const GTypeInfo info{
            sizeof(ListCellClass), nullptr, nullptr, CellClassInit, nullptr, nullptr,
            sizeof(ListCell),      0,       nullptr, nullptr};
        return g_type_register_static(ATK_TYPE_OBJECT, "MerixListCell", &info, GTypeFlags(0));
    }();
    return type;
}

// The table's children are its cells, row by row.
gint TableChildren(AtkObject* pObject) {
    // Headings are left out of the count, which matches the indexes CellIndex gives.
    const TableModel* pModel = ModelOf(pObject);
    return static_cast<gint>(Rows(pModel) * Columns(pModel));
}

AtkObject* TableChild(AtkObject* pObject, gint nIndex) {
    const int nColumns = Columns(ModelOf(pObject));
    if (nColumns == 0 || nIndex < 0) return nullptr;
    // With 3 columns, index 7 is row 2, column 1; an index past the last row gets nullptr from
    // CellAt.
    AtkObject* pCell = CellAt(AsTable(pObject), nIndex / nColumns, nIndex % nColumns);
    // ref_child hands a reference to the caller, while CellAt only lends the cell.
    return pCell ? ATK_OBJECT(g_object_ref(pCell)) : nullptr;
}

AtkObject* TableRefAt(AtkTable* pTable, gint nRow, gint nColumn) {
    AtkObject* pCell = CellAt(AsTable(pTable), nRow, nColumn);
    return pCell ? ATK_OBJECT(g_object_ref(pCell)) : nullptr;
}

// The reverse of TableRowAt and TableColumnAt: with 3 columns, row 2, column 1 gives 2 * 3 + 1 =
// 7.
gint TableIndexAt(AtkTable* pTable, gint nRow, gint nColumn) {
    return nRow * Columns(ModelOf(pTable)) + nColumn;
}

gint TableColumnAt(AtkTable* pTable, gint nIndex) {
    const int nColumns = Columns(ModelOf(pTable));
    // No columns means no position, and also guards the division.
    return nColumns ? nIndex % nColumns : -1;
}

gint TableRowAt(AtkTable* pTable, gint nIndex) {
    const int nColumns = Columns(ModelOf(pTable));
    return nColumns ? nIndex / nColumns : -1;
}

gint TableColumns(AtkTable* pTable) { return Columns(ModelOf(pTable)); }
gint TableRows(AtkTable* pTable) { return static_cast<gint>(Rows(ModelOf(pTable))); }

const gchar* TableColumnDescription(AtkTable* pTable, gint nColumn) {
    AtkObject* pHeading = CellAt(AsTable(pTable), -1, nColumn);
    // Goes through CellName, so the text lies in the heading cell and lasts until its name is next
    // read.
    return pHeading ? atk_object_get_name(pHeading) : nullptr;
}

AtkObject* TableColumnHeader(AtkTable* pTable, gint nColumn) {
    // Lent without a new reference, unlike ref_at, as ATK's get_column_header expects.
    return CellAt(AsTable(pTable), -1, nColumn);
}

long SelectedRow(gpointer pTable) {
    const TableModel* pModel = ModelOf(pTable);
    return pModel ? pModel->source.selectedRow() : -1;
}

// At most one row can be selected. The array is for the caller to free with g_free; a null
// ppSelected asks for the count alone.
gint TableSelectedRows(AtkTable* pTable, gint** ppSelected) {
    const long nRow = SelectedRow(pTable);
    if (nRow < 0) return 0;
    if (ppSelected) {
        *ppSelected = g_new(gint, 1);
        **ppSelected = static_cast<gint>(nRow);
    }
    return 1;
}

gboolean TableRowSelected(AtkTable* pTable, gint nRow) { return SelectedRow(pTable) == nRow; }
gboolean TableCellSelected(AtkTable* pTable, gint nRow, gint) {
    return SelectedRow(pTable) == nRow;
}

void TableInterfaceInit(gpointer pInterface, gpointer) {
    auto* pTable = static_cast<AtkTableIface*>(pInterface);
    pTable->ref_at = TableRefAt;
    pTable->get_index_at = TableIndexAt;
    pTable->get_column_at_index = TableColumnAt;
    pTable->get_row_at_index = TableRowAt;
    pTable->get_n_columns = TableColumns;
    pTable->get_n_rows = TableRows;
    pTable->get_column_description = TableColumnDescription;
    pTable->get_column_header = TableColumnHeader;
    pTable->get_selected_rows = TableSelectedRows;
    pTable->is_row_selected = TableRowSelected;
    pTable->is_selected = TableCellSelected;
}

// The selection holds the cells of the selected row.
AtkObject* SelectionRef(AtkSelection* pSelection, gint i) {
    const long nRow = SelectedRow(pSelection);
    const int nColumns = Columns(ModelOf(pSelection));
    if (nRow < 0 || i < 0 || i >= nColumns) return nullptr;
    AtkObject* pCell = CellAt(AsTable(pSelection), nRow, i);
    return pCell ? ATK_OBJECT(g_object_ref(pCell)) : nullptr;
}

gint SelectionCount(AtkSelection* pSelection) {
    return SelectedRow(pSelection) < 0 ? 0 : Columns(ModelOf(pSelection));
}

gboolean SelectionHas(AtkSelection* pSelection, gint nIndex) {
    // The child's index is reduced to its row, as a row is selected as a whole.
    return SelectedRow(pSelection) == TableRowAt(ATK_TABLE(pSelection), nIndex);
}

void SelectionInterfaceInit(gpointer pInterface, gpointer) {
    auto* pSelection = static_cast<AtkSelectionIface*>(pInterface);
    pSelection->ref_selection = SelectionRef;
    pSelection->get_selection_count = SelectionCount;
    pSelection->is_child_selected = SelectionHas;
}

void TableClassInit(gpointer pClass, gpointer) {
    AtkObjectClass* pAtk = ATK_OBJECT_CLASS(pClass);
    pAtk->get_n_children = TableChildren;
    pAtk->ref_child = TableChild;
}

GType ListTableType() {
    static const GType type = [] {
        const GTypeInfo info{
            sizeof(ListTableClass), nullptr, nullptr, TableClassInit, nullptr, nullptr,
            sizeof(ListTable),      0,       nullptr, nullptr};
        const GType table = g_type_register_static(GTK_TYPE_CONTAINER_ACCESSIBLE, "MerixListTable",
                                                   &info, GTypeFlags(0));
        const GInterfaceInfo tableInfo{TableInterfaceInit, nullptr, nullptr};
        // Both interfaces are added right after registration, before any table can be created
        // through this function.
        g_type_add_interface_static(table, ATK_TYPE_TABLE, &tableInfo);
        const GInterfaceInfo selectionInfo{SelectionInterfaceInit, nullptr, nullptr};
        g_type_add_interface_static(table, ATK_TYPE_SELECTION, &selectionInfo);
        return table;
    }();
    return type;
}

GQuark ModelQuark() {
    static const GQuark quark = g_quark_from_static_string("merix-list-table");
    return quark;
}

// Gives nullptr for a widget that was never exposed or whose list is gone; TableOrOwnAccessible
// then falls back to the class's own getter.
TableModel* ModelOfWidget(GtkWidget* pWidget) {
    return pWidget ? static_cast<TableModel*>(g_object_get_qdata(G_OBJECT(pWidget), ModelQuark()))
                   : nullptr;
}

// The toolkit asks a widget's class for its accessibility object; for a rows window that is
// the table, for every other widget of the class what the class gives.
using GetAccessible = AtkObject* (*)(GtkWidget*);
// Keyed by class, since the replaced getter serves every widget of that class and must find the
// one it displaced.
std::map<GtkWidgetClass*, GetAccessible>& OwnGetters() {
    static std::map<GtkWidgetClass*, GetAccessible> getters;
    return getters;
}

AtkObject* TableOrOwnAccessible(GtkWidget* pWidget) {
    TableModel* pModel = ModelOfWidget(pWidget);
    if (!pModel) return OwnGetters()[GTK_WIDGET_GET_CLASS(pWidget)](pWidget);
    if (!pModel->pAccessible) {
        auto* pTable = AsTable(g_object_new(ListTableType(), "widget", pWidget, nullptr));
        // Set before the table is initialised, since without a model it would answer as empty.
        pTable->pModel = pModel;
        pModel->pAccessible = ATK_OBJECT(pTable);
        atk_object_initialize(pModel->pAccessible, pWidget);
        atk_object_set_role(pModel->pAccessible, ATK_ROLE_TABLE);
    }
    // Lent to the caller: the model keeps the reference made at creation.
    return pModel->pAccessible;
}

// Runs when the widget's data is replaced or cleared, or when the widget is finalized. Cells are
// declared defunct first; then the table is cut off from model and widget, because listeners may
// keep it beyond this point.
void DropModel(gpointer pData) {
    auto* pModel = static_cast<TableModel*>(pData);
    ForgetCells(pModel);
    if (pModel->pAccessible) {
        AsTable(pModel->pAccessible)->pModel = nullptr;
        gtk_accessible_set_widget(GTK_ACCESSIBLE(pModel->pAccessible), nullptr);
        g_object_unref(pModel->pAccessible);
    }
    delete pModel;
}

GtkWidget* WidgetOf(wxWindow* pWnd) { return pWnd ? pWnd->GetConnectWidget() : nullptr; }

}  // namespace

void ExposeAsTable(wxWindow* pRowsWindow, TableSource source) {
    GtkWidget* pWidget = WidgetOf(pRowsWindow);
    if (!pWidget) return;
    GtkWidgetClass* pClass = GTK_WIDGET_GET_CLASS(pWidget);
    // Done once per class. Recording the replacement as the class's own getter would make
    // TableOrOwnAccessible call itself forever.
    if (pClass->get_accessible != TableOrOwnAccessible) {
        OwnGetters()[pClass] = pClass->get_accessible;
        pClass->get_accessible = TableOrOwnAccessible;
    }
    auto* pModel = new TableModel;
    pModel->source = std::move(source);
    // A model already on the widget is dropped through DropModel, so exposing a window again
    // starts afresh with the new source.
    g_object_set_qdata_full(G_OBJECT(pWidget), ModelQuark(), pModel, DropModel);
}

// To be called when the rows have changed: row cells become defunct and are made anew on demand,
// while headings keep their identity.
void TableRowsChanged(wxWindow* pRowsWindow) {
    TableModel* pModel = ModelOfWidget(WidgetOf(pRowsWindow));
    if (!pModel || pModel->cells.empty()) return;
    // Only the headings stay.
    std::map<std::pair<long, int>, AtkObject*> headings;
    // Headings are moved out, with their references, before ForgetCells makes everything left in
    // the map defunct.
    for (auto it = pModel->cells.begin(); it != pModel->cells.end();) {
        if (it->first.first < 0) {
            headings.insert(*it);
            it = pModel->cells.erase(it);
        } else {
            ++it;
        }
    }
    ForgetCells(pModel);
    pModel->cells = std::move(headings);
    // Forgotten so that the next TableFocusMoved is announced even if it names the same row
    // number, which may now hold other content.
    pModel->nFocusRow = -1;
    if (pModel->pAccessible) g_signal_emit_by_name(pModel->pAccessible, "visible-data-changed");
}

void TableFocusMoved(wxWindow* pRowsWindow, long nRow) {
    TableModel* pModel = ModelOfWidget(WidgetOf(pRowsWindow));
    // As long as nobody has asked for the table there is no one to tell, and the row is not noted
    // either.
    if (!pModel || !pModel->pAccessible || nRow == pModel->nFocusRow) return;
    const long nBefore = pModel->nFocusRow;
    // Changed before any signal goes out, so that CellStates already agrees with the news when a
    // listener asks.
    pModel->nFocusRow = nRow;
    auto* pTable = AsTable(pModel->pAccessible);
    // The cell in column 0 stands for its row in focus news. An old row beyond the present end
    // gives no cell and is passed over.
    if (AtkObject* pOld = nBefore >= 0 ? CellAt(pTable, nBefore, 0) : nullptr)
        atk_object_notify_state_change(pOld, ATK_STATE_FOCUSED, FALSE);
    AtkObject* pCell = CellAt(pTable, nRow, 0);
    if (!pCell) return;
    g_signal_emit_by_name(pModel->pAccessible, "selection-changed");
    atk_object_notify_state_change(pCell, ATK_STATE_FOCUSED, TRUE);
    // Focus stays on the table itself; this signal names the cell within it that a screen reader
    // should follow.
    g_signal_emit_by_name(pModel->pAccessible, "active-descendant-changed", pCell);
}

// Clearing the data makes GObject call DropModel at once, so the source's functions are no longer
// called afterwards. It should run while the window still has its widget.
void TableGone(wxWindow* pRowsWindow) {
    if (GtkWidget* pWidget = WidgetOf(pRowsWindow))
        g_object_set_qdata(G_OBJECT(pWidget), ModelQuark(), nullptr);
}
// NOLINTEND(cppcoreguidelines-pro-type-cstyle-cast)
