// Renders the main window on each of its five pages to PNG files, for
// reviewing the look without a display:
//   render_pages OUTDIR [PROJECT.tlrx [COMMANDS]]
// The project is opened through the file commands and the commands are fed
// through "Empfang simulieren", as a user would; nothing is shown by hand.
#include "uFileHandling.h"
#include "uLanguage.h"
#include "uMain.h"
#include "uRunCycle.h"
#include "uSheetSelect.h"
#include "uTabBar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString project = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString commands = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QDir().mkpath(out);
    InstallGermanQtTranslations();

    TMainForm form;
    form.InitProgram();
    form.show();
    if (!project.isEmpty() && !form.FileHandling->OpenFile(QFileInfo(project).absoluteFilePath()))
        return 2;
    if (!commands.isEmpty()) {
        form.MainTabs->SelectTab(TSheetSelect::PageRun);
        // One command per "Empfang simulieren", as the page takes them.
        for (const QString& c : commands.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            form.EditSimulateReceive->setText(c + QLatin1Char(';'));
            form.SimulateReceive();
        }
    }
    const char* names[] = {"ausfuehren", "bearbeiten", "konsole", "terminal", "schnittstelle"};
    for (int page = 0; page < 5; ++page) {
        form.MainTabs->SelectTab(page);
        QApplication::processEvents();
        const QString file = QDir(out).filePath(QStringLiteral("%1-%2.png").arg(page).arg(
            QString::fromLatin1(names[page])));
        if (!form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
