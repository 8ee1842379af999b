#include "ProjectCheck.h"

#include "DependencyRecalc.h"
#include "ProjectReader.h"
#include "FilePaths.h"
#include "Element.h"
#include "PictureDisplay.h"
#include "PortManager.h"
#include "PortRecords.h"
#include "ProjectRecordTable.h"
#include "Settings.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "SheetTabBar.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The context of this file's translations.
class ProjectCheck {
    Q_DECLARE_TR_FUNCTIONS(ProjectCheck)
};

void print(std::FILE* F, const QString& line) {
    const QByteArray b = line.toUtf8();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), F);
    std::fputc('\n', F);
}

} // namespace

namespace {

// One line per instrument of every sheet ("sheet, record, name, formula,
// state"), and one per picture that cannot be read; 1 when a formula is
// broken.
int reportInstruments(const SheetSet& sheets, const SheetTabBar& tabs,
                      const ProjectRecords& records, std::FILE* out) {
    int result = 0;
    const std::vector<Sheet*>& list = sheets.list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString sheetName = tabs.getCaption(static_cast<int>(i));
        for (Element* e : list[i]->elementList) {
            // A part inside another instrument (the output of an in/out
            // channel) is reported under its instrument's name.
            Element* owner = e;
            if (e->isSubElement)
                if (auto* parent = qobject_cast<Element*>(e->parentWidget()))
                    owner = parent;
            const std::string message = compileElement(e);
            QString state;
            if (e->sourceEmpty)
                state = ProjectCheck::tr("leer");
            else if (e->compileOK)
                state = QStringLiteral("OK");
            else {
                state = QString::fromStdString(message);
                result = 1;
            }
            const FileRecord* record = records.kindRecord(*owner);
            const QString key = record ? QString::fromStdString(record->key) : QString();
            print(out, QStringList{sheetName, key, owner->denom, e->source, state}.join(
                           QLatin1Char('\t')));
            // Pictures that cannot be shown are named; the panel still runs.
            if (auto* picture = qobject_cast<PictureDisplay*>(e))
                for (const QString& file : picture->unreadablePictures())
                    print(out, QStringList{sheetName, key, owner->denom, file,
                                           ProjectCheck::tr("Bilddatei nicht lesbar")}
                                   .join(QLatin1Char('\t')));
        }
    }
    return result;
}

} // namespace

int checkProject(const QString& fileName, std::FILE* out, std::FILE* err) {
    // The same records as the program, with a sheet tab bar that is never
    // shown so that sheet names have somewhere to go.
    SheetSet sheets;
    SheetTabBar tabs;
    sheets.tabs = &tabs;
    QObject::connect(&tabs, &SheetTabBar::newRequested, [&sheets] { addSheet(sheets); });
    QObject::connect(&tabs, &SheetTabBar::change, [&sheets, &tabs] {
        const int i = tabs.activeIndex();
        if (i >= 0 && i < static_cast<int>(sheets.list().size()))
            sheets.setCurrent(sheets.list()[i]);
    });
    Sheet* const first = createFirstSheet(sheets);
    ProjectRecords records;
    Settings settings(sheets.sharedState());
    PortManager ports;
    const auto portRecords = buildProjectRecords(records, sheets, settings, ports);

    QString reason;
    bool loaded = FileLoad::isProjectFile(fileName, records, reason);
    if (loaded) {
        sheets.state().folder = extractFolder(fileName);
        loaded = FileLoad::loadProject(fileName, records, first->canvas(), reason);
    }
    int result = 0;
    if (!loaded) {
        print(err,
              ProjectCheck::tr("Fehler beim Öffnen der Datei.\n\n%1: %2").arg(fileName, reason));
        result = 2;
    } else {
        result = reportInstruments(sheets, tabs, records, out);
    }
    sheets.deleteAll();
    ports.removeAll();
    sheets.tabs = nullptr;
    return result;
}
