/*
 * Builds the text of a chart's data file in memory, and separately puts bytes on disk so that a
 * failure leaves the old file as it was. The two functions share no state.
 */
#include "ChartExport.h"

#include "Convert.h"

#include <QCoreApplication>
#include <QSaveFile>

QByteArray chartCsv(const ChartHistory& history, const QStringList& headings) {
    QByteArray out;
    const int curves = history.curves();
    // Estimates 12 bytes per number, so four curves reserve 60 per sample; a longer text still
    // fits, since the array grows.
    out.reserve(static_cast<qsizetype>(history.size()) * (12 + 12 * curves) + 64);
    out += "sep=;\r\n";
    out += QCoreApplication::translate("ChartExport", "Zeit/s").toUtf8();
    for (int c = 0; c < curves; ++c) {
        // A curve without a heading gets an empty one, which keeps the column count equal to the
        // data lines.
        out += ';';
        // A heading must not split the line into more columns.
        QString h = headings.value(c);
        out += h.replace(QLatin1Char(';'), QLatin1Char(',')).toUtf8();
    }
    out += "\r\n";
    char buf[realTextMax];
    for (std::size_t i = 0; i < history.size(); ++i) {
        out.append(buf, static_cast<qsizetype>(shownNumberChars(history.T(i), buf)));
        for (int c = 0; c < curves; ++c) {
            out += ';';
            out.append(buf, static_cast<qsizetype>(shownNumberChars(history.V(c, i), buf)));
        }
        out += "\r\n";
    }
    return out;
}

bool saveWhole(const QString& fileName, const QByteArray& data, QString& error) {
    QSaveFile f(fileName);
    // Never fall back to writing over the only copy in place.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.write(data) != data.size()) {
        error = f.errorString();
        // The reason is read first; after cancelWriting, commit discards the temporary file
        // instead of replacing the old one.
        f.cancelWriting();
        f.commit();
        return false;
    }
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}
