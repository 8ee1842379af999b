#include "PortSettingsRows.h"

#include "Color.h"
#include "Convert.h"
#include "PortBox.h"
#include "WidgetColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr TColor PanelColour = 0xE1DEC4;
constexpr int FilterTop = 206;

QLineEdit* BoundEdit(QWidget* Parent, int X, int Y, bool Enabled, const QString& Text = {}) {
    auto* e = new QLineEdit(Text, Parent);
    e->setGeometry(X, Y, 50, 22);
    e->setAlignment(Qt::AlignRight);
    e->setEnabled(Enabled);
    return e;
}

} // namespace

TPortSettingsRows::TPortSettingsRows(const QString& Title, QWidget* Parent) : QWidget(Parent) {
    Panel = new QWidget(this);
    FillWidget(Panel, PanelColour);
    Panel->setGeometry(0, 0, 240, FilterOffHeight);
    Caption(Panel, Title, 10, 8, true);
}

// After the type's rows, so that Tab goes from those to these.
void TPortSettingsRows::AddFilterRows() {
    Caption(Panel, QStringLiteral("Kanalfilter"), 10, FilterTop, true);
    CheckBoxFilter = new QCheckBox(QStringLiteral("aktiv"), Panel);
    CheckBoxFilter->setGeometry(110, FilterTop - 2, 80, 22);
    Caption(Panel, QStringLiteral("Bereich 1"), 10, FilterTop + 32);
    BoundEdit(Panel, 80, FilterTop + 30, false, QStringLiteral("#0"));
    Caption(Panel, QStringLiteral("bis"), 136, FilterTop + 32);
    BoundEdit(Panel, 162, FilterTop + 30, false, QStringLiteral("#49"));
    Caption(Panel, QStringLiteral("Bereich 2"), 10, FilterTop + 62);
    EditA = BoundEdit(Panel, 80, FilterTop + 60, true);
    Caption(Panel, QStringLiteral("bis"), 136, FilterTop + 62);
    EditB = BoundEdit(Panel, 162, FilterTop + 60, true);

    connect(CheckBoxFilter, &QCheckBox::toggled, this, &TPortSettingsRows::FilterToggled);
    for (QLineEdit* e : {EditA, EditB}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { TakeFilterBound(e, false); });
    }
}

QLabel* TPortSettingsRows::Caption(QWidget* Parent, const QString& Text, int X, int Y, bool Bold,
                                   bool Italic) {
    auto* l = new QLabel(Text, Parent);
    QFont f = l->font();
    f.setBold(Bold);
    f.setItalic(Italic);
    l->setFont(f);
    l->move(X, Y);
    l->adjustSize();
    return l;
}

QComboBox* TPortSettingsRows::Combo(QWidget* Parent, const QStringList& Items, bool Editable, int X,
                                    int Y) {
    auto* c = new QComboBox(Parent);
    c->addItems(Items);
    c->setEditable(Editable);
    c->setGeometry(X, Y, 120, 24);
    return c;
}

void TPortSettingsRows::Show(TPortBox* Box) {
    box_ = Box;
    if (!Box)
        return;
    TPort* port = Box->Port;
    filling_ = true;
    Fill(port);
    CheckBoxFilter->setChecked(port->FilterActive.load());
    SetFilterHeight(port->FilterActive.load());
    EditA->setText(QStringLiteral("#%1").arg(port->FilterLow.load()));
    EditB->setText(QStringLiteral("#%1").arg(port->FilterHigh.load()));
    filling_ = false;
}

bool TPortSettingsRows::TakesEdit() {
    if (filling_ || !box_)
        return false;
    box_->HideIndicator();
    return true;
}

void TPortSettingsRows::Edited() {
    if (box_)
        box_->ShowSettings();
}

void TPortSettingsRows::SetFilterHeight(bool FilterOn) {
    Panel->resize(Panel->width(), FilterOn ? FilterOnHeight : FilterOffHeight);
    PanelHeightChanged(Panel->height());
}

void TPortSettingsRows::FilterToggled() {
    SetFilterHeight(CheckBoxFilter->isChecked());
    if (filling_ || !box_)
        return;
    box_->Port->SetFilterActive(CheckBoxFilter->isChecked());
    box_->ShowSettings();
}

void TPortSettingsRows::TakeFilterBound(QLineEdit* Edit, bool Leaving) {
    if (!box_)
        return;
    QString text = Edit->text();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    int n = DigitsToInt(text.toStdString(), ok);
    if (!ok || n == 0)
        n = 1;
    if (n >= 1000)
        n = 999;
    Edit->setText(Leaving ? QStringLiteral("#%1").arg(n) : QString::number(n));
    if (Edit == EditA)
        box_->Port->SetFilterLow(n);
    else
        box_->Port->SetFilterHigh(n);
    box_->ShowSettings();
}

bool TPortSettingsRows::eventFilter(QObject* Watched, QEvent* Event) {
    auto* edit = qobject_cast<QLineEdit*>(Watched);
    if (edit && (edit == EditA || edit == EditB)) {
        switch (Event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(Event);
            const QString t = key->text();
            // Digits and backspace; keys without text (Tab, arrows, Enter) pass.
            if (!t.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter &&
                !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')))
                return true;
            break;
        }
        case QEvent::FocusIn:
            if (edit->text().startsWith(QLatin1Char('#')))
                edit->setText(edit->text().mid(1));
            break;
        case QEvent::FocusOut:
            TakeFilterBound(edit, true);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
