#include "RecordFile.h"

#include "Convert.h"
#include "SystemError.h"
#include "Trace.h"
#include "WorkerThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Saves what was written to the disk every SyncInterval, off the main
// thread: a slow stick must not freeze the panel.
class TFileSyncer : public TWorkerThread {
public:
    explicit TFileSyncer(int Fd) : fd_(Fd) {}
    ~TFileSyncer() override { StopAndWait(); }

    void MarkWritten() { written_.store(true, std::memory_order_release); }
    // The error of the last sync that failed, once.
    int TakeError() { return error_.exchange(0); }
    // The last sync, on the calling thread, after the thread ended.
    int FinalSync() {
        StopAndWait();
        if (written_.exchange(false) && ::fdatasync(fd_) != 0)
            return errno;
        return TakeError();
    }

protected:
    void Execute() override {
        while (SleepUntil(std::chrono::steady_clock::now() + TRecordFile::SyncInterval)) {
            if (written_.exchange(false) && ::fdatasync(fd_) != 0)
                error_.store(errno);
        }
    }

private:
    const int fd_;
    std::atomic<bool> written_{false};
    std::atomic<int> error_{0};
};

namespace {

constexpr int MaxOpenAttempts = 4;
constexpr std::size_t KeepCapacity = std::size_t{1} << 20;

QString Shown(const QString& Path) { return QDir::toNativeSeparators(Path); }

int64_t CountLines(std::string_view Text) {
    return static_cast<int64_t>(std::count(Text.begin(), Text.end(), '\n'));
}

bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Renames without replacing an existing file.
int RenameNoReplace(const QByteArray& From, const QByteArray& To) {
    if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, To.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a link cannot replace either.
    if (::link(From.constData(), To.constData()) != 0)
        return errno;
    ::unlink(From.constData());
    return 0;
}

} // namespace

TRecordFile::TRecordFile(std::size_t MaxWaitingBytes, TWriteCall Write)
    : maxWaiting_(MaxWaitingBytes), write_(Write ? Write : &::pwrite) {}

TRecordFile::~TRecordFile() {
    Close();
    if (!waiting_.empty() || lost_ > 0)
        qCWarning(lcFile).noquote()
            << QStringLiteral("%1: %2 Zeilen konnten nicht mehr geschrieben werden, %3 Werte "
                              "waren schon verloren")
                   .arg(Shown(path_))
                   .arg(waitingLines_)
                   .arg(lost_);
}

// --- opening ---

bool TRecordFile::Open(const QString& Path, bool Fresh) {
    Close();
    if (!waiting_.empty() && (Fresh || Path != path_)) {
        // Lines of an earlier run that could not be written belong to its file.
        if (OpenFile(false)) {
            WriteWaiting();
            CloseFd();
        }
        if (!waiting_.empty())
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: %2 Zeilen der letzten Verbindung konnten nicht "
                                  "geschrieben werden und sind verloren")
                       .arg(Shown(path_))
                       .arg(waitingLines_);
        waiting_.clear();
        waitingLines_ = 0;
        lost_ = 0;
    }
    path_ = Path;
    fresh_ = Fresh;
    created_ = false;
    movedTo_.clear();
    holder_.clear();
    heldByUs_ = false;
    error_ = Error::NoError;
    errno_ = 0;
    inRun_ = true;
    return OpenFile(fresh_);
}

bool TRecordFile::OpenFile(bool Fresh) {
    const QByteArray name = QFile::encodeName(path_);
    for (int attempt = 0; attempt < MaxOpenAttempts; ++attempt) {
        // A pipe or a device is never opened: opening one may block or
        // write to hardware.
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            SetError(Error::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : 0);
            return false;
        }
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd < 0) {
            SetError(Error::OpenFailed, errno);
            return false;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            SetError(Error::NotRegular, 0);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK)
                holder_ = BusyHolder(opened.st_dev, opened.st_ino);
            ::close(fd);
            SetError(err == EWOULDBLOCK ? Error::Busy : Error::OpenFailed, err);
            return false;
        }
        // Another recorder may have moved the name away between open and lock.
        struct stat named {};
        if (::stat(name.constData(), &named) != 0 || !SameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        if (Fresh && opened.st_size > 0) {
            const bool moved = MoveAside(opened);
            ::close(fd);
            if (!moved)
                return false;
            continue; // the new file is made on the next round
        }
        fd_ = fd;
        end_ = opened.st_size;
        if (end_ > 0) {
            // A line cut by a crash must not swallow the next value.
            char last = '\n';
            if (::pread(fd_, &last, 1, end_ - 1) == 1 && last != '\n')
                waiting_.insert(0, "\r\n");
        }
        if (Fresh)
            created_ = true;
        fresh_ = false;
        StartSyncer();
        return true;
    }
    SetError(Error::OpenFailed, EBUSY);
    return false;
}

