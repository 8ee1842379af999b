#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file as a whole. The data goes to "<name>.tmp" beside it,
// reaches the disk, then takes the name: a crash or a full disk leaves the
// old file as it was, and at worst the temporary, which the next save of
// that file takes over. Of two programs saving the same file at once the
// second is refused.
class TSafeFile {
public:
    TSafeFile() = default;
    ~TSafeFile(); // without Commit the temporary goes and the file stays
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // The temporary that stands beside Name while it is saved.
    static QString TemporaryName(const QString& Name);

    // Prepares the temporary for Name; false with Reason (German) when it
    // cannot be made.
    bool Open(const QString& Name);
    // Writes Data, brings it to the disk and gives it the name; false with
    // Reason when any of it failed (the file is then as it was).
    bool Commit(const QByteArray& Data);
    // Removes the temporary; the file stays as it was.
    void Cancel();
    const QString& Reason() const { return reason_; }

private:
    void Fail(int Errno);

    int fd_ = -1;
    QByteArray tmpName_;
    QByteArray finalName_;
    QString reason_;
};
