/*
 * Keeps the language of the run in one atomic and works out which language that should be.
 * Choosing and storing are separate steps: chooseUiLanguage only returns a language, and
 * uiLanguage and shownDecimalSeparator follow it once setUiLanguage has stored it. Installing a
 * translation takes its language as an argument and leaves the stored choice alone. The installed
 * translator is not kept in a variable but found again by its object name.
 */
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

#include <atomic>

namespace {
// Set once at start on the main thread; read from any thread afterwards.
std::atomic<UiLanguage> chosen{UiLanguage::German};
} // namespace

// Relaxed order is enough, as no other data is published together with this value.
UiLanguage uiLanguage() { return chosen.load(std::memory_order_relaxed); }
void setUiLanguage(UiLanguage language) { chosen.store(language, std::memory_order_relaxed); }

QString uiLanguageCode(UiLanguage language) {
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("de");
}

UiLanguage uiLanguageFromCode(const QString& code, bool& ok) {
    ok = true;
    if (code == QLatin1String("de"))
        return UiLanguage::German;
    if (code == QLatin1String("en"))
        return UiLanguage::English;
    ok = false;
    return UiLanguage::German;
}

UiLanguage uiLanguageFromSystem(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // Cuts region and script off either spelling: "de-AT" and "de_AT" both give "de", "EN-us"
        // gives "en".
        const QString lang = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        bool ok = false;
        const UiLanguage l = uiLanguageFromCode(lang, ok);
        if (ok)
            return l;
    }
    return UiLanguage::German;
}

UiLanguage chooseUiLanguage(const QStringList& systemLanguages, const QString& remembered,
                            const QString& commandLine) {
    // The first valid code wins: an empty command line with "en" remembered gives English,
    // whatever the system speaks.
    for (const QString& code : {commandLine, remembered}) {
        bool ok = false;
        const UiLanguage chosen = uiLanguageFromCode(code, ok);
        if (ok)
            return chosen;
    }
    return uiLanguageFromSystem(systemLanguages);
}

char shownDecimalSeparator() { return uiLanguage() == UiLanguage::English ? '.' : ','; }

bool installProgramTranslation(UiLanguage language) {
    if (language == UiLanguage::German)
        return true;
    // The application is the parent, which is where removeProgramTranslation looks for it.
    auto* t = new QTranslator(QCoreApplication::instance());
    t->setObjectName(QStringLiteral("telorixTranslation"));
    if (!t->load(QStringLiteral(":/i18n/telorix_%1.qm").arg(uiLanguageCode(language)))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    return true;
}

void removeProgramTranslation() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const auto mine = app->findChildren<QTranslator*>(QStringLiteral("telorixTranslation"),
                                                      Qt::FindDirectChildrenOnly);
    for (QTranslator* t : mine) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
