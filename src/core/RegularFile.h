#pragma once

#include <QByteArray>
#include <QString>

// Reads the whole of Path when it is a regular file of at most maxBytes.
// A pipe, a device or a folder is refused without being opened: opening
// one may block the program or touch hardware. False with Reason in German
// words otherwise.
bool readRegularFile(const QString& path, QByteArray& data, QString& reason,
                     qint64 maxBytes = qint64{1} << 30);
