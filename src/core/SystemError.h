#pragma once

#include <QString>

// What a system error number means, in German words for the user (the
// program's texts are German; strerror speaks the C locale's English).
QString systemErrorText(int errorNumber);

// Why a path that is no regular file is not opened: "ist ein Ordner, keine
// Datei" or that it is a pipe or a device.
QString notRegularText(bool isFolder);
