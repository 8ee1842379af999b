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
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

void Usage() {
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
struct TOptions {
    QString Project;
    QString Check;
    bool WantCheck = false;
    bool WantConnect = false;
    int Exit = -1;
};

TOptions ParseOptions(int argc, char* argv[]) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            Usage();
            o.Exit = 0;
            return o;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("Telorix %s\n", TelorixVersion);
            o.Exit = 0;
            return o;
        }
        if (std::strcmp(a, "--connect") == 0) {
            o.WantConnect = true;
            continue;
        }
        if (std::strcmp(a, "--check") == 0) {
            o.WantCheck = true;
            if (i + 1 < argc)
                o.Check = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (a[0] == '-' && a[1] == '-') {
            std::fprintf(stderr, "Unbekannte Option: %s\n", a);
            Usage();
            o.Exit = 2;
            return o;
        }
        o.Project = QString::fromLocal8Bit(a);
    }
    return o;
}

int RunCheck(int argc, char* argv[], const QString& Check) {
    if (Check.isEmpty()) {
        std::fprintf(stderr, "--check braucht eine Projektdatei.\n");
        return 2;
    }
    // No window is shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return CheckProject(Check, stdout, stderr);
}

int RunWindow(int argc, char* argv[], const TOptions& O) {
    // From here a signal ends the program with 0, also while it starts.
    InstallEarlyQuit();
    PrepareToolkit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telorix"));
    QApplication::setApplicationVersion(QString::fromLatin1(TelorixVersion));
    // Lets the desktop match the windows to the installed telorix.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("telorix"));
    InstallGermanQtTranslations();

    TMainWindow form;
    form.InitProgram();
    // Also for windows without a parent (file and message boxes).
    QApplication::setWindowIcon(form.windowIcon());
    form.show();
    // SIGINT and SIGTERM end a run the way "Trennen" does, so that streaming
    // instruments close their files, and leave with status 0.
    InstallQuitSignals([&form] {
        form.RunCycle->Disconnect();
        QApplication::exit(0);
    });
    if (!O.Project.isEmpty())
        form.FileHandling->OpenFile(QFileInfo(O.Project).absoluteFilePath());
    if (O.WantConnect) {
        form.MainTabs->SelectTab(TPageSwitch::PageRun);
        // Nobody has seen the window yet: questions wait for "Verbinden".
        QTimer::singleShot(0, &form, [&form] { form.RunCycle->Connect(false); });
    }
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const TOptions options = ParseOptions(argc, argv);
    if (options.Exit >= 0)
        return options.Exit;
    if (options.WantCheck)
        return RunCheck(argc, argv, options.Check);
    return RunWindow(argc, argv, options);
}
