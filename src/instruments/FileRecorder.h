#pragma once

#include "Element.h"
#include "RecordFile.h"
#include "SampleBuffer.h"
#include "TextLabel.h"

#include <QDateTime>
#include <QImage>

#include <cstdint>
#include <string>

// Writes every number its formula produces during a run into a text file,
// one line per value, optionally numbered and time-stamped, optionally in a
// form spreadsheets split into columns. The first run after creation or
// "Werte löschen" overwrites the file, later runs append.
//
// SetValue (receive thread) queues each value; the refresh tick takes what
// came and hands it to the file outside the lock. No value of a run is lost
// however fast values arrive; what the file refuses (full disk) waits and is
// told on the panel (StreamNotice).
class TFileRecorder : public TElement {
    Q_OBJECT
public:
    explicit TFileRecorder(QWidget* Owner);
    ~TFileRecorder() override;

    static constexpr int KindNumber = 10;

    static TPropertyList Properties();

    // A value and the clock reading when it arrived.
    struct TSample {
        int64_t Ms;
        double V;
    };

    // Stores the value and, while connected, queues it for the file.
    void SetValue(double V) override;
    // Writes the waiting values; leaves ValueChanged set so the refresh
    // cycle keeps calling it.
    void UpdateDisplay() override;
    // The next start overwrites the file.
    void ResetValue() override { fileCreated_ = false; }
    void StreamStart() override;
    // Writes what waits and closes the file, so all of it is on disk.
    void StreamStop() override;
    QString StreamFile() const override { return FilePath(); }
    TStreamNotice StreamNotice() const override;
    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;

    QString GetRecFileName() const { return recFileName_; }
    void SetRecFileName(const QString& V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    // These three take effect with the next line written.
    bool GetCsvFile() const { return csvFile_; }
    void SetCsvFile(bool V) { csvFile_ = V; }
    bool GetOrdinal() const { return ordinal_; }
    void SetOrdinal(bool V) { ordinal_ = V; }
    bool GetTimestamp() const { return timestamp_; }
    void SetTimestamp(bool V) { timestamp_ = V; }

    // The file a run writes to: "record.dat" for an empty name, a bare
    // name in the project folder.
    QString FilePath() const;
    bool FileOpen() const { return file_.IsOpen(); }
    const TRecordFile& File() const { return file_; }
    bool FileCreated() const { return fileCreated_; }
    int32_t LineNumber() const { return lineNumber_; }
    // Values queued since the recorder was created (written or waiting).
    int64_t SamplesTaken() const;

    // "--- 16.12.2026 02:43:34 ---", the line that starts each run.
    static QString HeaderLine(const QDateTime& When);

    const TTextLabel& CaptionLabel() const { return captionLabel_; }
    const TTextLabel& FileLabel() const { return fileLabel_; }
    QRect IconGeometry() const { return QRect(0, 0, 20, 24); }
    // The recorder icon, 20 x 24.
    static const QImage& RecorderPicture();

    // The millisecond clock the recorder stamps with (monotonic); tests
    // give theirs. Set before the recorder starts, as it is read on the
    // receive thread.
    using TClock = int64_t (*)();
    static int64_t MonotonicMs();
    void SetClock(TClock Clock) { clock_ = Clock; }

protected:
    void PaintFace(QPainter& P) override;

private:
    void AlignFileLabel();
    int64_t NowMs() const { return clock_(); }
    void AppendLine(const TSample& S);

    TTextLabel captionLabel_;
    TTextLabel fileLabel_;
    QString recFileName_ = QStringLiteral("record.dat");
    bool showSource_ = true;
    bool showDenom_ = true;
    bool csvFile_ = false;
    bool ordinal_ = true;
    bool timestamp_ = false;

    // Main thread only.
    TRecordFile file_;
    bool fileCreated_ = false;
    int32_t lineNumber_ = 0;
    int64_t pausedMs_ = 0;
    // The clock reading that counts as time 0 of the file.
    int64_t startTick_ = 0;
    TClock clock_ = &MonotonicMs;
    std::string out_;

    // Shared with the thread that calls SetValue.
    TSampleBuffer<TSample> samples_;
};