bool TRecordFile::MoveAside(const struct stat& St) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(St.st_mtim.tv_sec);
    const QByteArray from = QFile::encodeName(path_);
    int err = EEXIST;
    for (int n = 1; n <= 99 && err == EEXIST; ++n) {
        const QString to = DatedName(path_, when, n);
        err = RenameNoReplace(from, QFile::encodeName(to));
        if (err == 0) {
            movedTo_ = to;
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: die frühere Aufzeichnung heißt jetzt %2")
                       .arg(Shown(path_), QFileInfo(to).fileName());
            return true;
        }
    }
    SetError(Error::OpenFailed, err);
    return false;
}

QString TRecordFile::DatedName(const QString& Path, const QDateTime& When, int Number) {
    const QFileInfo info(Path);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    QString name = base.isEmpty() ? info.fileName() : base;
    name += QLatin1Char(' ') + When.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    if (Number > 1)
        name += QStringLiteral(" (%1)").arg(Number);
    if (!base.isEmpty() && !suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
}

QString TRecordFile::BusyHolder(dev_t Dev, ino_t Ino) {
    heldByUs_ = false;
    // The kernel lists each flock with the process that took it.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: FLOCK ADVISORY WRITE 4711 fe:00:10953082 0 EOF"; waiters carry "->".
        if (f.size() < 6 || f[1] != "FLOCK")
            continue;
        const QList<QByteArray> id = f[5].split(':');
        bool ok1 = false, ok2 = false, ok3 = false;
        if (id.size() != 3 || id[0].toUInt(&ok1, 16) != major(Dev) ||
            id[1].toUInt(&ok2, 16) != minor(Dev) || id[2].toULongLong(&ok3) != Ino || !ok1 ||
            !ok2 || !ok3)
            continue;
        const qint64 pid = f[4].toLongLong();
        if (pid == ::getpid()) {
            heldByUs_ = true;
            return {};
        }
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        const QString program =
            comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
        return program.isEmpty() ? QStringLiteral("Prozess %1").arg(pid)
                                 : QStringLiteral("%1, Prozess %2").arg(program).arg(pid);
    }
    return {};
}

void TRecordFile::StartSyncer() {
    syncer_ = std::make_unique<TFileSyncer>(fd_);
    syncer_->Start();
}

// --- closing ---

void TRecordFile::Close() {
    if (!inRun_)
        return;
    Flush();
    if (fd_ >= 0 && lost_ > 0) {
        // The loss is told in the file even when no value came after it.
        waiting_ += LossLine(lost_, lostReason_, lostFrom_, lostTo_);
        ++waitingLines_;
        lost_ = 0;
        WriteWaiting();
    }
    CloseFd();
    inRun_ = false;
}

void TRecordFile::CloseFd() {
    if (fd_ < 0)
        return;
    if (const int err = syncer_->FinalSync())
        SetError(Error::SyncFailed, err);
    syncer_.reset();
    ::close(fd_); // the lock goes with it
    fd_ = -1;
}

// --- writing ---

void TRecordFile::Append(std::string_view Lines, int64_t Values) {
    if (!inRun_ || Refused())
        return;
    if (waiting_.size() >= maxWaiting_) {
        const QDateTime now = QDateTime::currentDateTime();
        if (lost_ == 0) {
            lostFrom_ = now;
            lostReason_ = SystemErrorText(errno_ ? errno_ : EIO);
        }
        lostTo_ = now;
        lost_ += Values;
        return;
    }
    if (lost_ > 0) {
        waiting_ += LossLine(lost_, lostReason_, lostFrom_, lostTo_);
        ++waitingLines_;
        lost_ = 0;
    }
    waiting_.append(Lines);
    waitingLines_ += CountLines(Lines);
}

