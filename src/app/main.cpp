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
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void usage() {
    std::printf("Aufruf: telorix [--connect] [PROJEKT.tlrx]\n"
                "        telorix --check PROJEKT.tlrx\n"
                "        telorix --help | --version\n\n"
                "  PROJEKT.tlrx        öffnet das Projekt beim Start\n"
                "  --connect           verbindet gleich nach dem Start (Seite \"Ausführen\")\n"
                "  --check PROJEKT     lädt das Projekt ohne Fenster und prüft die Formeln\n"
                "                      jedes Instruments (0: alles gut, 1: Fehler, 2: Datei\n"
                "                      nicht lesbar)\n"
                "  --help              diese Hilfe\n"
                "  --version           Versionsnummer\n");
}

// What the command line asks for. Exit >= 0: leave at once with it.
struct Options {
    QString project;
    QString check;
    bool wantCheck = false;
    bool wantConnect = false;
    int exit = -1;
};

Options parseOptions(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            usage();
            o.exit = 0;
            return o;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("Telorix %s\n", telorixVersion);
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
        if (a[0] == '-' && a[1] == '-') {
            std::fprintf(stderr, "Unbekannte Option: %s\n", a);
            usage();
            o.exit = 2;
            return o;
        }
        o.project = QString::fromLocal8Bit(a);
    }
    return o;
}

int runCheck(int argc, char* argv[], const QString& check) {
    if (check.isEmpty()) {
        std::fprintf(stderr, "--check braucht eine Projektdatei.\n");
        return 2;
    }
    // No window is shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return checkProject(check, stdout, stderr);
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
    installGermanQtTranslations();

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
        return options.exit;
    const auto runtimeFolder = privateRuntimeFolder();
    if (options.wantCheck)
        return runCheck(argc, argv, options.check);
    return runWindow(argc, argv, options);
}
