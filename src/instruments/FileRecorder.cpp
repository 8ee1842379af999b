#include "FileRecorder.h"

#include "ChannelStore.h"
#include "Convert.h"
#include "ElementAccessors.h"
#include "FilePaths.h"
#include "UiLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <charconv>


namespace {

constexpr Color boxColor = clSilver;
constexpr int labelHeight = 20;

} // namespace

int64_t FileRecorder::monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

FileRecorder::FileRecorder(QWidget* owner)
    : Element(owner), captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      fileLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    kind = kindNumber;
    typeName = QStringLiteral("PXFileRec");
    sourceKind = SourceFormula;
    denom = tr("Rekorder");
    frameWidth = 4;
    setFrameColor(boxColor);
    setBackColor(boxColor);

    resize(120, 40);
    captionLabel_.setGeometry(28, 0, width() - 3, labelHeight);
    fileLabel_.setGeometry(3, 20, width() - 3, labelHeight);
    fileLabel_.setText(recFileName_);

    cycleRefresh = true;
    hideInRun = true;
    wantsStream = true;
    denomChanged();
}

FileRecorder::~FileRecorder() {
    // Deleted during a run (a sheet removed): what it took is still written.
    updateDisplay();
    file_.close();
}

namespace {

using Self = FileRecorder;

} // namespace

PropertyList FileRecorder::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXFILEREC");
    P.title(tr("Dateirekorder"));
    P.line();
    name(P, {"showDenom", 3}, ElementAcc::showDenom<Self>());
    input(P, {"showSource", 4}, ElementAcc::showSource<Self>());
    P.line();
    placement(P);
    P.line();
    P.saveFile("file", tr("Dateiname"),
               bind<QString>(&Self::getRecFileName, &Self::setRecFileName));
    P.line();
    P.check("ordinal", tr("Nummerierung"), tr("Aufzeichnen"),
            bind<bool>(&Self::getOrdinal, &Self::setOrdinal));
    P.check("timestamp", tr("Zeitstempel"), tr("Aufzeichnen"),
            bind<bool>(&Self::getTimestamp, &Self::setTimestamp));
    P.line();
    P.check("csvfile", tr("Dateiformat"), tr("csv-kompatibel"),
            bind<bool>(&Self::getCsvFile, &Self::setCsvFile));
    P.line();
    P.description(220, tr("Eingehende Zahlenwerte werden in eine Datei geschrieben. Auf Wunsch "
                          "werden sie nummeriert und/oder mit einem Zeitstempel (in Sekunden) "
                          "versehen.\n"
                          "Nach dem Öffnen des Projekts und nach \"Werte löschen\" wird die "
                          "Datei überschrieben, sonst werden die Werte wiederholter "
                          "Verbindungen angehängt.\n"
                          "Mit der Option \"csv-kompatibel\" trennen Tabellenkalkulationen "
                          "beim Öffnen der Datei die Spalten."));
    P.line();
    return P;
}

// --- values ---

void FileRecorder::setValue(double V) {
    Element::setValue(V);
    // Outside a run (simulated input) there is no file to write to: the
    // value is not kept. The run counts from the moment the ports are
    // connected, so values that arrive just before the file opens are kept.
    if (!channelStore().connected.load(std::memory_order_acquire))
        return;
    samples_.push(Sample{nowMs(), V});
}

int64_t FileRecorder::samplesTaken() const { return samples_.pushed(); }

void FileRecorder::updateDisplay() {
    // setValue fills the other buffer now; this one is the main thread's
    // until the next Take.
    const std::vector<Sample>& taken = takeSamples();
    if (!taken.empty() && file_.inRun()) {
        out_.clear();
        for (const Sample& s : taken)
            appendLine(s);
        file_.append(out_, static_cast<int64_t>(taken.size()));
        // A burst's worth of text is not kept for ever.
        if (out_.capacity() > SampleBuffer<Sample>::keepCapacity * 16)
            std::string().swap(out_);
    }
    // Also when nothing came: a refused write is tried again.
    file_.flush();
}

void FileRecorder::appendLine(const Sample& S) {
    ++lineNumber_;
    const char sep = csvFile_ ? ';' : ' ';
    char buf[64 + realTextMax];
    char* p = buf;
    char* const end = buf + sizeof buf;
    if (ordinal_) {
        p = std::to_chars(p, end, lineNumber_).ptr;
        *p++ = sep;
    }
    if (timestamp_) {
        // Seconds with two decimals, rounded: in hundredths.
        const int64_t ms = std::max<int64_t>(S.ms - startTick_, 0);
        const int64_t cs = (ms + 5) / 10;
        p = std::to_chars(p, end, cs / 100).ptr;
        *p++ = shownDecimalSeparator();
        *p++ = static_cast<char>('0' + (cs % 100) / 10);
        *p++ = static_cast<char>('0' + cs % 10);
        *p++ = sep;
    }
    p += shownNumberChars(S.V, p);
    if (csvFile_)
        *p++ = ';';
    *p++ = '\r';
    *p++ = '\n';
    out_.append(buf, static_cast<std::size_t>(p - buf));
}

