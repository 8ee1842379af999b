#pragma once

#include "PropertyForm.h"
#include "PropertyRow.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"
#include "ProjectState.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QScrollArea;
class Dialogs;
class PropertyList;

// Shows the properties of one object as rows bound to its getters and
// setters; one editor per main window. The rows are made for the object
// on show and belong to it: showing another object makes new rows, so no
// row ever carries what another object of the kind needed.
class PropertyEditor : public QObject, public RowHost {
    Q_OBJECT
public:
    // Area: the part of the window that carries the editor's form (the
    // form is a window of its own without one). Dialogs: what the rows
    // open. State: the project's, for its folder (none: no folder).
    PropertyEditor(QWidget* area, const Dialogs& dialogs,
                   std::shared_ptr<const ProjectState> state = nullptr, QObject* parent = nullptr);
    ~PropertyEditor() override;

    // Opens the editor on Obj with rows for each of its properties.
    void showFor(QObject* obj, const PropertyList& properties);
    // The same with rows made by the caller; the editor owns them.
    void showRows(QObject* obj, std::vector<PropertyRow*> rows);
    // Lets a row still being edited apply its value, then hides the area.
    void hideRows();
    bool isShown() const;

    // Shows the object's values again (one property changed others), and
    // the rows of array elements it uses. Except: a row that keeps what
    // was typed into it. Connected to the object's propertiesChanged.
    void refresh(const PropertyRow* except = nullptr);

    const std::vector<PropertyRow*>& rows() const { return rows_; }
    QScrollArea* box() const { return box_; }
    // The form and the widget shown and hidden with the editor.
    PropertyForm* form() const { return form_.data(); }
    QWidget* area() const;

    // What the rows ask of their host.
    QObject* target() const override { return target_.data(); }
    void applied(const PropertyRow* row) override { refresh(row); }
    bool chooseColor(QColor& inOut) override;
    bool chooseFont(ElementFont& inOut) override;
    bool chooseSaveFile(const QString& startFolder, QString& name) override;
    bool choosePicture(const QString& startFolder, QString& name) override;
    QString projectFolder() const override;

private slots:
    void refreshAll();

private:
    void finishTyping();
    void dropRows();
    void relayout();

    QWidget* area_;
    const Dialogs& dialogs_;
    std::shared_ptr<const ProjectState> state_;
    QPointer<PropertyForm> form_;
    QScrollArea* box_;
    QPointer<QObject> target_;
    std::vector<PropertyRow*> rows_;
    QMetaObject::Connection changed_;
};
