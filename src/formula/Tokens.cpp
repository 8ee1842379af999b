/*
 * Empties a token list back to front, destroying each token.
 */
#include "Tokens.h"

void clearTokens(TokenList& tokens) noexcept {
    while (!tokens.empty())
        tokens.pop_back();
}
