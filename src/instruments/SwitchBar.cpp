#include "SwitchBar.h"

#include "ElementAccessors.h"
#include "SendOutput.h"
#include "Switch.h"

#include <QLabel>

#include <algorithm>
#include <string>


namespace {

constexpr TColor BarColor = 0xEEEEEE;

} // namespace

TSwitchBar::TSwitchBar(QWidget* Owner) : TElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXSwitch");
    SourceKind = SourceOutput;
    CycleRefresh = false;
    resize(120, 50);
    SetBackColor(BarColor);

    for (int i = 0; i < MaxSwitches; ++i) {
        auto* s = new TSwitch(this);
        s->hide();
        connect(s, &TSwitch::Clicked, this, [this, i] { SwitchClick(i); });
        switches_[static_cast<std::size_t>(i)] = s;
    }
    switches_[0]->show();
    switches_[1]->show();
    switches_[0]->SetPressed(true);
    switches_[0]->SetCaption(QStringLiteral("Aus"));
    switches_[1]->SetCaption(QStringLiteral("Ein"));

    captionLabel_ = new QLabel(this);
    captionLabel_->hide();
    PanelResize();
}

namespace {

using Self = TSwitchBar;

TAccessor<QString> CaptionAcc(int K) { return BindAt<QString>(&Self::Caption, &Self::SetCaption, K); }
// Caption K is used by bars of more than K switches.
TInUse CaptionInUse(int K) {
    return [K](const QObject* Obj) { return K < static_cast<const Self*>(Obj)->SwitchQty(); };
}

} // namespace

TPropertyList TSwitchBar::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXSWITCH");
    P.Title(QStringLiteral("Schalterleiste"));
    P.Line();
    Name(P, {"showDenom", 3}, ElementAcc::ShowDenom<Self>());
    Output(P, {"showSource", 4}, ElementAcc::ShowSource<Self>());
    P.Line();
    P.Choice({"orientation", 5}, QStringLiteral("Ausrichtung"),
             {QStringLiteral("Horizontal"), QStringLiteral("Vertikal")}, {"horz", "vert"},
             Bind<int>(&Self::GetOrientation, &Self::SetOrientation));
    P.Choice({"mode", 5}, QStringLiteral("Modus"),
             {QStringLiteral("XOR - Radioleiste"), QStringLiteral("Schalterleiste"),
              QStringLiteral("DIP-Schalter")},
             {"xor", "switchbar", "dipSwitch"}, Bind<int>(&Self::GetMode, &Self::SetMode));
    P.Line();
    Placement(P);
    P.Line();
    P.Int("switchQty", QStringLiteral("Schaltflächen"),
          Bind<int>(&Self::GetSwitchQty, &Self::SetSwitchQty));
    for (int k = 0; k < MaxSwitches; ++k)
        P.Text("caption" + std::to_string(k), QStringLiteral("Beschriftung (=%1)").arg(k),
               CaptionAcc(k))
            .InUse = CaptionInUse(k);
    P.Line();
    Font<Self>(P);
    Background(P);
    Frame(P);
    P.Line();
    P.Description(
        450,
        QStringLiteral(
            "Schalterleiste mit 1 bis 10 Schaltelementen.\n"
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
    P.Line();
    return P;
}

void TSwitchBar::SwitchClick(int I) {
    if (I < 0 || I >= switchQty_)
        return;
    TSwitch* s = Switch(I);
    std::string value;
    switch (mode_) {
    case ModeRadio:
        // The switch already down: nothing at all.
        if (I == selected_)
            return;
        Switch(selected_)->SetPressed(false);
        selected_ = I;
        s->SetPressed(true);
        value = std::to_string(I);
        break;
    case ModeIndependent:
        s->SetPressed(!s->Pressed());
        value = std::to_string(I) + (s->Pressed() ? '1' : '0');
        break;
    default: {
        s->SetPressed(!s->Pressed());
        int sum = 0;
        for (int k = 0; k < switchQty_; ++k)
            if (Switch(k)->Pressed())
                sum += 1 << k;
        value = std::to_string(sum);
        break;
    }
    }
    SendToOutput(*this, [&value](int Channel) { return TCommandText::NumberText(Channel, value); });
}

void TSwitchBar::DenomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = Denom + QLatin1Char('=') + Source;
    else if (showDenom_)
        s = Denom;
    else if (showSource_)
        s = QLatin1Char('=') + Source;
    captionLabel_->setText(s);
    captionLabel_->adjustSize();
    PanelResize();
}

