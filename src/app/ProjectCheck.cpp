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

#include <QFileInfo>

namespace {

void Print(std::FILE* F, const QString& Line) {
    const QByteArray b = Line.toUtf8();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), F);
    std::fputc('\n', F);
}

} // namespace

namespace {

// One line per instrument of every sheet ("sheet, record, name, formula,
// state"), and one per picture that cannot be read; 1 when a formula is
// broken.
int ReportInstruments(const TSheetSet& Sheets, const TSheetTabBar& Tabs,
                      const TProjectRecords& Records, std::FILE* Out) {
    int result = 0;
    const std::vector<TSheet*>& list = Sheets.List();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString sheetName = Tabs.GetCaption(static_cast<int>(i));
        for (TElement* e : list[i]->ElementList) {
            // A part inside another instrument (the output of an in/out
            // channel) is reported under its instrument's name.
            TElement* owner = e;
            if (e->IsSubElement)
                if (auto* parent = qobject_cast<TElement*>(e->parentWidget()))
                    owner = parent;
            const std::string message = CompileElement(e);
            QString state;
            if (e->SourceEmpty)
                state = QStringLiteral("leer");
            else if (e->CompileOK)
                state = QStringLiteral("OK");
            else {
                state = QString::fromStdString(message);
                result = 1;
            }
            const TFileRecord* record = Records.KindRecord(*owner);
            const QString key = record ? QString::fromStdString(record->Key) : QString();
            Print(Out, QStringList{sheetName, key, owner->Denom, e->Source, state}.join(
                           QLatin1Char('\t')));
            // Pictures that cannot be shown are named; the panel still runs.
            if (auto* picture = qobject_cast<TPictureDisplay*>(e))
                for (const QString& file : picture->UnreadablePictures())
                    Print(Out, QStringList{sheetName, key, owner->Denom, file,
                                           QStringLiteral("Bilddatei nicht lesbar")}
                                   .join(QLatin1Char('\t')));
        }
    }
    return result;
}

} // namespace

int CheckProject(const QString& FileName, std::FILE* Out, std::FILE* Err) {
    // The same records as the program, with a sheet tab bar that is never
    // shown so that sheet names have somewhere to go.
    TSheetSet sheets;
    TSheetTabBar tabs;
    sheets.Tabs = &tabs;
    QObject::connect(&tabs, &TSheetTabBar::New, [&sheets] { AddSheet(sheets); });
    QObject::connect(&tabs, &TSheetTabBar::Change, [&sheets, &tabs] {
        const int i = tabs.ActiveIndex();
        if (i >= 0 && i < static_cast<int>(sheets.List().size()))
            sheets.SetCurrent(sheets.List()[i]);
    });
    TSheet* const first = CreateFirstSheet(sheets);
    TProjectRecords records;
    TSettings settings;
    TPortManager ports;
    const auto portRecords = BuildProjectRecords(records, sheets, settings, ports);

    QString reason;
    bool loaded = TFileLoad::IsProjectFile(FileName, records, reason);
    if (loaded) {
        SetProjectFolder(ExtractFolder(FileName));
        loaded = TFileLoad::LoadProject(FileName, records, first->Canvas(), reason);
    }
    int result = 0;
    if (!loaded) {
        Print(Err, QStringLiteral("Fehler beim Öffnen der Datei.\n\n%1: %2").arg(FileName, reason));
        result = 2;
    } else {
        result = ReportInstruments(sheets, tabs, records, Out);
    }
    sheets.DeleteAll();
    ports.RemoveAll();
    sheets.Tabs = nullptr;
    return result;
}