void TRecordFile::Flush() {
    if (!inRun_ || Refused())
        return;
    if (fd_ >= 0) {
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && st.st_nlink == 0) {
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: die Datei wurde während der Aufzeichnung entfernt; sie "
                                  "wird neu angelegt")
                       .arg(Shown(path_));
            CloseFd();
        }
        if (const int err = syncer_ ? syncer_->TakeError() : 0)
            SetError(Error::SyncFailed, err);
    }
    if (fd_ < 0 && !OpenFile(fresh_))
        return;
    if (waiting_.empty())
        return;
    if (WriteWaiting() && error_ != Error::SyncFailed)
        ClearError();
}

bool TRecordFile::WriteWaiting() {
    const std::size_t size = waiting_.size();
    std::size_t done = 0;
    int err = 0;
    while (done < size) {
        const ssize_t n = write_(fd_, waiting_.data() + done, size - done, end_ + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Only whole lines count as written; a cut line is written again later.
    std::size_t whole = done;
    if (done < size) {
        const std::size_t lastBreak = done == 0 ? std::string::npos : waiting_.rfind('\n', done - 1);
        whole = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    }
    if (whole > 0) {
        if (whole == size) {
            // What a full disk let grow is given back once it is written.
            if (waiting_.capacity() > KeepCapacity)
                std::string().swap(waiting_);
            else
                waiting_.clear();
            waitingLines_ = 0;
        } else {
            waitingLines_ -= CountLines(std::string_view(waiting_).substr(0, whole));
            waiting_.erase(0, whole);
        }
        end_ += static_cast<off_t>(whole);
        syncer_->MarkWritten();
    }
    if (done > whole)
        [[maybe_unused]] const int r = ::ftruncate(fd_, end_);
    if (err) {
        SetError(Error::WriteFailed, err);
        return false;
    }
    return true;
}

// --- errors ---

void TRecordFile::SetError(Error E, int Errno) {
    if (E == error_ && Errno == errno_)
        return;
    error_ = E;
    errno_ = Errno;
    qCWarning(lcFile).noquote() << ErrorText();
}

void TRecordFile::ClearError() {
    if (error_ == Error::NoError)
        return;
    error_ = Error::NoError;
    errno_ = 0;
    qCWarning(lcFile).noquote() << QStringLiteral("%1: wird wieder beschrieben").arg(Shown(path_));
}

QString TRecordFile::ErrorText() const {
    const QString file = Shown(path_);
    QString text;
    switch (error_) {
    case Error::NoError:
        return {};
    case Error::Busy:
        if (heldByUs_)
            return QStringLiteral("%1: wird schon von einem anderen Rekorder dieses Projekts "
                                  "beschrieben")
                .arg(file);
        return holder_.isEmpty()
                   ? QStringLiteral("%1: wird schon von einem anderen Programm beschrieben").arg(file)
                   : QStringLiteral("%1: wird schon von einem anderen Programm beschrieben (%2)")
                         .arg(file, holder_);
    case Error::NotRegular:
        return file + QStringLiteral(": ") + NotRegularText(errno_ == EISDIR);
    case Error::OpenFailed:
        text = QStringLiteral("%1: kann nicht angelegt werden: %2").arg(file, SystemErrorText(errno_));
        break;
    case Error::WriteFailed:
        text = QStringLiteral("%1: Schreiben fehlgeschlagen: %2").arg(file, SystemErrorText(errno_));
        break;
    case Error::SyncFailed:
        text = QStringLiteral("%1: Fehler beim Sichern auf den Datenträger: %2")
                   .arg(file, SystemErrorText(errno_));
        break;
    }
    if (waitingLines_ > 0) {
        text += waitingLines_ == 1 ? QStringLiteral(" (1 Zeile wartet im Speicher")
                                   : QStringLiteral(" (%1 Zeilen warten im Speicher").arg(waitingLines_);
        if (lost_ > 0)
            text += lost_ == 1 ? QStringLiteral(", 1 Wert verloren") : QStringLiteral(", %1 Werte verloren").arg(lost_);
        text += QLatin1Char(')');
    }
    return text;
}

std::string TRecordFile::LossLine(int64_t Values, const QString& Reason, const QDateTime& From,
                                  const QDateTime& To) {
    const QString text =
        QStringLiteral("--- %1 %2 nicht geschrieben (%3), %4 bis %5 ---\r\n")
            .arg(Values)
            .arg(Values == 1 ? QStringLiteral("Wert") : QStringLiteral("Werte"), Reason,
                 DateTimeText(From), DateTimeText(To));
    return text.toStdString();
}
