#pragma once

#include <QString>

#include <map>

// The passwords of network services (an MQTT broker) for this user, kept
// apart from the projects, which name the user only: a project file is
// passed around, a password is not. One file readable and writable by the
// user alone; a file others may read is not trusted and not used.
class PasswordStore {
public:
    explicit PasswordStore(QString fileName) : fileName_(std::move(fileName)) {}

    // The key of a user at a service: "user@host:port".
    static QString key(const QString& user, const QString& host, const QString& port);

    // Empty when none is kept (or the file cannot be used).
    QString password(const QString& key) const;
    // Keeps Password for Key (an empty one forgets it). False with Reason
    // (German) when the file could not be written; what it held stays.
    bool setPassword(const QString& key, const QString& password);
    // Why the last read or write failed; empty after success.
    const QString& reason() const { return reason_; }
    const QString& fileName() const { return fileName_; }

private:
    bool read(std::map<QString, QString>& entries, bool evenIfOpen) const;

    QString fileName_;
    mutable QString reason_;
};
