#include "FileRecorder.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "FilePaths.h"
#include "ChannelStore.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <charconv>


namespace {

constexpr TColor BoxColor = clSilver;
constexpr int LabelHeight = 20;

} // namespace

int64_t TFileRecorder::MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TFileRecorder::TFileRecorder(QWidget* Owner)
    : TElement(Owner), captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      fileLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXFileRec");
    SourceKind = SourceFormula;
    Denom = QStringLiteral("Rekorder");
    FrameWidth = 4;
    SetFrameColor(BoxColor);
    SetBackColor(BoxColor);

    resize(120, 40);
    captionLabel_.setGeometry(28, 0, width() - 3, LabelHeight);
    fileLabel_.setGeometry(3, 20, width() - 3, LabelHeight);
    fileLabel_.setText(recFileName_);

    CycleRefresh = true;
    HideInRun = true;
    WantsStream = true;
    DenomChanged();
}

TFileRecorder::~TFileRecorder() {
    // Deleted during a run (a sheet removed): what it took is still written.
    UpdateDisplay();
    file_.Close();
}

namespace {

using Self = TFileRecorder;

} // namespace

TPropertyList TFileRecorder::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXFILEREC");
    P.Title(QStringLiteral("Dateirekorder"));
    P.Line();
    Name(P, {"showDenom", 3}, ElementAcc::ShowDenom<Self>());
    Input(P, {"showSource", 4}, ElementAcc::ShowSource<Self>());
    P.Line();
    Placement(P);
    P.Line();
    P.SaveFile("file", QStringLiteral("Dateiname"),
               Bind<QString>(&Self::GetRecFileName, &Self::SetRecFileName));
    P.Line();
    P.Check("ordinal", QStringLiteral("Nummerierung"), QStringLiteral("Aufzeichnen"),
            Bind<bool>(&Self::GetOrdinal, &Self::SetOrdinal));
    P.Check("timestamp", QStringLiteral("Zeitstempel"), QStringLiteral("Aufzeichnen"),
            Bind<bool>(&Self::GetTimestamp, &Self::SetTimestamp));
    P.Line();
    P.Check("csvfile", QStringLiteral("Dateiformat"), QStringLiteral("csv-kompatibel"),
            Bind<bool>(&Self::GetCsvFile, &Self::SetCsvFile));
    P.Line();
    P.Description(
        220, QStringLiteral("Eingehende Zahlenwerte werden in eine Datei geschrieben. Auf Wunsch "
                            "werden sie nummeriert und/oder mit einem Zeitstempel (in Sekunden) "
                            "versehen.\n"
                            "Nach dem Öffnen des Projekts und nach \"Werte löschen\" wird die "
                            "Datei überschrieben, sonst werden die Werte wiederholter "
                            "Verbindungen angehängt.\n"
                            "Mit der Option \"csv-kompatibel\" trennen Tabellenkalkulationen "
                            "beim Öffnen der Datei die Spalten."));
    P.Line();
    return P;
}

// --- values ---

void TFileRecorder::SetValue(double V) {
    TElement::SetValue(V);
    // Outside a run (simulated input) there is no file to write to: the
    // value is not kept. The run counts from the moment the ports are
    // connected, so values that arrive just before the file opens are kept.
    if (!ChannelStore().Connected.load(std::memory_order_acquire))
        return;
    samples_.Push(TSample{NowMs(), V});
}

int64_t TFileRecorder::SamplesTaken() const { return samples_.Pushed(); }

void TFileRecorder::UpdateDisplay() {
    // SetValue fills the other buffer now; this one is the main thread's
    // until the next Take.
    const std::vector<TSample>& taken = samples_.Take();
    if (!taken.empty() && file_.InRun()) {
        out_.clear();
        for (const TSample& s : taken)
            AppendLine(s);
        file_.Append(out_, static_cast<int64_t>(taken.size()));
        // A burst's worth of text is not kept for ever.
        if (out_.capacity() > TSampleBuffer<TSample>::KeepCapacity * 16)
            std::string().swap(out_);
    }
    // Also when nothing came: a refused write is tried again.
    file_.Flush();
}

void TFileRecorder::AppendLine(const TSample& S) {
    ++lineNumber_;
    const char sep = csvFile_ ? ';' : ' ';
    char buf[64 + RealTextMax];
    char* p = buf;
    char* const end = buf + sizeof buf;
    if (ordinal_) {
        p = std::to_chars(p, end, lineNumber_).ptr;
        *p++ = sep;
    }
    if (timestamp_) {
        // Seconds with two decimals, rounded: in hundredths.
        const int64_t ms = std::max<int64_t>(S.Ms - startTick_, 0);
        const int64_t cs = (ms + 5) / 10;
        p = std::to_chars(p, end, cs / 100).ptr;
        *p++ = DecimalSeparator;
        *p++ = static_cast<char>('0' + (cs % 100) / 10);
        *p++ = static_cast<char>('0' + cs % 10);
        *p++ = sep;
    }
    p += RealToChars(S.V, p);
    if (csvFile_)
        *p++ = ';';
    *p++ = '\r';
    *p++ = '\n';
    out_.append(buf, static_cast<std::size_t>(p - buf));
}