void TSwitchBar::PanelResize() {
    const int f = FrameWidth;
    int c = 0;
    if (showSource_ || showDenom_) {
        captionLabel_->move(f + 4, f + 2);
        c = captionLabel_->fontMetrics().height() + 4;
    }
    captionLabel_->setVisible(c > 0);
    if (c != captionHeight_) {
        // The switches keep their size: the element grows or shrinks.
        const int delta = c - captionHeight_;
        captionHeight_ = c;
        SetSizeH(height() + delta);
    }

    const int n = switchQty_;
    const int top = f + captionHeight_;
    const int iw = std::max(width() - 2 * f, 0);
    const int ih = std::max(height() - top - f, 0);
    const int length = isVert_ ? ih : iw;
    const int q = length / n;
    int r = length % n;
    int pos = isVert_ ? top : f;
    for (int k = 0; k < n; ++k) {
        const int size = r > 0 ? q + 1 : q;
        if (r > 0)
            --r;
        TSwitch* s = Switch(k);
        if (isVert_)
            s->setGeometry(f, pos, iw, size);
        else
            s->setGeometry(pos, top, size, ih);
        s->show();
        pos += size;
    }
    for (int k = n; k < MaxSwitches; ++k)
        Switch(k)->hide();
}


void TSwitchBar::SetSwitchQty(int V) {
    V = std::clamp(V, 1, MaxSwitches);
    if (V == switchQty_)
        return;
    switchQty_ = V;
    PanelResize();
    SyncEditComp();
}

QString TSwitchBar::Caption(int K) const {
    return K >= 0 && K < MaxSwitches ? Switch(K)->Caption() : QString();
}

void TSwitchBar::SetCaption(int K, const QString& V) {
    if (K < 0 || K >= switchQty_)
        return;
    TSwitch* s = Switch(K);
    if (s->Caption() == V)
        return;
    s->SetCaption(V);
    SyncEditComp();
}

void TSwitchBar::SetOrientation(int V) {
    const bool vert = V == 1;
    if (vert == isVert_)
        return;
    isVert_ = vert;
    const int f = FrameWidth;
    const QSize s0 = Switch(0)->size();
    const int n = switchQty_;
    // The switches keep their size and are stacked the other way.
    const QSize size = vert ? QSize(s0.width() + 2 * f, n * s0.height() + 2 * f + captionHeight_)
                            : QSize(n * s0.width() + 2 * f, s0.height() + 2 * f + captionHeight_);
    SetEditSyncSuspended(true);
    SetSizeW(size.width());
    SetSizeH(size.height());
    PanelResize();
    SetEditSyncSuspended(false); // the handle and the selection marks follow
    emit PlaceChanged();
    emit PropertiesChanged();
}

void TSwitchBar::SetMode(int V) {
    mode_ = std::clamp(V, 0, 2);
    SyncEditComp();
}

void TSwitchBar::SetShowDenom(bool V) {
    showDenom_ = V;
    DenomChanged();
    SyncEditComp();
}

void TSwitchBar::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

TElementFont TSwitchBar::GetFont() const { return Switch(0)->SwitchFont(); }

void TSwitchBar::SetFont(const TElementFont& V) {
    for (TSwitch* s : switches_)
        s->SetSwitchFont(V);
    SyncEditComp();
}
