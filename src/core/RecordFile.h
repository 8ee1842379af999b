#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

struct stat;

class TFileSyncer;

// The text file a recorder writes during a run.
//
// Lines reach the operating system at every Flush (each refresh tick), so a
// killed program keeps them, and the disk at least every SyncInterval, so a
// power cut loses at most that much. A line is written whole or not at all.
// While the file refuses writes (full disk, I/O error, folder gone; a file
// removed during the run is made anew)
// the lines wait in memory up to a bound, later ones are counted; once the
// file takes writes again the waiting lines follow in order, then a line
// saying how many values were lost and when.
//
// One writer per file: the file is locked (flock) while it is open, so a
// second recorder, in this program or another, is refused and changes
// nothing. Only regular files are opened.
class TRecordFile {
public:
    enum class Error {
        NoError,
        Busy,        // another recorder holds the file
        NotRegular,  // a pipe, a device or a folder
        OpenFailed,  // cannot be created or opened; retried at every Flush
        WriteFailed, // a write failed; retried at every Flush
        SyncFailed,  // the disk reported an error while saving written lines
    };

    // pwrite's signature: tests put a failing disk here.
    using TWriteCall = ssize_t (*)(int Fd, const void* Data, std::size_t Size, off_t Offset);

    // Written lines are saved to the disk at least this often (measured in
    // bench_recorder: a sync of a few KiB costs well under a millisecond on
    // a local disk and runs on a thread of its own).
    static constexpr std::chrono::milliseconds SyncInterval{2000};
    // Waiting lines kept while the file refuses writes (about 800,000
    // values of 20 characters).
    static constexpr std::size_t DefaultMaxWaiting = std::size_t{16} << 20;

    explicit TRecordFile(std::size_t MaxWaitingBytes = DefaultMaxWaiting,
                         TWriteCall Write = nullptr);
    ~TRecordFile();
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    // Opens Path for a run. Fresh starts a new file: an existing non-empty
    // file is first renamed beside itself with its date and time (MovedTo).
    // Otherwise lines are appended. False when the file could not be opened
    // (Error and ErrorText say why); after OpenFailed it is tried again at
    // every Flush, and lines wait meanwhile.
    bool Open(const QString& Path, bool Fresh);
    // Writes what waits, saves it to the disk, unlocks and closes. Lines
    // that still cannot be written wait for the next Open.
    void Close();
    // Between Open and Close, also while the file is being retried.
    bool InRun() const { return inRun_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Busy or not a regular file: nothing is written this run.
    bool Refused() const { return error_ == Error::Busy || error_ == Error::NotRegular; }
    // True once a fresh file exists for this run (not after Busy, NotRegular
    // or a failed first open).
    bool Created() const { return created_; }

    // Queues whole lines (each ending in a line break) holding Values values.
    void Append(std::string_view Lines, int64_t Values);
    // Hands what waits to the operating system; opens the file again where
    // it is being retried.
    void Flush();

    Error error() const { return error_; }
    int SystemError() const { return errno_; }
    // What went wrong, whole, in German, naming the file; empty when fine.
    QString ErrorText() const;
    const QString& Path() const { return path_; }
    // Where an earlier recording was moved by the last fresh Open; empty if
    // there was none.
    const QString& MovedTo() const { return movedTo_; }
    // Lines waiting in memory and values lost since the last loss line.
    int64_t WaitingLines() const { return waitingLines_; }
    int64_t LostValues() const { return lost_; }
    std::size_t WaitingBytes() const { return waiting_.size(); }

    // "name 2026-12-16 02-43-34.ext" beside Path, for When; from Number 2
    // on with " (Number)" before the extension.
    static QString DatedName(const QString& Path, const QDateTime& When, int Number = 1);
    // "--- 12 Werte nicht geschrieben (reason), from bis to ---".
    static std::string LossLine(int64_t Values, const QString& Reason, const QDateTime& From,
                                const QDateTime& To);

private:
    bool OpenFile(bool Fresh);
    bool MoveAside(const struct stat& St);
    void CloseFd();
    void StartSyncer();
    bool WriteWaiting();
    void CutPartialLine(off_t Size);
    void SetError(Error E, int Errno);
    void ClearError();
    // The program that holds the lock on the file; empty when not known.
    QString BusyHolder(dev_t Dev, ino_t Ino);

    const std::size_t maxWaiting_;
    const TWriteCall write_;
    QString path_;
    QString movedTo_;
    int fd_ = -1;
    bool inRun_ = false;
    bool fresh_ = false;
    bool created_ = false;
    // Where the next line goes: the end of the last whole line written.
    off_t end_ = 0;
    std::string waiting_;
    int64_t waitingLines_ = 0;
    int64_t lost_ = 0;
    QString lostReason_;
    QDateTime lostFrom_;
    QDateTime lostTo_;
    Error error_ = Error::NoError;
    int errno_ = 0;
    // Who holds the file, as found when it was refused.
    QString holder_;
    bool heldByUs_ = false;
    std::unique_ptr<TFileSyncer> syncer_;
};
