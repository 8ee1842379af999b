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
// setValue (receive thread) queues each value; the refresh tick takes what
// came and hands it to the file outside the lock. No value of a run is lost
// however fast values arrive; what the file refuses (full disk) waits and is
// told on the panel (StreamNotice).
class FileRecorder : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override {
        return {&captionLabel_, &fileLabel_};
    }
    explicit FileRecorder(QWidget* owner);
    ~FileRecorder() override;

    static constexpr int kindNumber = 10;

    static PropertyList properties();

    // A value and the clock reading when it arrived.
    struct Sample {
        int64_t ms;
        double V;
    };

    // Stores the value and, while connected, queues it for the file.
    void setValue(double V) override;
    // Writes the waiting values; leaves valueChanged set so the refresh
    // cycle keeps calling it.
    void updateDisplay() override;
    // The next start overwrites the file.
    void resetValue() override { fileCreated_ = false; }
    void streamStart() override;
    // Writes what waits and closes the file, so all of it is on disk.
    void streamStop() override;
    QString streamFile() const override { return filePath(); }
    StreamNotice streamNotice() const override;
    // "--- <time> <text> ---" between the values before and after atMs.
    void streamMark(const QString& text, int64_t atMs) override;
    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;

    QString getRecFileName() const { return recFileName_; }
    void setRecFileName(const QString& V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    // These three take effect with the next line written.
    bool getCsvFile() const { return csvFile_; }
    void setCsvFile(bool V) { csvFile_ = V; }
    bool getOrdinal() const { return ordinal_; }
    void setOrdinal(bool V) { ordinal_ = V; }
    bool getTimestamp() const { return timestamp_; }
    void setTimestamp(bool V) { timestamp_ = V; }

    // The file a run writes to: "record.dat" for an empty name, a bare
    // name in the project folder.
    QString filePath() const;
    bool fileOpen() const { return file_.isOpen(); }
    const RecordFile& file() const { return file_; }
    bool fileCreated() const { return fileCreated_; }
    int32_t lineNumber() const { return lineNumber_; }
    // Values queued since the recorder was created (written or waiting).
    int64_t samplesTaken() const;

    // "--- 16.12.2026 02:43:34 ---", the line that starts each run; with a
    // text "--- 16.12.2026 02:43:34 Verbindung … ---" (a mark in the run).
    static QString headerLine(const QDateTime& when, const QString& text = {});

    const TextLabel& captionLabel() const { return captionLabel_; }
    const TextLabel& fileLabel() const { return fileLabel_; }
    QRect iconGeometry() const { return QRect(0, 0, 20, 24); }
    // The recorder icon, 20 x 24.
    static const QImage& recorderPicture();

    // The millisecond clock the recorder stamps with (monotonic); tests
    // give theirs. Set before the recorder starts, as it is read on the
    // receive thread.
    using Clock = int64_t (*)();
    static int64_t monotonicMs();
    void setClock(Clock clock) { clock_ = clock; }

protected:
    void paintFace(QPainter& P) override;

private:
    void alignFileLabel();
    int64_t nowMs() const { return clock_(); }
    void appendLine(const Sample& S);
    // The values not written yet: those a mark held back, then the new ones.
    const std::vector<Sample>& takeSamples();

    TextLabel captionLabel_;
    TextLabel fileLabel_;
    QString recFileName_ = QStringLiteral("record.dat");
    bool showSource_ = true;
    bool showDenom_ = true;
    bool csvFile_ = false;
    bool ordinal_ = true;
    bool timestamp_ = false;

    // Main thread only.
    RecordFile file_;
    bool fileCreated_ = false;
    int32_t lineNumber_ = 0;
    int64_t pausedMs_ = 0;
    // The clock reading that counts as time 0 of the file.
    int64_t startTick_ = 0;
    Clock clock_ = &monotonicMs;
    std::string out_;

    // Taken, but behind a mark's time: written with the next ones.
    std::vector<Sample> held_;

    // Shared with the thread that calls setValue.
    SampleBuffer<Sample> samples_;
};
