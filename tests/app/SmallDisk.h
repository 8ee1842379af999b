#pragma once

// A file system of a few hundred kiB that fills up for real: a tmpfs the
// test mounts and removes again. Needs root (as CI runs); otherwise
// mounted() is false and the caller skips.

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(int kiB) {
        if (::geteuid() != 0 || !dir_.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kiB) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // Fills the disk with a file of its own, up to Leave bytes; true when
    // the disk took what it could.
    bool fill(const QString& name, qint64 leave) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        qint64 free = 0;
        for (;;) {
            const QStorageInfo info(dir_.path());
            free = info.bytesAvailable();
            if (free <= leave || f.write(block) != block.size() || !f.flush())
                break;
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
