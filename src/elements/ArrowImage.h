#pragma once

#include <QIcon>

// The small right-pointing arrow on the buttons that open a dialog.
QIcon arrowIcon();
