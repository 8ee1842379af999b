#pragma once

#include "Convert.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <string>

// The simulator speaks like the panel: German, or English from the
// program's translation (main installs it). Its texts are UTF-8 strings;
// each file has a translation context of its own (Q_DECLARE_TR_FUNCTIONS).

inline QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A number as the user reads it: "0,5" in German, "0.5" in English.
inline std::string shownNumber(double value) {
    std::string text = realToText(value);
    std::replace(text.begin(), text.end(), decimalSeparator, shownDecimalSeparator());
    return text;
}
