#pragma once
// What an editable list asks of the screen that owns it: the document's
// cell-edit flags that the list, its cell editor and the screen share, and
// the screen's handling of a committed value. The list itself stores no
// value. A list without a host opens no editor.
#include <string>

class CEditListHost {
public:
    virtual ~CEditListHost() = default;

    // True while no refused value waits for correction; a tap opens an
    // editor only while it is set.
    virtual bool& CellEditAccepted() = 0;
    // Columns 3 and 4 are editable only while set.
    virtual bool AbuseLossEditable() const = 0;
    // A new editor opens: the screen's question about the value may come
    // again.
    virtual void OnCellEditorOpened() = 0;
    // The editor committed a changed text for the list's edited cell.
    virtual void ApplyCellEdit(const std::string& text) = 0;
};
