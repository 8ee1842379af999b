/*
 * Records lines to a file through a buffer in memory. append only collects lines; flush writes
 * them and keeps what could not be written for the next flush. Once the buffer is full, further
 * values are dropped and counted, and a line in the file tells of the gap. The buffer, the
 * descriptor and the offset of the next write are shared by all these steps. While the file is
 * open it is locked with flock, and a FileSyncer thread brings its data to the disk; that thread
 * must end before the descriptor is closed.
 */
#include "RecordFile.h"

#include "Convert.h"
#include "SystemError.h"
#include "Trace.h"
#include "WorkerThread.h"

#include <QCoreApplication>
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

// Saves what was written to the disk every syncInterval, off the main
// thread: a slow stick must not freeze the panel.
class FileSyncer : public WorkerThread {
public:
    // The descriptor is only borrowed; closeFd closes it after finalSync has ended the thread.
    explicit FileSyncer(int fd) : fd_(fd) {}
    // execute uses the members of this class, so the thread has to end before they are destroyed;
    // the base class destructor would be too late.
    ~FileSyncer() override { stopAndWait(); }

    void markWritten() { written_.store(true, std::memory_order_release); }
    // The error of the last sync that failed, once.
    int takeError() { return error_.exchange(0); }
    // The last sync, on the calling thread, after the thread ended.
    int finalSync() {
        // Once the thread has ended, nothing else clears written_ or sets error_, so a single look
        // finds whatever its last round left.
        stopAndWait();
        if (written_.exchange(false) && ::fdatasync(fd_) != 0)
            return errno;
        return takeError();
    }

protected:
    void execute() override {
        while (sleepUntil(std::chrono::steady_clock::now() + RecordFile::syncInterval)) {
            // The flag is taken before the sync: a write that arrives during fdatasync sets it
            // again and is saved in the next round. Clearing it afterwards would lose that write.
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

// A round of openFile can end with the name free or standing for another file. The limit keeps the
// caller from looping without end when others keep changing the name.
constexpr int maxOpenAttempts = 4;
// 1 MiB. A larger buffer is released after it has been written out; a smaller one keeps its memory
// for the next lines.
constexpr std::size_t keepCapacity = std::size_t{1} << 20;

// The user's texts of a recording: its messages and the loss lines written
// into the file.
struct RecordText {
    Q_DECLARE_TR_FUNCTIONS(RecordFile)
};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Counts line feeds, so waitingLines_ is right only if each line handed to append ends with one.
int64_t countLines(std::string_view text) {
    return static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
}

// Device and inode together identify a file, whatever name it was reached by.
bool sameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Renames without replacing an existing file.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    // The kernel tests and renames in one step and reports a taken name as EEXIST, on which
    // moveAside tries the next number.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a link cannot replace either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

RecordFile::RecordFile(std::size_t maxWaitingBytes, WriteCall write)
    : maxWaiting_(maxWaitingBytes), write_(write ? write : &::pwrite) {}

RecordFile::~RecordFile() {
    // The last attempt to write. What is still waiting afterwards is lost with the object, so it
    // is at least logged.
    close();
    if (!waiting_.empty() || lost_ > 0)
        qCWarning(lcFile).noquote()
            << QStringLiteral("%1: %2 Zeilen konnten nicht mehr geschrieben werden, %3 Werte "
                              "waren schon verloren")
                   .arg(shown(path_))
                   .arg(waitingLines_)
                   .arg(lost_);
}

// --- opening ---

bool RecordFile::open(const QString& path, bool fresh) {
    close();
    // path_ is still the old name here, so openFile(false) appends to the earlier file. With the
    // same path and no fresh start this is skipped: the waiting lines stay in the buffer and are
    // written ahead of the new ones.
    if (!waiting_.empty() && (fresh || path != path_)) {
        // Lines of an earlier run that could not be written belong to its file.
        if (openFile(false)) {
            writeWaiting();
            closeFd();
        }
        if (!waiting_.empty())
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: %2 Zeilen der letzten Verbindung konnten nicht "
                                  "geschrieben werden und sind verloren")
                       .arg(shown(path_))
                       .arg(waitingLines_);
        waiting_.clear();
        waitingLines_ = 0;
        lost_ = 0;
    }
    path_ = path;
    fresh_ = fresh;
    created_ = false;
    movedTo_.clear();
    holder_.clear();
    heldByUs_ = false;
    error_ = Error::NoError;
    errno_ = 0;
    // append and flush do nothing while this is false. It is set before the file is opened, so
    // that after a failure a later flush can try again.
    inRun_ = true;
    return openFile(fresh_);
}

bool RecordFile::openFile(bool fresh) {
    const QByteArray name = QFile::encodeName(path_);
    for (int attempt = 0; attempt < maxOpenAttempts; ++attempt) {
        // A pipe or a device is never opened: opening one may block or
        // write to hardware.
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            setError(Error::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : 0);
            return false;
        }
        // O_NONBLOCK covers a pipe that took the name after the check above. O_CLOEXEC keeps
        // started programs from inheriting the descriptor and with it the lock. Reading is needed
        // for the look at the last byte below.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (fd < 0) {
            setError(Error::OpenFailed, errno);
            return false;
        }
        // Asked again through the descriptor, which stays with its file even if the name changes.
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            setError(Error::NotRegular, 0);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved at once, because busyHolder and close can change errno.
            const int err = errno;
            if (err == EWOULDBLOCK)
                holder_ = busyHolder(opened.st_dev, opened.st_ino);
            ::close(fd);
            setError(err == EWOULDBLOCK ? Error::Busy : Error::OpenFailed, err);
            return false;
        }
        // Another recorder may have moved the name away between open and lock.
        struct stat named {};
        // If the name is gone or leads to another inode, the lock guards a file that others no
        // longer find under this name, so the next round starts over.
        if (::stat(name.constData(), &named) != 0 || !sameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        // An empty file is used as it is. One with content is renamed while the lock is still
        // held, which keeps out other recorders that take the same lock.
        if (fresh && opened.st_size > 0) {
            const bool moved = moveAside(opened);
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
            // last starts as a line feed, so a failed read adds nothing. If the file ends in
            // "12,5", the line break goes to the head of the buffer, ahead of lines already
            // waiting there.
            if (::pread(fd_, &last, 1, end_ - 1) == 1 && last != '\n')
                waiting_.insert(0, "\r\n");
        }
        if (fresh)
            created_ = true;
        // Cleared once the file is open: when flush has to reopen it later in the run, it must
        // append and not move this run's own lines aside.
        fresh_ = false;
        startSyncer();
        return true;
    }
    setError(Error::OpenFailed, EBUSY);
    return false;
}

