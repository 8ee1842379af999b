#pragma once

#include "UiLanguage.h"

#include <QString>
#include <QStringList>

// Qt's own German texts for the standard dialogs and buttons (file, colour
// and font dialogs, "Abbrechen", ...), so they speak like the rest of the
// program. False when the translations are not installed.
bool installGermanQtTranslations();

// The choice made in the menu, kept in the user's settings for the next
// start (never in a project); empty when none was made. Remembering says
// false when the settings could not be written.
QString rememberedUiLanguage();
bool rememberUiLanguage(UiLanguage language);
// Where the user's settings are kept, for a message.
QString userSettingsFile();

// From now on this run speaks Language: the program's texts and, in German,
// Qt's own. Needs the application object; before the first window or text.
void startUiLanguage(UiLanguage language);
