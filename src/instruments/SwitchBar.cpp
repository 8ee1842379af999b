/*
 * Runs a bar of switches over one output channel. A click arrives through Switch::clicked at
 * switchClick, which changes the switch states for the current mode, builds the value from them
 * and sends it. panelResize does the layout for caption and switches, and the setters that alter
 * either end there. The states live in the Switch objects, except that radio mode also keeps the
 * index of the one down in selected_.
 */
#include "SwitchBar.h"

#include "ElementAccessors.h"
#include "SendOutput.h"
#include "Switch.h"

#include <QLabel>

#include <algorithm>
#include <string>


namespace {

constexpr Color barColor = 0xEEEEEE;

} // namespace

SwitchBar::SwitchBar(QWidget* owner) : Element(owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXSwitch");
    sourceKind = SourceOutput;
    cycleRefresh = false;
    resize(120, 50);
    setBackColor(barColor);

    // All ten exist from the start, so changing the count only shows or hides them, their captions
    // and states survive, and switchAt is valid for 0 to 9 even beyond the count.
    for (int i = 0; i < maxSwitches; ++i) {
        auto* s = new Switch(this);
        s->hide();
        connect(s, &Switch::clicked, this, [this, i] { switchClick(i); });
        switches_[static_cast<std::size_t>(i)] = s;
    }
    // These two and the pressed first one match the starting values of switchQty_ and selected_.
    switches_[0]->show();
    switches_[1]->show();
    switches_[0]->setPressed(true);
    switches_[0]->setCaption(tr("Aus"));
    switches_[1]->setCaption(tr("Ein"));

    captionLabel_ = new QLabel(this);
    captionLabel_->hide();
    panelResize();
}

namespace {

using Self = SwitchBar;

Accessor<QString> captionAcc(int K) { return bindAt<QString>(&Self::caption, &Self::setCaption, K); }
// Caption K is used by bars of more than K switches.
InUse captionInUse(int K) {
    return [K](const QObject* obj) { return K < static_cast<const Self*>(obj)->switchQty(); };
}

} // namespace

PropertyList SwitchBar::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXSWITCH");
    P.title(tr("Schalterleiste"));
    P.line();
    name(P, {"showDenom", 3}, ElementAcc::showDenom<Self>());
    output(P, {"showSource", 4}, ElementAcc::showSource<Self>());
    P.line();
    P.choice({"orientation", 5}, tr("Ausrichtung"), {tr("Horizontal"), tr("Vertikal")},
             {"horz", "vert"}, bind<int>(&Self::getOrientation, &Self::setOrientation));
    P.choice({"mode", 5}, tr("Modus"),
             {tr("XOR - Radioleiste"), tr("Schalterleiste"), tr("DIP-Schalter")},
             {"xor", "switchbar", "dipSwitch"}, bind<int>(&Self::getMode, &Self::setMode));
    P.line();
    placement(P);
    P.line();
    P.integer("switchQty", tr("Schaltflächen"),
              bind<int>(&Self::getSwitchQty, &Self::setSwitchQty));
    for (int k = 0; k < maxSwitches; ++k)
        P.text("caption" + std::to_string(k), tr("Beschriftung (=%1)").arg(k), captionAcc(k))
            .inUse = captionInUse(k);
    P.line();
    ElementProps::font<Self>(P);
    background(P);
    frame(P);
    P.line();
    P.description(
        450,
        tr("Schalterleiste mit 1 bis 10 Schaltelementen.\n"
           "XOR - Radioleiste: Es ist immer genau ein Schalter gedrückt. Gesendet wird die "
           "Nummer des gedrückten Schalters (0 bis 9). Bsp: Mit Ausgang \"#5\" sendet der dritte "
           "Schalter \"#5F2;\".\n"
           "Schalterleiste: Die Schalter sind voneinander unabhängig. Gesendet wird die Nummer "
           "des Schalters, gefolgt von seinem neuen Zustand (1 gedrückt, 0 gelöst). Bsp: Mit "
           "Ausgang \"#5\" sendet der dritte Schalter \"#5F20;\", wenn er gedrückt war, und "
           "\"#5F21;\", wenn er nicht gedrückt war.\n"
           "DIP-Schalter: Gesendet wird die Summe von 2 hoch Nummer über alle gedrückten "
           "Schalter. Bsp: Mit Ausgang \"#5\" und den Schaltern 0 und 2 gedrückt wird \"#5F5;\" "
           "gesendet."));
    P.line();
    return P;
}

// The states change before the command is sent and stay changed if sending fails; the indicator
// then shows the failure.
void SwitchBar::switchClick(int I) {
    if (I < 0 || I >= switchQty_)
        return;
    Switch* s = switchAt(I);
    std::string value;
    switch (mode_) {
    case ModeRadio:
        // The switch already down: nothing at all.
        if (I == selected_)
            return;
        switchAt(selected_)->setPressed(false);
        selected_ = I;
        s->setPressed(true);
        value = std::to_string(I);
        break;
    case ModeIndependent:
        s->setPressed(!s->pressed());
        // Index and state are joined as text, so switch 0 gives "00" or "01"; as a number the
        // leading zero would be lost. pressed() is read after the toggle and is thus the new
        // state.
        value = std::to_string(I) + (s->pressed() ? '1' : '0');
        break;
    default: {
        s->setPressed(!s->pressed());
        int sum = 0;
        // Switches 0, 2 and 3 down give 1 + 4 + 8 = 13; all ten give 1023. A hidden switch adds
        // nothing, even if it is still down.
        for (int k = 0; k < switchQty_; ++k)
            if (switchAt(k)->pressed())
                sum += 1 << k;
        value = std::to_string(sum);
        break;
    }
    }
    sendToOutput(*this, [&value](int channel) { return CommandText::numberText(channel, value); });
}