bool RecordFile::moveAside(const struct stat& st) {
    // The time of the last change goes into the name, so it tells when the earlier recording
    // ended.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    const QByteArray from = QFile::encodeName(path_);
    // Starts as EEXIST to enter the loop. Only a taken name leads to the next number; any other
    // error ends the search and is reported.
    int err = EEXIST;
    for (int n = 1; n <= 99 && err == EEXIST; ++n) {
        const QString to = datedName(path_, when, n);
        err = renameNoReplace(from, QFile::encodeName(to));
        if (err == 0) {
            movedTo_ = to;
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: die frühere Aufzeichnung heißt jetzt %2")
                       .arg(shown(path_), QFileInfo(to).fileName());
            return true;
        }
    }
    setError(Error::OpenFailed, err);
    return false;
}

QString RecordFile::datedName(const QString& path, const QDateTime& when, int number) {
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    // "log.csv" with number 2 becomes "log", the time, "(2)" and ".csv", parted by blanks before
    // the suffix. A name like ".log" has an empty base, so the whole name is used and no suffix is
    // added.
    QString name = base.isEmpty() ? info.fileName() : base;
    name += QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    if (number > 1)
        name += QStringLiteral(" (%1)").arg(number);
    if (!base.isEmpty() && !suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
}

QString RecordFile::busyHolder(dev_t dev, ino_t ino) {
    heldByUs_ = false;
    // The kernel lists each flock with the process that took it.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // simplified() folds the padding, which gives the fields fixed places: f[4] is the
        // process, f[5] device and inode. In a waiter's line "->" stands in f[1], so the test for
        // FLOCK skips it.
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: FLOCK ADVISORY WRITE 4711 fe:00:10953082 0 EOF"; waiters carry "->".
        if (f.size() < 6 || f[1] != "FLOCK")
            continue;
        const QList<QByteArray> id = f[5].split(':');
        bool ok1 = false, ok2 = false, ok3 = false;
        // Major and minor are hexadecimal, the inode is decimal: "fe:00:10953082" is major 254,
        // minor 0, inode 10953082.
        if (id.size() != 3 || id[0].toUInt(&ok1, 16) != major(dev) ||
            id[1].toUInt(&ok2, 16) != minor(dev) || id[2].toULongLong(&ok3) != ino || !ok1 ||
            !ok2 || !ok3)
            continue;
        const qint64 pid = f[4].toLongLong();
        // flock also conflicts between two descriptors of one process, so the holder can be
        // another recorder in this program.
        if (pid == ::getpid()) {
            heldByUs_ = true;
            return {};
        }
        // The process may have ended or its name be unreadable; then only its number is shown.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        const QString program =
            comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
        return program.isEmpty() ? RecordText::tr("Prozess %1").arg(pid)
                                 : RecordText::tr("%1, Prozess %2").arg(program).arg(pid);
    }
    return {};
}

