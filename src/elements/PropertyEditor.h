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
#include <string>
#include <vector>

class QLabel;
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

    // Opens the editor on Obj with rows for each of its properties; a kind
    // with a record of its own gets a link to its help page.
    void showFor(QObject* obj, const PropertyList& properties);
    // The same with rows made by the caller; the editor owns them. No help
    // link: the caller did not say what Obj is.
    void showRows(QObject* obj, std::vector<PropertyRow*> rows);

    // The help page of the kind whose record key is RecordKey: the key in
    // lower case without its "PX" ("PXTIMECHART" -> "timechart"); empty
    // for a list without a record of its own.
    static QString helpPage(const std::string& recordKey);
    // The link in the title line, hidden while the object on show has no
    // help page.
    QLabel* helpLink() const { return helpLink_; }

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

signals:
    // The user asked for the help page Page (see helpPage).
    void helpWanted(const QString& page);

private slots:
    void refreshAll();

private:
    void finishTyping();
    void dropRows();
    void relayout();
    void showHelpLink(const QString& page);

    QWidget* area_;
    const Dialogs& dialogs_;
    std::shared_ptr<const ProjectState> state_;
    QPointer<PropertyForm> form_;
    QScrollArea* box_;
    QLabel* helpLink_;
    QPointer<QObject> target_;
    std::vector<PropertyRow*> rows_;
    QMetaObject::Connection changed_;
};
