#pragma once

#include "Convert.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QString>

#include <string>

// The simulator speaks like the panel: German, or English from the
// program's translation (main installs it). Its texts are UTF-8 strings;
// each file has a translation context of its own (Q_DECLARE_TR_FUNCTIONS).

inline QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Numbers as the user reads them: shownNumber (Convert.h).