void RecordFile::startSyncer() {
    syncer_ = std::make_unique<FileSyncer>(fd_);
    syncer_->start();
}

// --- closing ---

void RecordFile::close() {
    if (!inRun_)
        return;
    flush();
    // Without an open file lost_ is kept, for the message in the destructor or for a loss line if
    // the same file is opened again.
    if (fd_ >= 0 && lost_ > 0) {
        // The loss is told in the file even when no value came after it.
        waiting_ += lossLine(lost_, lostReason_, lostFrom_, lostTo_);
        ++waitingLines_;
        lost_ = 0;
        writeWaiting();
    }
    closeFd();
    inRun_ = false;
}

void RecordFile::closeFd() {
    if (fd_ < 0)
        return;
    // finalSync ends the thread before the descriptor is closed. Otherwise the thread could sync a
    // number the system has already given to another file.
    if (const int err = syncer_->finalSync())
        setError(Error::SyncFailed, err);
    syncer_.reset();
    ::close(fd_); // the lock goes with it
    fd_ = -1;
}

// --- writing ---

void RecordFile::append(std::string_view lines, int64_t values) {
    if (!inRun_ || refused())
        return;
    // Tested before adding, so the buffer can exceed maxWaiting_ by the lines of one call. Only
    // the first loss sets the reason and the start; each further one moves the end.
    if (waiting_.size() >= maxWaiting_) {
        const QDateTime now = QDateTime::currentDateTime();
        if (lost_ == 0) {
            lostFrom_ = now;
            lostReason_ = systemErrorText(errno_ ? errno_ : EIO);
        }
        lostTo_ = now;
        lost_ += values;
        return;
    }
    // There is room again. The loss line goes in ahead of the new lines, so it stands in the file
    // where the values are missing.
    if (lost_ > 0) {
        waiting_ += lossLine(lost_, lostReason_, lostFrom_, lostTo_);
        ++waitingLines_;
        lost_ = 0;
    }
    waiting_.append(lines);
    waitingLines_ += countLines(lines);
}

void RecordFile::flush() {
    if (!inRun_ || refused())
        return;
    if (fd_ >= 0) {
        struct stat st {};
        // No link left means the file was deleted: writes would still succeed, but their data
        // would vanish with the descriptor.
        if (::fstat(fd_, &st) == 0 && st.st_nlink == 0) {
            qCWarning(lcFile).noquote()
                << QStringLiteral("%1: die Datei wurde während der Aufzeichnung entfernt; sie "
                                  "wird neu angelegt")
                       .arg(shown(path_));
            closeFd();
        }
        if (const int err = syncer_ ? syncer_->takeError() : 0)
            setError(Error::SyncFailed, err);
    }
    // Also the retry after an earlier failure to open; the lines go on waiting if it fails again.
    if (fd_ < 0 && !openFile(fresh_))
        return;
    if (waiting_.empty())
        return;
    // A sync error outlasts a successful write, since pwrite only tells that the system took the
    // data, not that the disk has it.
    if (writeWaiting() && error_ != Error::SyncFailed)
        clearError();
}

