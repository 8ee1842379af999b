/*
 * Keeps the chosen interface language in the user's settings and sets the language of a run,
 * adding Qt's own German texts when that language is German.
 */
#include "Language.h"

#include "UserSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString languageKey() { return QStringLiteral("language"); }


} // namespace

bool installGermanQtTranslations() {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application object is its parent and would otherwise keep the unused translator
        // until the program ends.
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

QString rememberedUiLanguage() {
    return userSettings().value(languageKey()).toString();
}

bool rememberUiLanguage(UiLanguage language) {
    QSettings settings = userSettings();
    settings.setValue(languageKey(), uiLanguageCode(language));
    // setValue may leave the value in memory only; sync writes it out, so the status read next
    // covers the write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString userSettingsFile() { return userSettings().fileName(); }

void startUiLanguage(UiLanguage language) {
    setUiLanguage(language);
    installProgramTranslation(language);
    if (language == UiLanguage::German)
        installGermanQtTranslations();
}
