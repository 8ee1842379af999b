/*
 * Saves a file by writing a locked temporary and renaming it over the target. open picks the
 * target, takes the lock and empties the temporary; commit then writes, syncs and renames. fd_
 * carries the state: at 0 or above a save is under way, and cancel, which open, fail and the
 * destructor also run, removes the temporary. At -1 cancel does nothing and commit returns false.
 */
#include "SafeFile.h"

#include "SystemError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxOpenAttempts = 4;

struct SafeFileText {
    Q_DECLARE_TR_FUNCTIONS(SafeFile)
};

QString busyText() {
    return SafeFileText::tr("wird gerade von einem anderen Programm gespeichert");
}

bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 does not set errno, but the caller reports errno, so it gets a value
            // here.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

SafeFile::~SafeFile() { cancel(); }

QString SafeFile::temporaryName(const QString& name) { return name + QStringLiteral(".tmp"); }

void SafeFile::fail(int errorNumber) {
    reason_ = systemErrorText(errorNumber);
    cancel();
}

bool SafeFile::open(const QString& name, bool ownerOnly) {
    cancel();
    reason_.clear();
    // A link is followed: the file it names is replaced, the link stays.
    QString target = QFileInfo(name).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a new file keeps the name as
    // given.
    if (target.isEmpty())
        target = name;
    finalName_ = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(finalName_.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        reason_ = notRegularText(S_ISDIR(old.st_mode));
        return false;
    }
    const QByteArray tmpName = QFile::encodeName(temporaryName(target));
    for (int attempt = 0; attempt < maxOpenAttempts && fd_ < 0; ++attempt) {
        // Not emptied before the lock: another program may be writing it.
        const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                            ownerOnly ? 0600 : 0666);
        if (fd < 0) {
            reason_ = systemErrorText(errno);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            reason_ = busyText();
            return false;
        }
        // The other program may have renamed it between our open and lock.
        struct stat opened {}, named {};
        // The lock belongs to the opened file, not to its name. If the other program renamed it
        // into place after our open, this descriptor refers to the finished file, and emptying it
        // would destroy that save. A different inode or device, or a name that is gone, means
        // close and try again.
        if (::fstat(fd, &opened) != 0 || ::lstat(tmpName.constData(), &named) != 0 ||
            opened.st_ino != named.st_ino || opened.st_dev != named.st_dev || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
    }
    if (fd_ < 0) {
        reason_ = busyText();
        return false;
    }
    tmpName_ = tmpName;
    // What an interrupted save left is written over; the file keeps its
    // permissions.
    const bool modeFailed = ownerOnly ? ::fchmod(fd_, 0600) != 0
                                      : exists && ::fchmod(fd_, old.st_mode & 07777) != 0 && errno != EPERM;
    if (::ftruncate(fd_, 0) != 0 || modeFailed) {
        fail(errno);
        return false;
    }
    return true;
}

bool SafeFile::commit(const QByteArray& data) {
    if (fd_ < 0)
        return false;
    // The order matters: the data must be on disk before the rename, or a power cut could leave
    // the name on an incomplete file. The first failing step stops the chain, so errno is still
    // its own when passed to fail.
    if (!writeAll(fd_, data) || ::fsync(fd_) != 0 ||
        ::rename(tmpName_.constData(), finalName_.constData()) != 0) {
        fail(errno);
        return false;
    }
    ::close(fd_); // the lock goes with it
    fd_ = -1;
    tmpName_.clear();
    // The new name on disk too.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(finalName_)).absolutePath());
    // The file already has its new name, so a failure from here on does not fail the commit.
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void SafeFile::cancel() {
    if (fd_ < 0)
        return;
    ::unlink(tmpName_.constData()); // while still locked: nobody else is using it
    ::close(fd_);
    fd_ = -1;
    tmpName_.clear();
}
