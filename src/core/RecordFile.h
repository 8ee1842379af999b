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

class FileSyncer;

// The text file a recorder writes during a run.
//
// Lines reach the operating system at every Flush (each refresh tick), so a
// killed program keeps them, and the disk at least every syncInterval, so a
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
class RecordFile {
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
    using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size, off_t offset);

    // Written lines are saved to the disk at least this often (measured in
    // bench_recorder: a sync of a few kiB costs well under a millisecond on
    // a local disk and runs on a thread of its own).
    static constexpr std::chrono::milliseconds syncInterval{2000};
    // Waiting lines kept while the file refuses writes (about 800,000
    // values of 20 characters).
    static constexpr std::size_t defaultMaxWaiting = std::size_t{16} << 20;

    explicit RecordFile(std::size_t maxWaitingBytes = defaultMaxWaiting,
                         WriteCall write = nullptr);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens Path for a run. Fresh starts a new file: an existing non-empty
    // file is first renamed beside itself with its date and time (movedTo).
    // Otherwise lines are appended. False when the file could not be opened
    // (Error and errorText say why); after openFailed it is tried again at
    // every Flush, and lines wait meanwhile.
    bool open(const QString& path, bool fresh);
    // Writes what waits, saves it to the disk, unlocks and closes. Lines
    // that still cannot be written wait for the next Open.
    void close();
    // Between Open and Close, also while the file is being retried.
    bool inRun() const { return inRun_; }
    bool isOpen() const { return fd_ >= 0; }
    // Busy or not a regular file: nothing is written this run.
    bool refused() const { return error_ == Error::Busy || error_ == Error::NotRegular; }
    // True once a fresh file exists for this run (not after Busy, NotRegular
    // or a failed first open).
    bool created() const { return created_; }

    // Queues whole lines (each ending in a line break) holding Values values.
    void append(std::string_view lines, int64_t values);
    // Hands what waits to the operating system; opens the file again where
    // it is being retried.
    void flush();

    Error error() const { return error_; }
    int systemError() const { return errno_; }
    // What went wrong, whole, in the user's language, naming the file; empty
    // when fine.
    QString errorText() const;
    const QString& path() const { return path_; }
    // Where an earlier recording was moved by the last fresh Open; empty if
    // there was none.
    const QString& movedTo() const { return movedTo_; }
    // Lines waiting in memory and values lost since the last loss line.
    int64_t waitingLines() const { return waitingLines_; }
    int64_t lostValues() const { return lost_; }
    std::size_t waitingBytes() const { return waiting_.size(); }

    // "name 2026-12-16 02-43-34.ext" beside Path, for When; from Number 2
    // on with " (Number)" before the extension.
    static QString datedName(const QString& path, const QDateTime& when, int number = 1);
    // "--- 12 Werte nicht geschrieben (reason), from bis to ---", in the
    // user's language like the values around it.
    static std::string lossLine(int64_t values, const QString& reason, const QDateTime& from,
                                const QDateTime& to);

private:
    bool openFile(bool fresh);
    bool moveAside(const struct stat& st);
    void closeFd();
    void startSyncer();
    bool writeWaiting();
    void cutPartialLine(off_t size);
    void setError(Error E, int errorNumber);
    void clearError();
    // The program that holds the lock on the file; empty when not known.
    QString busyHolder(dev_t dev, ino_t ino);

    const std::size_t maxWaiting_;
    const WriteCall write_;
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
    std::unique_ptr<FileSyncer> syncer_;
};
