// Renders the main window on each of its five pages to PNG files, for
// reviewing the look without a display:
//   render_pages [--live SECONDS] OUTDIR [PROJECT.tlrx [COMMANDS]]
// The project is opened through the file commands and the commands are fed
// through "Empfang simulieren", as a user would; nothing is shown by hand.
// With --live the project connects through the run cycle, runs for SECONDS
// with whatever device is on its ports, and every sheet is rendered too.
#include "FileHandling.h"
#include "Language.h"
#include "MainWindow.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    double live = 0.0;
    if (args.size() >= 2 && args[0] == QStringLiteral("--live")) {
        live = args[1].toDouble();
        args = args.mid(2);
    }
    const QString out = args.value(0, QStringLiteral("."));
    const QString project = args.value(1);
    const QString commands = args.value(2);
    QDir().mkpath(out);
    // In the language the program would speak here (LANG=en_US.UTF-8: English).
    startUiLanguage(chooseUiLanguage(QLocale::system().uiLanguages(), rememberedUiLanguage(), {}));

    MainWindow form;
    form.initProgram();
    form.show();
    if (!project.isEmpty() && !form.fileHandling->openFile(QFileInfo(project).absoluteFilePath()))
        return 2;
    if (!commands.isEmpty()) {
        form.mainTabs->selectTab(PageSwitch::PageRun);
        // One command per "Empfang simulieren", as the page takes them.
        for (const QString& c : commands.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            form.editSimulateReceive->setText(c + QLatin1Char(';'));
            form.simulateReceive();
        }
    }
    if (live > 0) {
        form.mainTabs->selectTab(PageSwitch::PageRun);
        form.runCycle->connectDevice();
        if (!form.runCycle->connected()) {
            std::fprintf(stderr, "not connected\n");
            return 3;
        }
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(live * 1000), &wait, &QEventLoop::quit);
        wait.exec();
        for (int i = 0; i < form.sheets.tabs->tabCount(); ++i) {
            form.sheets.tabs->selectTab(i);
            QApplication::processEvents();
            const QString file = QDir(out).filePath(QStringLiteral("blatt-%1.png").arg(i + 1));
            if (!form.grab().save(file))
                return 1;
            std::printf("%s (%s)\n", qPrintable(file), qPrintable(form.sheets.tabs->getCaption(i)));
        }
        form.sheets.tabs->selectTab(0);
    }
    const char* names[] = {"ausfuehren", "bearbeiten", "konsole", "terminal", "schnittstelle"};
    for (int page = 0; page < 5; ++page) {
        form.mainTabs->selectTab(page);
        QApplication::processEvents();
        const QString file = QDir(out).filePath(QStringLiteral("%1-%2.png").arg(page).arg(
            QString::fromLatin1(names[page])));
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    form.runCycle->disconnectDevice();
    return 0;
}
