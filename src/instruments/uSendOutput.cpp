/*
 * Checks an element's output, sends its command and shows the result as an animation on it.
 */
#include "uSendOutput.h"

#include "uSendAnim.h"

TSendResult OutputReady(const TPXElement& E) {
    // Tested first: without a connection even an element with a bad channel gives SendNotSent.
    if (!Terminal().Connected.load(std::memory_order_acquire))
        return SendNotSent;
    if (!E.CompileOK || E.OutChannel < 0 || E.OutChannel >= ChannelCount)
        return SendInvalid;
    return SendSent;
}

TSendResult SendCommand(const TPXElement& E, std::string_view Command) {
    bool sent = false;
    Terminal().Send(E.OutChannel, Command, sent);
    return sent ? SendSent : SendNotSent;
}

void ShowSendResult(TPXElement& E, TSendResult Result) {
    TAnim::Create(&E, E.width(), 6, Result);
}
