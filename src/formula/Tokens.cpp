#include "Tokens.h"

void ClearTokens(TTokenList& Tokens) noexcept {
    while (!Tokens.empty())
        Tokens.pop_back();
}