// --- run ---

QString TFileRecorder::FilePath() const {
    const QString name = recFileName_.isEmpty() ? QStringLiteral("record.dat") : recFileName_;
    // An absolute name without an extension has no folder part by the
    // project's rule, yet it names its own place.
    if (QDir::isAbsolutePath(name))
        return name;
    return MakeAbsolute(name, ProjectFolder());
}

void TFileRecorder::StreamStart() {
    if (file_.InRun())
        return;
    const bool fresh = !fileCreated_;
    // A refused file (another recorder has it, or it is no regular file)
    // gets nothing this run; one that cannot be made yet is tried again
    // while its lines wait.
    file_.Open(FilePath(), fresh);
    if (file_.Refused())
        return;
    out_.clear();
    if (fresh) {
        fileCreated_ = true;
        lineNumber_ = 0;
        pausedMs_ = 0;
        startTick_ = NowMs();
        if (csvFile_)
            out_ += "sep=;\r\n";
    } else {
        startTick_ = NowMs() - pausedMs_;
    }
    out_ += HeaderLine(QDateTime::currentDateTime()).toStdString();
    out_ += "\r\n";
    file_.Append(out_, 0);
    // On disk at once: a crash right after connecting still shows the run.
    file_.Flush();
}

void TFileRecorder::StreamStop() {
    // The run cycle has stopped the receive threads: this drain takes all.
    UpdateDisplay();
    if (file_.InRun() && !file_.Refused())
        pausedMs_ = NowMs() - startTick_;
    file_.Close();
}

TStreamNotice TFileRecorder::StreamNotice() const {
    // After a run only lines still waiting for the disk are worth a word.
    if (!file_.InRun() && file_.WaitingLines() == 0)
        return {};
    if (file_.error() != TRecordFile::Error::NoError)
        return {file_.ErrorText(), true};
    if (!file_.MovedTo().isEmpty())
        return {QStringLiteral("%1: die frühere Aufzeichnung heißt jetzt %2")
                    .arg(QDir::toNativeSeparators(file_.Path()), QFileInfo(file_.MovedTo()).fileName()),
                false};
    return {};
}

QString TFileRecorder::HeaderLine(const QDateTime& When) {
    return QStringLiteral("--- ") + DateTimeText(When) + QStringLiteral(" ---");
}

// --- look ---

void TFileRecorder::DenomChanged() {
    const bool n = showDenom_ && !Denom.isEmpty();
    const bool s = showSource_ && !Source.isEmpty();
    QString caption;
    if (n)
        caption = Denom;
    if (s)
        caption += QLatin1Char('=') + Source;
    captionLabel_.setText(caption.left(MaxSource));
}

void TFileRecorder::PanelResize() {
    const int w = width() - 3;
    captionLabel_.setGeometry(28, 0, w, LabelHeight);
    fileLabel_.setGeometry(3, 20, w, LabelHeight);
    AlignFileLabel();
}

void TFileRecorder::AlignFileLabel() {
    // The end of a long path is the part that tells files apart.
    const bool tooWide =
        fileLabel_.fontMetrics().horizontalAdvance(recFileName_) > fileLabel_.width();
    fileLabel_.setAlignment((tooWide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TFileRecorder::SetRecFileName(const QString& V) {
    recFileName_ = V;
    fileLabel_.setText(V);
    AlignFileLabel();
    SyncEditComp();
}

void TFileRecorder::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TFileRecorder::SetShowDenom(bool V) {
    showDenom_ = V;
    DenomChanged();
    SyncEditComp();
}

const QImage& TFileRecorder::RecorderPicture() {
    static const QImage picture = [] {
        QImage img(20, 24, QImage::Format_RGB888);
        img.fill(QColor(0xC0, 0xC0, 0xC0));
        QPainter p(&img);
        // A page with a folded corner, lines of text and a red record dot.
        const QPolygon page({{2, 1}, {13, 1}, {18, 6}, {18, 22}, {2, 22}});
        p.setPen(QColor(70, 70, 70));
        p.setBrush(Qt::white);
        p.drawPolygon(page);
        p.drawLine(13, 1, 13, 6);
        p.drawLine(13, 6, 18, 6);
        p.setPen(QColor(125, 125, 125));
        for (int y = 9; y <= 19; y += 3)
            p.drawLine(5, y, 12, y);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.drawEllipse(QPointF(14.5, 17.5), 3.2, 3.2);
        return img;
    }();
    return picture;
}

void TFileRecorder::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    P.drawImage(IconGeometry().topLeft(), RecorderPicture());
    captionLabel_.Paint(P);
    fileLabel_.Paint(P);
}
