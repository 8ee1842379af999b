#pragma once

#include <string>
#include <string_view>

// Why a formula did not compile. Each error has two texts: the log's
// (English, as the trace has always written it) and the user's (German, or
// the translation's).
enum class FormulaError {
    None,
    ChannelTooHigh,
    IncompleteChannel,
    StringNotEnded,
    Unclassifiable,
    NumberOutOfRange,
    Incomplete,
    ExpectedOperator,
    WrongOperator,
    ExpectedOperand,
    ClosingBracket,
    ExpectedBracket,
    ArgumentCount,
    TooDeep,
    OneChannelExpected,
};

// The trace's text; empty for None.
std::string_view formulaErrorLogText(FormulaError error) noexcept;
// What the user reads (editor row, tooltip, --check); empty for None.
std::string formulaErrorText(FormulaError error);
