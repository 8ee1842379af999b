#include "SendOutput.h"

#include "SendAnimation.h"

TSendResult OutputReady(const TElement& E) {
    if (!ChannelStore().Connected.load(std::memory_order_acquire))
        return SendNotSent;
    if (!E.CompileOK || E.OutChannel < 0 || E.OutChannel >= ChannelCount)
        return SendInvalid;
    return SendSent;
}

TSendResult SendCommand(const TElement& E, std::string_view Command) {
    bool sent = false;
    ChannelStore().Send(E.OutChannel, Command, sent);
    return sent ? SendSent : SendNotSent;
}

void ShowSendResult(TElement& E, TSendResult Result) {
    TSendAnimation::Create(&E, E.width(), 6, Result);
}
