/*
 * Reads a whole regular file into memory, up to a size limit, and gives a displayable reason when
 * it cannot. The path is checked by name first, then the opened descriptor is checked again, since
 * the name may lead elsewhere by then. Every failure leaves data empty, and reason is written only
 * on failure.
 */
#include "RegularFile.h"

#include "SystemError.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct RegularFile {
    Q_DECLARE_TR_FUNCTIONS(RegularFile)
};
} // namespace

bool readRegularFile(const QString& path, QByteArray& data, QString& reason, qint64 maxBytes) {
    data.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        reason = systemErrorText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = notRegularText(S_ISDIR(st.st_mode));
        return false;
    }
    // Non-blocking, in case a pipe took the name since the look above.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = systemErrorText(errno);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        reason = notRegularText(S_ISDIR(opened.st_mode));
        return false;
    }
    if (opened.st_size > maxBytes) {
        ::close(fd);
        reason = RegularFile::tr("die Datei ist zu groß");
        return false;
    }
    data.resize(static_cast<qsizetype>(opened.st_size));
    qsizetype done = 0;
    // The size from fstat is only a first guess; the end of the file is a read of 0 bytes. With
    // the default limit, a 10-byte file fills 10 bytes, the buffer grows to 65546, the next read
    // returns 0 and the loop ends.
    for (;;) {
        if (done == data.size()) {
            // The file may have grown since fstat.
            if (data.size() >= maxBytes)
                break;
            data.resize(std::min<qint64>(data.size() + 65536, maxBytes));
        }
        const ssize_t n = ::read(fd, data.data() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept first, because close may change errno.
            const int err = errno;
            ::close(fd);
            data.clear();
            reason = RegularFile::tr("Lesefehler: %1").arg(systemErrorText(err));
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    data.truncate(done);
    return true;
}
