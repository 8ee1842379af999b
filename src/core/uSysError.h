#pragma once

#include <QString>

// What a system error number means, in German words for the user (the
// program's texts are German; strerror speaks the C locale's English).
QString SystemErrorText(int Errno);
