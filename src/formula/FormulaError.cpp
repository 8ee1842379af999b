#include "FormulaError.h"

namespace {

struct ErrorTexts {
    FormulaError error;
    std::string_view log;
    std::string_view user;
};

// Some log texts end in ", ": the trace writes the source after them.
constexpr ErrorTexts errorTexts[] = {
    {FormulaError::ChannelTooHigh, "Lexer: Highest allowed Channel number #999",
     "Kanalnummer zu hoch: höchstens #999"},
    {FormulaError::IncompleteChannel,
     "Lexer: Unclassifiable statement, Incomplete Source identifier, ",
     "Kanal unvollständig: nach \"#\" fehlt die Nummer, z. B. #5"},
    {FormulaError::StringNotEnded, "Lexer: Character string started but not ended, ",
     "Zeichenkette nicht beendet: das schließende Anführungszeichen fehlt"},
    {FormulaError::Unclassifiable, "Lexer: Unclassifiable statement, ",
     "Unbekanntes Zeichen oder Wort in der Formel"},
    {FormulaError::NumberOutOfRange, "Lexer: Number out of range",
     "Zahl außerhalb des Wertebereichs"},
    {FormulaError::Incomplete, "Parser: Statement incomplete",
     "Formel unvollständig: am Ende fehlt ein Wert"},
    {FormulaError::ExpectedOperator, "Unclassifiable statement, expected operator",
     "Rechenzeichen erwartet (+, -, *, / …)"},
    {FormulaError::WrongOperator, "Unclassifiable statement, missing or wrong operator",
     "Rechenzeichen fehlt oder passt hier nicht"},
    {FormulaError::ExpectedOperand, "Unclassifiable statement, expected operand",
     "Wert erwartet: eine Zahl, ein Kanal wie #5 oder eine Funktion"},
    {FormulaError::ClosingBracket, "Closing bracket expected",
     "Schließende Klammer \")\" fehlt"},
    {FormulaError::ExpectedBracket, "Parser: Expected '(' ",
     "Nach dem Funktionsnamen fehlt \"(\""},
    {FormulaError::ArgumentCount, "Parser: Wrong number of arguments!",
     "Falsche Anzahl von Argumenten für die Funktion"},
    {FormulaError::TooDeep, "Parser: Statement too deeply nested",
     "Formel zu tief verschachtelt"},
    {FormulaError::OneChannelExpected, "Exactly one channel expected",
     "Genau ein Kanal erwartet, z. B. #25"},
};

const ErrorTexts* find(FormulaError error) noexcept {
    for (const ErrorTexts& t : errorTexts)
        if (t.error == error)
            return &t;
    return nullptr;
}

} // namespace

std::string_view formulaErrorLogText(FormulaError error) noexcept {
    const ErrorTexts* t = find(error);
    return t ? t->log : std::string_view();
}

std::string_view formulaErrorText(FormulaError error) noexcept {
    const ErrorTexts* t = find(error);
    return t ? t->user : std::string_view();
}
