#include "PropertyEditor.h"

#include "Dialogs.h"
#include "PropertyList.h"
#include "FilePaths.h"
#include "PropertyForm.h"

#include <QApplication>
#include <QScrollArea>

namespace {

constexpr int ContentWidth = 380;

} // namespace

TPropertyEditor::TPropertyEditor(QWidget* Area, const TDialogs& Dialogs, QObject* Parent)
    : QObject(Parent), area_(Area), dialogs_(Dialogs), form_(new TPropertyForm(Area)),
      box_(new QScrollArea) {
    form_->AddBox(box_);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setFrameShape(QFrame::NoFrame);
    QPalette pal = box_->palette();
    pal.setColor(QPalette::Window, ToQColor(0xF0F0F0));
    box_->setPalette(pal);
    box_->setAutoFillBackground(true);
    auto* content = new QWidget;
    content->resize(ContentWidth, 0);
    box_->setWidget(content);
    if (area_) {
        form_->setGeometry(0, 0, form_->width(), area_->height());
        form_->show();
    }
    this->Area()->hide();
}

TPropertyEditor::~TPropertyEditor() {
    // The form is a child of the area, which may outlive the editor (or go
    // first, taking the form with it).
    delete form_.data();
}

QWidget* TPropertyEditor::Area() const {
    return area_ ? area_ : form_;
}

bool TPropertyEditor::IsShown() const {
    return !Area()->isHidden() && target_;
}

void TPropertyEditor::Show(QObject* Obj, const TPropertyList& Properties) {
    ShowRows(Obj, Properties.MakeRows());
}

void TPropertyEditor::ShowRows(QObject* Obj, std::vector<TPropertyRow*> Rows) {
    FinishTyping();
    DropRows();
    target_ = Obj;
    QWidget* content = box_->widget();
    int top = 0;
    for (TPropertyRow* row : Rows) {
        row->setParent(content);
        row->move(0, top);
        top += row->height();
        row->SetHost(this);
        // Rows of array elements show for an object that uses them.
        row->setVisible(!row->InUse || row->InUse(Obj));
    }
    rows_ = std::move(Rows);
    // Instruments say when one property changed others.
    if (Obj && Obj->metaObject()->indexOfSignal("PropertiesChanged()") >= 0)
        changed_ = connect(Obj, SIGNAL(PropertiesChanged()), this, SLOT(RefreshAll()));
    Refresh();
    Relayout();
    Area()->setVisible(true);
}

void TPropertyEditor::RefreshAll() {
    Refresh();
}

void TPropertyEditor::DropRows() {
    QObject::disconnect(changed_);
    for (TPropertyRow* row : rows_)
        row->deleteLater();
    for (TPropertyRow* row : rows_) {
        // Gone from view at once; deleted when the event that led here is
        // done with them (a row may have asked for this itself).
        row->hide();
        row->SetHost(nullptr);
    }
    rows_.clear();
}

void TPropertyEditor::FinishTyping() {
    // The edit losing the focus applies what was typed into it, to the
    // object it was typed for: before another object's rows take over.
    QWidget* focus = QApplication::focusWidget();
    if (focus && box_->isAncestorOf(focus)) focus->clearFocus();
}

void TPropertyEditor::Hide() {
    QWidget* area = Area();
    if (area->isHidden()) return;
    FinishTyping();
    area->hide();
}

void TPropertyEditor::Refresh(const TPropertyRow* Except) {
    QObject* obj = target_.data();
    if (!obj) return;
    bool moved = false;
    for (TPropertyRow* row : rows_) {
        if (row->InUse) {
            const bool used = row->InUse(obj);
            if (used == row->isHidden()) {
                row->setVisible(used);
                moved = true;
            }
        }
        if (row != Except) row->Refresh(obj);
    }
    if (moved) Relayout();
}

void TPropertyEditor::Relayout() {
    int top = 0;
    for (TPropertyRow* row : rows_) {
        if (row->isHidden()) continue;
        row->move(row->x(), top);
        top += row->height();
    }
    box_->widget()->resize(ContentWidth, top);
}

bool TPropertyEditor::ChooseColor(QColor& InOut) {
    return dialogs_.ChooseColor(InOut);
}

bool TPropertyEditor::ChooseFont(TElementFont& InOut) {
    return dialogs_.ChooseFont(InOut);
}

bool TPropertyEditor::ChooseSaveFile(const QString& StartFolder, QString& Name) {
    return dialogs_.ChooseSaveFile(StartFolder, Name);
}

bool TPropertyEditor::ChoosePicture(const QString& StartFolder, QString& Name) {
    return dialogs_.ChoosePicture(StartFolder, Name);
}

QString TPropertyEditor::ProjectFolder() const {
    return ::ProjectFolder();
}
