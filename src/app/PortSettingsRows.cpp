/*
 * Builds the settings rows that all port types share and carries values both ways between them and
 * the port of the shown box. showFor fills the rows from the port with filling_ set, so that the
 * signals this sets off are not taken for edits. After that, changes go straight to the port, and
 * box_ decides whether there is one to receive them. A type's page adds its own rows first, then
 * calls addFilterRows, and brackets its edits with takesEdit and edited.
 */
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
#include <QSpinBox>

namespace {

// The same value as PortBox's selectedColour, so that page and selected box match; change both
// together.
constexpr Color panelColour = 0xE1DEC4;
constexpr int linkTop = 210;
// Range 1 ends at 270 + 30 + 22 = 322 and range 2 at 352. filterOnHeight (362) therefore has room
// for both, while filterOffHeight (334) cuts range 2 off; moving the rows means adjusting those
// heights.
constexpr int filterTop = 270;

QLineEdit* boundEdit(QWidget* parent, int X, int Y, bool enabled, const QString& text = {}) {
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(X, Y, 50, 22);
    e->setAlignment(Qt::AlignRight);
    e->setEnabled(enabled);
    return e;
}

} // namespace

PortSettingsRows::PortSettingsRows(const QString& title, QWidget* parent) : QWidget(parent) {
    panel = new QWidget(this);
    fillWidget(panel, panelColour);
    panel->setGeometry(0, 0, panelWidth, filterOffHeight);
    caption(panel, title, 10, 8, true);
}

// After the type's rows, so that Tab goes from those to these.
void PortSettingsRows::addFilterRows() {
    // Has to run before the first showFor, which uses the widgets created here without checking
    // for nullptr.
    addLinkRows();
    caption(panel, tr("Kanalfilter"), 10, filterTop, true);
    checkBoxFilter = new QCheckBox(tr("aktiv"), panel);
    checkBoxFilter->setGeometry(110, filterTop - 2, 80, 22);
    caption(panel, tr("Bereich 1"), 10, filterTop + 32);
    boundEdit(panel, 80, filterTop + 30, false, QStringLiteral("#0"));
    caption(panel, tr("bis"), 136, filterTop + 32);
    boundEdit(panel, 162, filterTop + 30, false, QStringLiteral("#49"));
    caption(panel, tr("Bereich 2"), 10, filterTop + 62);
    editA = boundEdit(panel, 80, filterTop + 60, true);
    caption(panel, tr("bis"), 136, filterTop + 62);
    editB = boundEdit(panel, 162, filterTop + 60, true);

    connect(checkBoxFilter, &QCheckBox::toggled, this, &PortSettingsRows::filterToggled);
    // Enter takes the value while the cursor stays in the field, so the number remains without its
    // '#'; leaving the field is caught in eventFilter.
    for (QLineEdit* e : {editA, editB}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { takeFilterBound(e, false); });
    }
}

void PortSettingsRows::addLinkRows() {
    checkBoxReconnect = new QCheckBox(tr("Automatisch wieder verbinden"), panel);
    checkBoxReconnect->setGeometry(10, linkTop - 2, checkBoxReconnect->sizeHint().width(), 22);
    // "Warnen nach [N] s ohne Daten" in one row, placed by the captions' widths.
    const QLabel* before = caption(panel, tr("Warnen nach"), 10, linkTop + 30);
    spinSilence = new QSpinBox(panel);
    spinSilence->setRange(0, Port::silenceMax);
    // Qt shows this text in place of the minimum, so it stands for 0 only as long as the range
    // starts there.
    spinSilence->setSpecialValueText(tr("aus"));
    spinSilence->setGeometry(before->geometry().right() + 5, linkTop + 26, 44, 22);
    spinSilence->setToolTip(tr("Meldet, wenn so viele Sekunden lang nichts vom Gerät kam (0 = aus)"));
    caption(panel, tr("s ohne Daten"), spinSilence->geometry().right() + 5, linkTop + 30);
    connect(checkBoxReconnect, &QCheckBox::toggled, this, &PortSettingsRows::linkEdited);
    connect(spinSilence, &QSpinBox::valueChanged, this, &PortSettingsRows::linkEdited);
}

