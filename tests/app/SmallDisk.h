#pragma once

// A file system of a few hundred KiB that fills up for real: a tmpfs the
// test mounts and removes again. Needs root (as CI runs); otherwise
// Mounted() is false and the caller skips.

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

class TSmallDisk {
public:
    explicit TSmallDisk(int KiB) {
        if (::geteuid() != 0 || !dir_.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(KiB) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~TSmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path(const QString& Name) const { return QDir(dir_.path()).filePath(Name); }
    // Fills the disk with a file of its own, up to Leave bytes; true when
    // the disk took what it could.
    bool Fill(const QString& Name, qint64 Leave) const {
        QFile f(Path(Name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        qint64 free = 0;
        for (;;) {
            const QStorageInfo info(dir_.path());
            free = info.bytesAvailable();
            if (free <= Leave || f.write(block) != block.size() || !f.flush())
                break;
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
