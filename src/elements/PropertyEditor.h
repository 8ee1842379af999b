#pragma once

#include "PropertyForm.h"
#include "PropertyRow.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QScrollArea;
class TDialogs;
class TPropertyList;

// Shows the properties of one object as rows bound to its getters and
// setters; one editor per main window. The rows are made for the object
// on show and belong to it: showing another object makes new rows, so no
// row ever carries what another object of the kind needed.
class TPropertyEditor : public QObject, public TRowHost {
    Q_OBJECT
public:
    // Area: the part of the window that carries the editor's form (the
    // form is a window of its own without one). Dialogs: what the rows
    // open.
    TPropertyEditor(QWidget* Area, const TDialogs& Dialogs, QObject* Parent = nullptr);
    ~TPropertyEditor() override;

    // Opens the editor on Obj with rows for each of its properties.
    void Show(QObject* Obj, const TPropertyList& Properties);
    // The same with rows made by the caller; the editor owns them.
    void ShowRows(QObject* Obj, std::vector<TPropertyRow*> Rows);
    // Lets a row still being edited apply its value, then hides the area.
    void Hide();
    bool IsShown() const;

    // Shows the object's values again (one property changed others), and
    // the rows of array elements it uses. Except: a row that keeps what
    // was typed into it. Connected to the object's PropertiesChanged.
    void Refresh(const TPropertyRow* Except = nullptr);

    const std::vector<TPropertyRow*>& Rows() const { return rows_; }
    QScrollArea* Box() const { return box_; }
    // The form and the widget shown and hidden with the editor.
    TPropertyForm* Form() const { return form_.data(); }
    QWidget* Area() const;

    // What the rows ask of their host.
    QObject* Target() const override { return target_.data(); }
    void Applied(const TPropertyRow* Row) override { Refresh(Row); }
    bool ChooseColor(QColor& InOut) override;
    bool ChooseFont(TElementFont& InOut) override;
    bool ChooseSaveFile(const QString& StartFolder, QString& Name) override;
    bool ChoosePicture(const QString& StartFolder, QString& Name) override;
    QString ProjectFolder() const override;

private slots:
    void RefreshAll();

private:
    void FinishTyping();
    void DropRows();
    void Relayout();

    QWidget* area_;
    const TDialogs& dialogs_;
    QPointer<TPropertyForm> form_;
    QScrollArea* box_;
    QPointer<QObject> target_;
    std::vector<TPropertyRow*> rows_;
    QMetaObject::Connection changed_;
};
