#include "RegularFile.h"

#include "SystemError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadRegularFile(const QString& Path, QByteArray& Data, QString& Reason, qint64 MaxBytes) {
    Data.clear();
    const QByteArray name = QFile::encodeName(Path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        Reason = SystemErrorText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Reason = NotRegularText(S_ISDIR(st.st_mode));
        return false;
    }
    // Non-blocking, in case a pipe took the name since the look above.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Reason = SystemErrorText(errno);
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        Reason = NotRegularText(S_ISDIR(opened.st_mode));
        return false;
    }
    if (opened.st_size > MaxBytes) {
        ::close(fd);
        Reason = QStringLiteral("die Datei ist zu groß");
        return false;
    }
    Data.resize(static_cast<qsizetype>(opened.st_size));
    qsizetype done = 0;
    for (;;) {
        if (done == Data.size()) {
            // The file may have grown since fstat.
            if (Data.size() >= MaxBytes)
                break;
            Data.resize(std::min<qint64>(Data.size() + 65536, MaxBytes));
        }
        const ssize_t n = ::read(fd, Data.data() + done, static_cast<size_t>(Data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            Data.clear();
            Reason = QStringLiteral("Lesefehler: ") + SystemErrorText(err);
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    Data.truncate(done);
    return true;
}