void PortSettingsRows::linkEdited() {
    // Both values are written whichever one changed. Without the filling_ check, setting the check
    // box in showFor would write the previous port's seconds, still in the spin box, to the new
    // port.
    if (filling_ || !box_)
        return;
    box_->port->setReconnect(checkBoxReconnect->isChecked());
    box_->port->setSilenceSeconds(spinSilence->value());
}

QLabel* PortSettingsRows::caption(QWidget* parent, const QString& text, int X, int Y, bool bold,
                                   bool italic) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(bold);
    f.setItalic(italic);
    l->setFont(f);
    l->move(X, Y);
    // Gives the label its final size at once; addLinkRows places the next widget by it.
    l->adjustSize();
    return l;
}

QComboBox* PortSettingsRows::combo(QWidget* parent, const QStringList& items, bool editable, int X,
                                    int Y) {
    auto* c = new QComboBox(parent);
    c->addItems(items);
    c->setEditable(editable);
    c->setGeometry(X, Y, 120, 24);
    return c;
}

void PortSettingsRows::showFor(PortBox* box) {
    // A plain pointer that is neither owned nor watched: call showFor again, with another box or
    // nullptr, before this one is deleted.
    box_ = box;
    if (!box)
        return;
    Port* port = box->port;
    filling_ = true;
    fill(port);
    const bool can = port->canReconnect();
    checkBoxReconnect->setEnabled(can);
    checkBoxReconnect->setChecked(can && port->getReconnect());
    checkBoxReconnect->setToolTip(
        can ? tr("Geht die Verbindung während des Betriebs verloren, versucht es diese "
                 "Schnittstelle selbst wieder; die anderen laufen weiter")
            : tr("Diese Verbindung geht nicht verloren; ein Gerät, das schweigt, "
                 "meldet die Überwachung darunter"));
    spinSilence->setValue(port->getSilenceSeconds());
    checkBoxFilter->setChecked(port->filterActive.load());
    // Needed besides setChecked, which emits toggled only if the state really changes.
    setFilterHeight(port->filterActive.load());
    editA->setText(QStringLiteral("#%1").arg(port->filterLow.load()));
    editB->setText(QStringLiteral("#%1").arg(port->filterHigh.load()));
    filling_ = false;
}

bool PortSettingsRows::takesEdit() {
    if (filling_ || !box_)
        return false;
    box_->hideIndicator();
    return true;
}

void PortSettingsRows::edited() {
    // Call it after the port has taken the change, because the box reads the summary from the port
    // again.
    if (box_)
        box_->showSettings();
}

void PortSettingsRows::setFilterHeight(bool filterOn) {
    panel->resize(panel->width(), filterOn ? filterOnHeight : filterOffHeight);
    panelHeightChanged(panel->height());
}

void PortSettingsRows::filterToggled() {
    // Stands before the check because the height has to follow the box during filling too.
    setFilterHeight(checkBoxFilter->isChecked());
    if (filling_ || !box_)
        return;
    box_->port->setFilterActive(checkBoxFilter->isChecked());
    box_->showSettings();
}

void PortSettingsRows::takeFilterBound(QLineEdit* edit, bool leaving) {
    if (!box_)
        return;
    QString text = edit->text();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    int n = digitsToInt(text.toStdString(), ok);
    // Text that is no number and 0 both become 1, and 1000 or more becomes 999: "#1500" loses its
    // '#', is cut to 999 and, on leaving, shown as "#999". The corrected number is written back,
    // so field and port agree.
    if (!ok || n == 0)
        n = 1;
    if (n >= 1000)
        n = 999;
    edit->setText(leaving ? QStringLiteral("#%1").arg(n) : QString::number(n));
    if (edit == editA)
        box_->port->setFilterLow(n);
    else
        box_->port->setFilterHigh(n);
    box_->showSettings();
}

bool PortSettingsRows::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == editA || edit == editB)) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Returning true swallows the key before the field sees it. Text pasted with the mouse
            // does not come this way, so takeFilterBound has to cope with anything.
            const QString t = key->text();
            // Digits and backspace; keys without text (Tab, arrows, Enter) pass.
            if (!t.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter &&
                !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')))
                return true;
            break;
        }
        // The '#' is dropped for typing; FocusOut takes the number over and puts the '#' back.
        // Both events still reach the field through the base call below.
        case QEvent::FocusIn:
            if (edit->text().startsWith(QLatin1Char('#')))
                edit->setText(edit->text().mid(1));
            break;
        case QEvent::FocusOut:
            takeFilterBound(edit, true);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
