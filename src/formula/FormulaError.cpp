/*
 * Maps an error code to its two texts through one table and one lookup. The log text is handed out
 * as it stands, while the user's text is translated at the moment it is asked for.
 */
#include "FormulaError.h"

#include <QCoreApplication>

namespace {

// One row per error. The user text is stored untranslated, since QT_TRANSLATE_NOOP only marks a
// literal for the translation tools and yields it unchanged. Its context "FormulaError" has to
// match the one passed to translate() below, or no translation is found.
struct ErrorTexts {
    FormulaError error;
    std::string_view log;
    const char* user; // the German source of the translation
};

// Some log texts end in ", ": the trace writes the source after them.
constexpr ErrorTexts errorTexts[] = {
    {FormulaError::ChannelTooHigh, "Lexer: Highest allowed Channel number #999",
     QT_TRANSLATE_NOOP("FormulaError", "Kanalnummer zu hoch: höchstens #999")},
    {FormulaError::IncompleteChannel,
     "Lexer: Unclassifiable statement, Incomplete Source identifier, ",
     QT_TRANSLATE_NOOP("FormulaError",
                       "Kanal unvollständig: nach \"#\" fehlt die Nummer, z. B. #5")},
    {FormulaError::StringNotEnded, "Lexer: Character string started but not ended, ",
     QT_TRANSLATE_NOOP("FormulaError",
                       "Zeichenkette nicht beendet: das schließende Anführungszeichen fehlt")},
    {FormulaError::Unclassifiable, "Lexer: Unclassifiable statement, ",
     QT_TRANSLATE_NOOP("FormulaError", "Unbekanntes Zeichen oder Wort in der Formel")},
    {FormulaError::NumberOutOfRange, "Lexer: Number out of range",
     QT_TRANSLATE_NOOP("FormulaError", "Zahl außerhalb des Wertebereichs")},
    {FormulaError::Incomplete, "Parser: Statement incomplete",
     QT_TRANSLATE_NOOP("FormulaError", "Formel unvollständig: am Ende fehlt ein Wert")},
    {FormulaError::ExpectedOperator, "Unclassifiable statement, expected operator",
     QT_TRANSLATE_NOOP("FormulaError", "Rechenzeichen erwartet (+, -, *, / …)")},
    {FormulaError::WrongOperator, "Unclassifiable statement, missing or wrong operator",
     QT_TRANSLATE_NOOP("FormulaError", "Rechenzeichen fehlt oder passt hier nicht")},
    {FormulaError::ExpectedOperand, "Unclassifiable statement, expected operand",
     QT_TRANSLATE_NOOP("FormulaError",
                       "Wert erwartet: eine Zahl, ein Kanal wie #5 oder eine Funktion")},
    {FormulaError::ClosingBracket, "Closing bracket expected",
     QT_TRANSLATE_NOOP("FormulaError", "Schließende Klammer \")\" fehlt")},
    {FormulaError::ExpectedBracket, "Parser: Expected '(' ",
     QT_TRANSLATE_NOOP("FormulaError", "Nach dem Funktionsnamen fehlt \"(\"")},
    {FormulaError::ArgumentCount, "Parser: Wrong number of arguments!",
     QT_TRANSLATE_NOOP("FormulaError", "Falsche Anzahl von Argumenten für die Funktion")},
    {FormulaError::TooDeep, "Parser: Statement too deeply nested",
     QT_TRANSLATE_NOOP("FormulaError", "Formel zu tief verschachtelt")},
    {FormulaError::OneChannelExpected, "Exactly one channel expected",
     QT_TRANSLATE_NOOP("FormulaError", "Genau ein Kanal erwartet, z. B. #25")},
};

// None has no row, so it ends in nullptr and both callers turn that into an empty text. A new
// error code without a row would do the same and fail without any message.
const ErrorTexts* find(FormulaError error) noexcept {
    for (const ErrorTexts& t : errorTexts)
        if (t.error == error)
            return &t;
    return nullptr;
}

} // namespace

// The view points into a string literal of the table, so it stays valid for the whole run and
// nothing is allocated.
std::string_view formulaErrorLogText(FormulaError error) noexcept {
    const ErrorTexts* t = find(error);
    return t ? t->log : std::string_view();
}

// Looks the translation up on every call, so a translator installed later takes effect with the
// next call. Without one, translate() returns the German source text. The result is UTF-8.
std::string formulaErrorText(FormulaError error) {
    const ErrorTexts* t = find(error);
    return t ? QCoreApplication::translate("FormulaError", t->user).toStdString() : std::string();
}
