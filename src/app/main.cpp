#include "ProjectCheck.h"
#include "FileHandling.h"
#include "Language.h"
#include "MainWindow.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "QuitSignals.h"
#include "PageTabBar.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The context of this file's translations.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

void print(std::FILE* f, const QString& text) { std::fputs(text.toUtf8().constData(), f); }

// The German text is the one the program always printed; --lang is for
// those who want English, and is listed in the English text.
void usage() {
    print(stdout,
          CommandLine::tr(
              "Aufruf: telorix [--connect] [PROJEKT.tlrx]\n"
              "        telorix --check PROJEKT.tlrx\n"
              "        telorix --help | --version\n\n"
              "  PROJEKT.tlrx        öffnet das Projekt beim Start\n"
              "  --connect           verbindet gleich nach dem Start (Seite \"Ausführen\")\n"
              "  --check PROJEKT     lädt das Projekt ohne Fenster und prüft die Formeln\n"
              "                      jedes Instruments (0: alles gut, 1: Fehler, 2: Datei\n"
              "                      nicht lesbar)\n"
              "  --help              diese Hilfe\n"
              "  --version           Versionsnummer\n"));
}

// What the command line asks for. Exit >= 0: leave at once with it, after
// the text of Early.
struct Options {
    enum class Early { None, Help, Version, UnknownOption, NoLanguage, BadLanguage };
    QString project;
    QString check;
    QString lang; // "de" or "en"; empty: not given
    bool wantCheck = false;
    bool wantConnect = false;
    Early early = Early::None;
    QString bad; // the unknown option or language
    int exit = -1;
};

// "--lang X" or "--lang=X" anywhere on the line, so that every text, --help
// too, is in that language; True: X is one we speak.
bool takeLanguage(int argc, char* argv[], Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        QString code;
        if (std::strcmp(a, "--lang") == 0) {
            if (i + 1 >= argc) {
                o.early = Options::Early::NoLanguage;
                return false;
            }
            code = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(a, "--lang=", 7) == 0) {
            code = QString::fromLocal8Bit(a + 7);
        } else {
            continue;
        }
        bool ok = false;
        uiLanguageFromCode(code, ok);
        if (!ok) {
            o.early = Options::Early::BadLanguage;
            o.bad = code;
            return false;
        }
        o.lang = code;
    }
    return true;
}

Options parseOptions(int argc, char* argv[]) {
    Options o;
    if (!takeLanguage(argc, argv, o)) {
        o.exit = 2;
        return o;
    }
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            o.early = Options::Early::Help;
            o.exit = 0;
            return o;
        }
        if (std::strcmp(a, "--version") == 0) {
            o.early = Options::Early::Version;
            o.exit = 0;
            return o;
        }
        if (std::strcmp(a, "--connect") == 0) {
            o.wantConnect = true;
            continue;
        }
        if (std::strcmp(a, "--check") == 0) {
            o.wantCheck = true;
            if (i + 1 < argc)
                o.check = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (std::strcmp(a, "--lang") == 0) {
            ++i; // taken already
            continue;
        }
        if (std::strncmp(a, "--lang=", 7) == 0)
            continue;
        if (a[0] == '-' && a[1] == '-') {
            o.early = Options::Early::UnknownOption;
            o.bad = QString::fromLocal8Bit(a);
            o.exit = 2;
            return o;
        }
        o.project = QString::fromLocal8Bit(a);
    }
    return o;
}

// The command line's language, else the one chosen in the menu, else the
// system's. Needs the application object (the settings).
UiLanguage languageOf(const Options& o) {
    return chooseUiLanguage(QLocale::system().uiLanguages(), rememberedUiLanguage(), o.lang);
}

// --help, --version and what is wrong with the command line, in the
// language the run would have had.
int leaveEarly(int argc, char* argv[], const Options& o) {
    if (o.early == Options::Early::Version) {
        std::printf("Telorix %s\n", telorixVersion);
        return o.exit;
    }
    QCoreApplication app(argc, argv);
    startUiLanguage(languageOf(o));
    switch (o.early) {
    case Options::Early::UnknownOption:
        print(stderr, CommandLine::tr("Unbekannte Option: %1\n").arg(o.bad));
        break;
    case Options::Early::NoLanguage:
        print(stderr, CommandLine::tr("--lang braucht eine Sprache: de oder en.\n"));
        break;
    case Options::Early::BadLanguage:
        print(stderr, CommandLine::tr("Unbekannte Sprache: %1 (de oder en)\n").arg(o.bad));
        break;
    default:
        break;
    }
    usage();
    return o.exit;
}

int runCheck(int argc, char* argv[], const Options& o) {
    // No window is shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startUiLanguage(languageOf(o));
    if (o.check.isEmpty()) {
        print(stderr, CommandLine::tr("--check braucht eine Projektdatei.\n"));
        return 2;
    }
    return checkProject(o.check, stdout, stderr);
}

int runWindow(int argc, char* argv[], const Options& O) {
    // From here a signal ends the program with 0, also while it starts.
    installEarlyQuit();
    prepareToolkit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telorix"));
    QApplication::setApplicationVersion(QString::fromLatin1(telorixVersion));
    // Lets the desktop match the windows to the installed telorix.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("telorix"));
    // Before the first window: its texts are taken when it is built.
    startUiLanguage(languageOf(O));

    MainWindow form;
    form.initProgram();
    // Also for windows without a parent (file and message boxes).
    QApplication::setWindowIcon(form.windowIcon());
    form.restoreWindowState();
    form.show();
    // SIGINT and SIGTERM end a run the way "Trennen" does, so that streaming
    // instruments close their files, and leave with status 0.
    installQuitSignals([&form] {
        form.runCycle->disconnectDevice();
        QApplication::exit(0);
    });
    if (!O.project.isEmpty())
        form.fileHandling->openFile(QFileInfo(O.project).absoluteFilePath());
    if (O.wantConnect) {
        form.mainTabs->selectTab(PageSwitch::PageRun);
        // Nobody has seen the window yet: questions wait for "Verbinden".
        QTimer::singleShot(0, &form, [&form] { form.runCycle->connectDevice(false); });
    }
    return app.exec();
}

// Qt wants a runtime folder only the user can enter; a root shell often has
// none, and Qt then warns and shares /tmp/runtime-root. One of our own
// (made 0700 by mkdtemp), removed when the program ends.
std::unique_ptr<QTemporaryDir> privateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/telorix-runtime-XXXXXX"));
    if (dir->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    return dir;
}

} // namespace

int main(int argc, char* argv[]) {
    const Options options = parseOptions(argc, argv);
    if (options.exit >= 0)
        return leaveEarly(argc, argv, options);
    const auto runtimeFolder = privateRuntimeFolder();
    if (options.wantCheck)
        return runCheck(argc, argv, options);
    return runWindow(argc, argv, options);
}
