#pragma once

#include "ChartHistory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The data file of a chart, for people to read: "sep=;", a heading line
// ("Zeit/s" in the interface language and one heading per curve), then one
// line per sample with the time in seconds and every curve's value, the
// shown decimal separator, CR LF.
QByteArray chartCsv(const ChartHistory& history, const QStringList& headings);

// Writes Data to fileName through a temporary file that replaces the old
// one only when complete. False and the reason when that failed.
bool saveWhole(const QString& fileName, const QByteArray& data, QString& error);
