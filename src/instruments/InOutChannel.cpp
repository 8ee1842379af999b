#include "InOutChannel.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "NumberRows.h"
#include "NumberRows.h"
#include "ChannelStore.h"

#include <QLineEdit>
#include <QPainter>



namespace {

constexpr TColor BoxColor = clSilver;
constexpr TColor StateEmpty = clSilver;
constexpr TColor StateGood = 0xAFD2AE;
constexpr TColor StateBad = 0xADADD3;

constexpr int LabelHeight = 20;
constexpr int NameLeft = 3;
constexpr int LineLeft = 28;
constexpr int ArrowLeft = 6;

int InTop(bool WithName) { return WithName ? 20 : 0; }
int ArrowTop(bool WithName) { return WithName ? 27 : 7; }

} // namespace

TInOutChannel::TInOutChannel(QWidget* Owner)
    : TElement(Owner), nameLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      inLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      outLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXInOut");
    SourceKind = SourceFormula;
    Denom = QStringLiteral("E/A-Kanal");
    FrameWidth = 4;
    SetFrameColor(BoxColor);
    SetBackColor(BoxColor);

    // The output part joins the sheet's element list, so the dependency
    // build compiles it like any output instrument.
    lineOut_ = new TElement(this);
    lineOut_->TypeName = QStringLiteral("PXInOutLineOut");
    lineOut_->IsSubElement = true;
    lineOut_->CycleRefresh = false;
    lineOut_->SourceKind = SourceOutput;
    lineOut_->hide();

    resize(120, HeightWithName);
    const int w = width() - 3;
    nameLabel_.setGeometry(NameLeft, 0, w, LabelHeight);
    inLabel_.setGeometry(LineLeft, InTop(true), w, LabelHeight);
    outLabel_.setGeometry(LineLeft, InTop(true) + LabelHeight, w, LabelHeight);
    arrowRect_ = QRect(ArrowLeft, ArrowTop(true), 20, 28);

    CycleRefresh = false;
    HideInRun = true;
    WantsStream = true;
    DenomChanged();
}

TInOutChannel::~TInOutChannel() {
    delete lineOut_;
    lineOut_ = nullptr;
}

namespace {

using Self = TInOutChannel;

} // namespace

TPropertyList TInOutChannel::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXINOUT");
    P.Title(QStringLiteral("Eingabe/Ausgabe"));
    P.Line();
    Name(P, {"showDenom", 4}, ElementAcc::ShowDenom<Self>());
    P.Input({"inSource", SourceRank}, ElementAcc::Source());
    P.Output({"outSource", ThirdRank}, Bind<QString>(&Self::GetOutSource, &Self::SetOutSource));
    P.Line();
    // The height follows the name line.
    Placement(P).Finish = [](TPropertyRow* Row) {
        auto* size = static_cast<TIntPair*>(Row);
        size->SetReadOnly(false, true);
        size->Edit(1)->setEnabled(false);
    };
    P.Line();
    P.Check("hideInRun", QStringLiteral("Beim Ausführen"), QStringLiteral("ausblenden"),
            Bind<bool>(&Self::GetHideInRun, &Self::SetHideInRun));
    P.Line();
    P.Description(160,
                  QStringLiteral("Eingehende Werte werden berechnet und sofort an den Ausgang "
                                 "geleitet. Auf diese Weise können von der Gegenstelle ausgelöste "
                                 "Berechungen durchgeführt werden oder auch Werte von einer "
                                 "Schnittstelle an die nächste weitergeleitet werden.\n"
                                 "Wenn kein Ausgang angegeben ist, wird der Eingang dennoch "
                                 "berechnet."));
    P.Line();
    return P;
}

void TInOutChannel::SetValue(double V) {
    TElement::SetValue(V);
    // Only while a run is on: Send would drop it anyway, this saves the text.
    TChannelStore& t = ChannelStore();
    if (!t.Connected.load(std::memory_order_acquire) || !lineOut_->CompileOK)
        return;
    const int channel = lineOut_->OutChannel;
    if (channel < 0 || channel >= ChannelCount)
        return;
    bool sent = false; // nobody is told: the channel has no indicator
    t.Send(channel, TCommandText::Number(channel, V).View(), sent);
}

void TInOutChannel::DenomChanged() {
    nameLabel_.setText(showDenom_ ? Denom : QStringLiteral(" "));
    inLabel_.setText(Source);
    outLabel_.setText(lineOut_ ? lineOut_->Source : QString());
}

void TInOutChannel::PanelResize() {
    // The labels run on past the right edge and are cut there.
    const int w = width() - 3;
    for (TTextLabel* l : {&nameLabel_, &inLabel_, &outLabel_}) {
        const QRect r = l->geometry();
        l->setGeometry(r.x(), r.y(), w, LabelHeight);
    }
}

void TInOutChannel::ShowCompileState() {
    if (IsSubElement)
        return;
    TColor c = StateBad;
    if (SourceEmpty && lineOut_->SourceEmpty)
        c = StateEmpty;
    else if (CompileOK && (lineOut_->CompileOK || lineOut_->SourceEmpty))
        c = StateGood;
    // Paint the outline in the state colour; FrameColor stays what it is
    // so that HideCompileState brings it back.
    const TColor frame = FrameColor;
    const bool suspended = EditSyncSuspended;
    EditSyncSuspended = true;
    SetFrameColor(c);
    EditSyncSuspended = suspended;
    FrameColor = frame;
}

QString TInOutChannel::GetOutSource() const { return lineOut_->Source; }

void TInOutChannel::SetOutSource(const QString& V) {
    lineOut_->Source = V.left(MaxSource);
    SourceChanged();
    SyncEditComp();
}

void TInOutChannel::SetShowDenom(bool V) {
    if (V == showDenom_)
        return;
    showDenom_ = V;
    const int w = width() - 3;
    inLabel_.setGeometry(LineLeft, InTop(V), w, LabelHeight);
    outLabel_.setGeometry(LineLeft, InTop(V) + LabelHeight, w, LabelHeight);
    update(arrowRect_);
    arrowRect_.moveTop(ArrowTop(V));
    update();
    // Also moves the edit handle and the selection marks.
    SetSizeH(V ? HeightWithName : HeightWithoutName);
    DenomChanged();
    SyncEditComp();
    emit PropertiesChanged();
}

const QImage& TInOutChannel::ForwardPicture() {
    static const QImage picture = [] {
        QImage img(20, 28, QImage::Format_RGB888);
        img.fill(QColor(0xC0, 0xC0, 0xC0));
        QPainter p(&img);
        const QColor grey(125, 125, 125);
        // From the upper right to the left, down, then right into the head.
        p.fillRect(QRect(5, 2, 13, 3), grey);
        p.fillRect(QRect(2, 2, 3, 21), grey);
        p.fillRect(QRect(2, 20, 12, 3), grey);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        const QPointF head[] = {{12.0, 15.5}, {19.0, 21.5}, {12.0, 27.5}};
        p.drawPolygon(head, 3);
        return img;
    }();
    return picture;
}

void TInOutChannel::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    if (showDenom_)
        nameLabel_.Paint(P);
    inLabel_.Paint(P);
    outLabel_.Paint(P);
    P.drawImage(arrowRect_.topLeft(), ForwardPicture());
}