// --- run ---

QString FileRecorder::filePath() const {
    const QString name = recFileName_.isEmpty() ? QStringLiteral("record.dat") : recFileName_;
    // An absolute name without an extension has no folder part by the
    // project's rule, yet it names its own place.
    if (QDir::isAbsolutePath(name))
        return name;
    return makeAbsolute(name, projectFolder());
}

void FileRecorder::streamStart() {
    if (file_.inRun())
        return;
    const bool fresh = !fileCreated_;
    // A refused file (another recorder has it, or it is no regular file)
    // gets nothing this run; one that cannot be made yet is tried again
    // while its lines wait.
    file_.open(filePath(), fresh);
    if (file_.refused())
        return;
    out_.clear();
    if (fresh) {
        fileCreated_ = true;
        lineNumber_ = 0;
        pausedMs_ = 0;
        startTick_ = nowMs();
        if (csvFile_)
            out_ += "sep=;\r\n";
    } else {
        startTick_ = nowMs() - pausedMs_;
    }
    out_ += headerLine(QDateTime::currentDateTime()).toStdString();
    out_ += "\r\n";
    file_.append(out_, 0);
    // On disk at once: a crash right after connecting still shows the run.
    file_.flush();
}

void FileRecorder::streamStop() {
    // The run cycle has stopped the receive threads: this drain takes all.
    updateDisplay();
    if (file_.inRun() && !file_.refused())
        pausedMs_ = nowMs() - startTick_;
    file_.close();
}

StreamNotice FileRecorder::streamNotice() const {
    // After a run only lines still waiting for the disk are worth a word.
    if (!file_.inRun() && file_.waitingLines() == 0)
        return {};
    if (file_.error() != RecordFile::Error::NoError)
        return {file_.errorText(), true};
    if (!file_.movedTo().isEmpty())
        return {
            tr("%1: die frühere Aufzeichnung heißt jetzt %2")
                .arg(QDir::toNativeSeparators(file_.path()), QFileInfo(file_.movedTo()).fileName()),
            false};
    return {};
}

QString FileRecorder::headerLine(const QDateTime& when, const QString& text) {
    QString line = QStringLiteral("--- ") + dateTimeText(when);
    if (!text.isEmpty())
        line += QLatin1Char(' ') + text;
    return line + QStringLiteral(" ---");
}

void FileRecorder::streamMark(const QString& text, int64_t atMs) {
    if (!file_.inRun() || file_.refused())
        return;
    const std::vector<Sample>& taken = takeSamples();
    const auto after = std::find_if(taken.begin(), taken.end(),
                                    [atMs](const Sample& S) { return S.ms >= atMs; });
    out_.clear();
    for (auto it = taken.begin(); it != after; ++it)
        appendLine(*it);
    const QDateTime when = QDateTime::currentDateTime().addMSecs(std::min<int64_t>(atMs - nowMs(), 0));
    out_ += headerLine(when, text).toStdString();
    out_ += "\r\n";
    file_.append(out_, static_cast<int64_t>(after - taken.begin()));
    file_.flush();
    // Later values wait for the next mark or tick, which may place another
    // mark between them.
    held_.assign(after, taken.end());
}

const std::vector<FileRecorder::Sample>& FileRecorder::takeSamples() {
    std::vector<Sample>& taken = samples_.take();
    if (!held_.empty()) {
        taken.insert(taken.begin(), held_.begin(), held_.end());
        held_.clear();
    }
    return taken;
}

// --- look ---

void FileRecorder::denomChanged() {
    const bool n = showDenom_ && !denom.isEmpty();
    const bool s = showSource_ && !source.isEmpty();
    QString caption;
    if (n)
        caption = denom;
    if (s)
        caption += QLatin1Char('=') + source;
    captionLabel_.setText(caption.left(maxSource));
}

void FileRecorder::panelResize() {
    const int w = width() - 3;
    captionLabel_.setGeometry(28, 0, w, labelHeight);
    fileLabel_.setGeometry(3, 20, w, labelHeight);
    alignFileLabel();
}

void FileRecorder::alignFileLabel() {
    // The end of a long path is the part that tells files apart.
    const bool tooWide =
        fileLabel_.fontMetrics().horizontalAdvance(recFileName_) > fileLabel_.width();
    fileLabel_.setAlignment((tooWide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void FileRecorder::setRecFileName(const QString& V) {
    recFileName_ = V;
    fileLabel_.setText(V);
    alignFileLabel();
    syncEditComp();
}

void FileRecorder::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void FileRecorder::setShowDenom(bool V) {
    showDenom_ = V;
    denomChanged();
    syncEditComp();
}

const QImage& FileRecorder::recorderPicture() {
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

void FileRecorder::paintFace(QPainter& P) {
    Element::paintFace(P);
    P.drawImage(iconGeometry().topLeft(), recorderPicture());
    captionLabel_.paint(P);
    fileLabel_.paint(P);
}
