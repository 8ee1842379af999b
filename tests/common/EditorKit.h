#pragma once

// A property editor for tests of one kind of object: dialogs answered by
// the test, and the rows of a kind as the editor shows them.

#include "PropertyList.h"
#include "TestDialogs.h"
#include "PropertyEditor.h"

#include <QStringList>

#include <memory>
#include <vector>

class EditorKit {
public:
    // Project: where the rows find the project's folder (none: no folder).
    explicit EditorKit(std::shared_ptr<const ProjectState> project = nullptr)
        : editor{nullptr, dialogs, std::move(project)} {}

    // Opens the editor on Obj with Properties (an instrument: its own).
    template <class T> void showEditor(T* obj) { editor.showFor(obj, obj->propertyList()); }
    void showEditor(QObject* obj, const PropertyList& properties) { editor.showFor(obj, properties); }
    // The rows on show; while the editor is closed, Properties' rows as
    // declared (made once).
    const std::vector<PropertyRow*>& rowsOf(const PropertyList& properties) {
        if (editor.isShown()) return editor.rows();
        if (declared_.empty())
            for (PropertyRow* r : properties.makeRows()) {
                declared_.push_back(r);
                owned_.emplace_back(r);
            }
        return declared_;
    }

    QStringList messages;
    TestDialogs dialogs{&messages};
    PropertyEditor editor;

private:
    std::vector<PropertyRow*> declared_;
    std::vector<std::unique_ptr<PropertyRow>> owned_;
};
