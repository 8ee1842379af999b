#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file as a whole. The data goes to "<name>.tmp" beside it,
// reaches the disk, then takes the name: a crash or a full disk leaves the
// old file as it was, and at worst the temporary, which the next save of
// that file takes over. Of two programs saving the same file at once the
// second is refused.
class SafeFile {
public:
    SafeFile() = default;
    ~SafeFile(); // without Commit the temporary goes and the file stays
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // The temporary that stands beside Name while it is saved.
    static QString temporaryName(const QString& name);

    // Prepares the temporary for Name; false with Reason (German) when it
    // cannot be made.
    // OwnerOnly: readable and writable by the user alone, whatever the file
    // had (a secret); otherwise an existing file keeps its permissions.
    bool open(const QString& name, bool ownerOnly = false);
    // Writes Data, brings it to the disk and gives it the name; false with
    // Reason when any of it failed (the file is then as it was).
    bool commit(const QByteArray& data);
    // Removes the temporary; the file stays as it was.
    void cancel();
    const QString& reason() const { return reason_; }

private:
    void fail(int errorNumber);

    int fd_ = -1;
    QByteArray tmpName_;
    QByteArray finalName_;
    QString reason_;
};
