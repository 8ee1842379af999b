// Renders the main window on each of its five pages to PNG files, for
// reviewing the look without a display: render_pages OUTDIR
#include "uMain.h"
#include "uPXNumericDisp.h"
#include "uSheetSelect.h"
#include "uTabBar.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    TMainForm form;
    form.InitProgram();
    form.show();
    // A few instruments so the sheet is not empty.
    for (int i = 0; i < 3; ++i) {
        auto* d = static_cast<TPXNumericDisp*>(TPXNumericDisp::ElemCreate());
        d->SetDenom(QStringLiteral("Kanal %1").arg(i + 1));
        d->SetShowName(true);
        d->SetSource(QStringLiteral("#%1").arg(i + 1));
        d->SetPosX(20 + i * 220);
        d->SetPosY(20);
        d->SetValue(12.5 * (i + 1));
        d->UpdateDisplay();
        d->show();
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
