#pragma once

#include <QString>

// What a system error number means, in the user's words (German, or the
// translation's; strerror speaks the C locale's English whatever we speak).
QString systemErrorText(int errorNumber);

// Why a path that is no regular file is not opened: "ist ein Ordner, keine
// Datei" or that it is a pipe or a device.
QString notRegularText(bool isFolder);
