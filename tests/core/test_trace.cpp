#include "Trace.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

namespace {

QStringList* logged = nullptr;
void collect(QtMsgType, const QMessageLogContext& C, const QString& M) {
    if (logged && C.category && QByteArray(C.category) == "telorix.formula")
        *logged << M;
}

// The formula trace can be switched on through Qt's logging rules as well as
// through TELORIX_TRACE; off, nothing is built or written.
TEST(Trace, FollowsTheFormulaCategory) {
    setTraceEnabled(false);
    QStringList lines;
    logged = &lines;
    const QtMessageHandler before = qInstallMessageHandler(collect);
    trace("nicht da");
    EXPECT_FALSE(traceEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("telorix.formula.debug=true"));
    EXPECT_TRUE(traceEnabled());
    trace("Lexer: #5+1");
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(traceEnabled());
    qInstallMessageHandler(before);
    logged = nullptr;
    EXPECT_EQ(lines, QStringList{QStringLiteral("Lexer: #5+1")});
}

} // namespace
