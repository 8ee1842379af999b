#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks to its user. German is the source of every
// text and the default; English comes from the translation built with the
// program. Chosen once at start, before the first window or message; files,
// the device protocol and file names do not change with it.
enum class UiLanguage { German, English };

// The one choice for this run (German until setUiLanguage).
UiLanguage uiLanguage();
void setUiLanguage(UiLanguage language);

// "de" or "en"; empty Ok false for anything else.
QString uiLanguageCode(UiLanguage language);
UiLanguage uiLanguageFromCode(const QString& code, bool& ok);

// The system's languages in order of preference (QLocale::uiLanguages()):
// the first one we speak; German when none of them is German or English.
UiLanguage uiLanguageFromSystem(const QStringList& uiLanguages);

// The language of a run: the system's (its UI languages, most wanted
// first), unless the user chose one in the menu (Remembered: "de" or "en",
// anything else is no choice), unless the command line names one
// (CommandLine, the same codes).
UiLanguage chooseUiLanguage(const QStringList& systemLanguages, const QString& remembered,
                            const QString& commandLine);

// The decimal separator of numbers shown on screen and written for people
// (recorders, exports): "," in German, "." in English. The device protocol
// and project files keep decimalSeparator (Convert.h).
char shownDecimalSeparator();

// Installs the program's translation for the language from the resources
// (none for German, the source). False when it could not be loaded.
bool installProgramTranslation(UiLanguage language);
// Takes back what installProgramTranslation installed (a test going back to
// German).
void removeProgramTranslation();