bool RecordFile::writeWaiting() {
    const std::size_t size = waiting_.size();
    std::size_t done = 0;
    int err = 0;
    while (done < size) {
        const ssize_t n = write_(fd_, waiting_.data() + done, size - done, end_ + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // No progress without an error is treated as a full disk; otherwise the loop would never
        // end.
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Only whole lines count as written; a cut line is written again later.
    std::size_t whole = done;
    if (done < size) {
        // Example: of "a\r\nb\r\n" 4 bytes were written. The last line feed among them is at index
        // 2, so whole is 3: "a" counts as written, and "b\r\n" stays in the buffer.
        const std::size_t lastBreak = done == 0 ? std::string::npos : waiting_.rfind('\n', done - 1);
        whole = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    }
    if (whole > 0) {
        if (whole == size) {
            // What a full disk let grow is given back once it is written.
            if (waiting_.capacity() > keepCapacity)
                std::string().swap(waiting_);
            else
                waiting_.clear();
            waitingLines_ = 0;
        } else {
            waitingLines_ -= countLines(std::string_view(waiting_).substr(0, whole));
            waiting_.erase(0, whole);
        }
        end_ += static_cast<off_t>(whole);
        syncer_->markWritten();
    }
    // end_ already includes the whole lines, so this cuts off just the partial one. If it fails,
    // the next write still starts at end_ and covers the remnant with the same text.
    if (done > whole)
        [[maybe_unused]] const int r = ::ftruncate(fd_, end_);
    if (err) {
        setError(Error::WriteFailed, err);
        return false;
    }
    return true;
}

// --- errors ---

void RecordFile::setError(Error E, int errorNumber) {
    // flush may meet the same failure again and again; only a change is logged.
    if (E == error_ && errorNumber == errno_)
        return;
    error_ = E;
    errno_ = errorNumber;
    qCWarning(lcFile).noquote() << errorText();
}

void RecordFile::clearError() {
    if (error_ == Error::NoError)
        return;
    error_ = Error::NoError;
    errno_ = 0;
    qCWarning(lcFile).noquote() << QStringLiteral("%1: wird wieder beschrieben").arg(shown(path_));
}

QString RecordFile::errorText() const {
    const QString file = shown(path_);
    QString text;
    switch (error_) {
    case Error::NoError:
        return {};
    case Error::Busy:
        if (heldByUs_)
            return RecordText::tr("%1: wird schon von einem anderen Rekorder dieses Projekts "
                                  "beschrieben")
                .arg(file);
        return holder_.isEmpty()
                   ? RecordText::tr("%1: wird schon von einem anderen Programm beschrieben").arg(file)
                   : RecordText::tr("%1: wird schon von einem anderen Programm beschrieben (%2)")
                         .arg(file, holder_);
    case Error::NotRegular:
        return file + QStringLiteral(": ") + notRegularText(errno_ == EISDIR);
    case Error::OpenFailed:
        text = RecordText::tr("%1: kann nicht angelegt werden: %2").arg(file, systemErrorText(errno_));
        break;
    case Error::WriteFailed:
        text = RecordText::tr("%1: Schreiben fehlgeschlagen: %2").arg(file, systemErrorText(errno_));
        break;
    case Error::SyncFailed:
        text = RecordText::tr("%1: Fehler beim Sichern auf den Datenträger: %2")
                   .arg(file, systemErrorText(errno_));
        break;
    }
    // Reached only by the errors that break out of the switch; a busy or irregular file returns
    // above without the count of waiting lines.
    if (waitingLines_ > 0) {
        QString waiting = waitingLines_ == 1
                              ? RecordText::tr("1 Zeile wartet im Speicher")
                              : RecordText::tr("%1 Zeilen warten im Speicher").arg(waitingLines_);
        if (lost_ > 0)
            waiting = lost_ == 1 ? RecordText::tr("%1, 1 Wert verloren").arg(waiting)
                                 : RecordText::tr("%1, %2 Werte verloren").arg(waiting, QString::number(lost_));
        text += QStringLiteral(" (%1)").arg(waiting);
    }
    return text;
}

std::string RecordFile::lossLine(int64_t values, const QString& reason, const QDateTime& from,
                                  const QDateTime& to) {
    const QString text =
        values == 1 ? RecordText::tr("--- 1 Wert nicht geschrieben (%1), %2 bis %3 ---")
                          .arg(reason, dateTimeText(from), dateTimeText(to))
                    : RecordText::tr("--- %1 Werte nicht geschrieben (%2), %3 bis %4 ---")
                          .arg(QString::number(values), reason, dateTimeText(from), dateTimeText(to));
    return text.toStdString() + "\r\n";
}
