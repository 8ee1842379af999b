#pragma once

#include "UiLanguage.h"

#include <QString>
#include <QStringList>

// Qt's own German texts for the standard dialogs and buttons (file, colour
// and font dialogs, "Abbrechen", ...), so they speak like the rest of the
// program. False when the translations are not installed.
bool installGermanQtTranslations();

// The language of a run: the system's (its UI languages, most wanted
// first), unless the user chose one in the menu (Remembered: "de" or "en",
// anything else is no choice), unless the command line names one
// (CommandLine, the same codes).
UiLanguage chooseUiLanguage(const QStringList& systemLanguages, const QString& remembered,
                            const QString& commandLine);

// The choice made in the menu, kept in the user's settings for the next
// start (never in a project); empty when none was made.
QString rememberedUiLanguage();
void rememberUiLanguage(UiLanguage language);

// From now on this run speaks Language: the program's texts and, in German,
// Qt's own. Needs the application object; before the first window or text.
void startUiLanguage(UiLanguage language);