void SwitchBar::denomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = denom + QLatin1Char('=') + source;
    else if (showDenom_)
        s = denom;
    else if (showSource_)
        s = QLatin1Char('=') + source;
    captionLabel_->setText(s);
    // The label must have its new size before panelResize places it and makes room for it.
    captionLabel_->adjustSize();
    panelResize();
}

void SwitchBar::panelResize() {
    const int f = frameWidth;
    int c = 0;
    if (showSource_ || showDenom_) {
        captionLabel_->move(f + 4, f + 2);
        c = captionLabel_->fontMetrics().height() + 4;
    }
    captionLabel_->setVisible(c > 0);
    if (c != captionHeight_) {
        // The switches keep their size: the element grows or shrinks.
        const int delta = c - captionHeight_;
        // Stored before the resize, so that a layout run started by setSizeH finds no difference
        // and does not grow the element again. With a font height of 16, c is 20: height 50
        // becomes 70, and 50 again once the caption goes.
        captionHeight_ = c;
        setSizeH(height() + delta);
    }

    const int n = switchQty_;
    const int top = f + captionHeight_;
    const int iw = std::max(width() - 2 * f, 0);
    const int ih = std::max(height() - top - f, 0);
    const int length = isVert_ ? ih : iw;
    // The leftover pixels go one each to the first switches, so the row fills the space exactly:
    // 100 pixels for three switches give 34, 33 and 33. n is at least 1 because setSwitchQty
    // clamps it.
    const int q = length / n;
    int r = length % n;
    int pos = isVert_ ? top : f;
    for (int k = 0; k < n; ++k) {
        const int size = r > 0 ? q + 1 : q;
        if (r > 0)
            --r;
        Switch* s = switchAt(k);
        if (isVert_)
            s->setGeometry(f, pos, iw, size);
        else
            s->setGeometry(pos, top, size, ih);
        s->show();
        pos += size;
    }
    for (int k = n; k < maxSwitches; ++k)
        switchAt(k)->hide();
}


// The element keeps its size; the switches in use share it anew.
void SwitchBar::setSwitchQty(int V) {
    V = std::clamp(V, 1, maxSwitches);
    if (V == switchQty_)
        return;
    switchQty_ = V;
    panelResize();
    syncEditComp();
}

QString SwitchBar::caption(int K) const {
    return K >= 0 && K < maxSwitches ? switchAt(K)->caption() : QString();
}

// A caption for a switch beyond the current count is dropped, so the count has to be raised before
// the new captions are set.
void SwitchBar::setCaption(int K, const QString& V) {
    if (K < 0 || K >= switchQty_)
        return;
    Switch* s = switchAt(K);
    if (s->caption() == V)
        return;
    s->setCaption(V);
    syncEditComp();
}

void SwitchBar::setOrientation(int V) {
    // Any value other than 1 means horizontal.
    const bool vert = V == 1;
    if (vert == isVert_)
        return;
    isVert_ = vert;
    const int f = frameWidth;
    // Taken before the resizing below, which gives switch 0 a new size. With frame 5 and no
    // caption, two switches of 55 by 40 fill 120 by 50; stacked vertically they need 65 by 90.
    const QSize s0 = switchAt(0)->size();
    const int n = switchQty_;
    // The switches keep their size and are stacked the other way.
    const QSize size = vert ? QSize(s0.width() + 2 * f, n * s0.height() + 2 * f + captionHeight_)
                            : QSize(n * s0.width() + 2 * f, s0.height() + 2 * f + captionHeight_);
    // Width, height and layout change one after the other; the editor is told once at the end, not
    // about the sizes in between.
    setEditSyncSuspended(true);
    setSizeW(size.width());
    setSizeH(size.height());
    panelResize();
    setEditSyncSuspended(false); // the handle and the selection marks follow
    emit placeChanged();
    emit propertiesChanged();
}

void SwitchBar::setMode(int V) {
    mode_ = std::clamp(V, 0, 2);
    syncEditComp();
}

void SwitchBar::setShowDenom(bool V) {
    showDenom_ = V;
    denomChanged();
    syncEditComp();
}

void SwitchBar::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

// Switch 0 can answer for the whole bar because setElementFont gives all ten the same font, hidden
// ones included, so switches shown later match too.
ElementFont SwitchBar::elementFont() const { return switchAt(0)->switchFont(); }

void SwitchBar::setElementFont(const ElementFont& V) {
    for (Switch* s : switches_)
        s->setSwitchFont(V);
    syncEditComp();
}
