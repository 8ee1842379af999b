#include "ChartExport.h"

#include "Convert.h"

#include <QSaveFile>

QByteArray ChartCsv(const TChartHistory& History, const QStringList& Headings) {
    QByteArray out;
    const int curves = History.Curves();
    out.reserve(static_cast<qsizetype>(History.Size()) * (12 + 12 * curves) + 64);
    out += "sep=;\r\nZeit/s";
    for (int c = 0; c < curves; ++c) {
        out += ';';
        // A heading must not split the line into more columns.
        QString h = Headings.value(c);
        out += h.replace(QLatin1Char(';'), QLatin1Char(',')).toUtf8();
    }
    out += "\r\n";
    char buf[RealTextMax];
    for (std::size_t i = 0; i < History.Size(); ++i) {
        out.append(buf, static_cast<qsizetype>(RealToChars(History.T(i), buf)));
        for (int c = 0; c < curves; ++c) {
            out += ';';
            out.append(buf, static_cast<qsizetype>(RealToChars(History.V(c, i), buf)));
        }
        out += "\r\n";
    }
    return out;
}

bool SaveWhole(const QString& FileName, const QByteArray& Data, QString& Error) {
    QSaveFile f(FileName);
    // Never fall back to writing over the only copy in place.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        Error = f.errorString();
        return false;
    }
    if (f.write(Data) != Data.size()) {
        Error = f.errorString();
        f.cancelWriting();
        f.commit();
        return false;
    }
    if (!f.commit()) {
        Error = f.errorString();
        return false;
    }
    return true;
}
