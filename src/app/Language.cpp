#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

QString languageKey() { return QStringLiteral("language"); }

} // namespace

bool installGermanQtTranslations() {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

UiLanguage chooseUiLanguage(const QStringList& systemLanguages, const QString& remembered,
                            const QString& commandLine) {
    for (const QString& code : {commandLine, remembered}) {
        bool ok = false;
        const UiLanguage chosen = uiLanguageFromCode(code, ok);
        if (ok)
            return chosen;
    }
    return uiLanguageFromSystem(systemLanguages);
}

QString rememberedUiLanguage() {
    return QSettings(QStringLiteral("Telorix"), QStringLiteral("Telorix"))
        .value(languageKey())
        .toString();
}

void rememberUiLanguage(UiLanguage language) {
    QSettings settings(QStringLiteral("Telorix"), QStringLiteral("Telorix"));
    settings.setValue(languageKey(), uiLanguageCode(language));
    settings.sync();
}

void startUiLanguage(UiLanguage language) {
    setUiLanguage(language);
    installProgramTranslation(language);
    if (language == UiLanguage::German)
        installGermanQtTranslations();
}
