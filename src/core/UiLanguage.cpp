#include "UiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <atomic>

namespace {
// Set once at start on the main thread; read from any thread afterwards.
std::atomic<UiLanguage> chosen{UiLanguage::German};
} // namespace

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
        const QString lang = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        bool ok = false;
        const UiLanguage l = uiLanguageFromCode(lang, ok);
        if (ok)
            return l;
    }
    return UiLanguage::German;
}

char shownDecimalSeparator() { return uiLanguage() == UiLanguage::English ? '.' : ','; }

// Every translation file of the language in the resources (":/i18n/telorix_en*.qm").
bool installProgramTranslation(UiLanguage language) {
    if (language == UiLanguage::German)
        return true;
    const QString code = uiLanguageCode(language);
    const QDir dir(QStringLiteral(":/i18n"));
    const QStringList files =
        dir.entryList({QStringLiteral("telorix_%1*.qm").arg(code)}, QDir::Files, QDir::Name);
    bool any = false;
    for (const QString& f : files) {
        auto* t = new QTranslator(QCoreApplication::instance());
        t->setObjectName(QStringLiteral("telorixTranslation"));
        if (!t->load(dir.filePath(f))) {
            delete t;
            continue;
        }
        QCoreApplication::installTranslator(t);
        any = true;
    }
    return any;
}

void removeProgramTranslation() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const auto mine = app->findChildren<QTranslator*>(QStringLiteral("telorixTranslation"), Qt::FindDirectChildrenOnly);
    for (QTranslator* t : mine) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
