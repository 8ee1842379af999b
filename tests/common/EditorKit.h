#pragma once

// A property editor for tests of one kind of object: dialogs answered by
// the test, and the rows of a kind as the editor shows them.

#include "PropertyList.h"
#include "TestDialogs.h"
#include "PropertyEditor.h"

#include <QStringList>

#include <memory>
#include <vector>

class TEditorKit {
public:
    // Opens the editor on Obj with Properties (an instrument: its own).
    template <class T> void ShowEditor(T* Obj) { editor.Show(Obj, Obj->PropertyList()); }
    void ShowEditor(QObject* Obj, const TPropertyList& Properties) { editor.Show(Obj, Properties); }
    // The rows on show; while the editor is closed, Properties' rows as
    // declared (made once).
    const std::vector<TPropertyRow*>& RowsOf(const TPropertyList& Properties) {
        if (editor.IsShown()) return editor.Rows();
        if (declared_.empty())
            for (TPropertyRow* r : Properties.MakeRows()) {
                declared_.push_back(r);
                owned_.emplace_back(r);
            }
        return declared_;
    }

    QStringList messages;
    TTestDialogs dialogs{&messages};
    TPropertyEditor editor{nullptr, dialogs};

private:
    std::vector<TPropertyRow*> declared_;
    std::vector<std::unique_ptr<TPropertyRow>> owned_;
};
