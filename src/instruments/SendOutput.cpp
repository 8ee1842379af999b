/*
 * Checks whether an instrument can send, hands over its command and starts the indicator. The
 * connection is tested first, so without one even an uncompiled output gives SendNotSent.
 */
#include "SendOutput.h"

#include "SendAnimation.h"

SendResult outputReady(const Element& E) {
    if (!channelStore().connected.load(std::memory_order_acquire))
        return SendNotSent;
    if (!E.compileOK || E.outChannel < 0 || E.outChannel >= channelCount)
        return SendInvalid;
    return SendSent;
}

SendResult sendCommand(const Element& E, std::string_view command) {
    bool sent = false;
    channelStore().send(E.outChannel, command, sent);
    return sent ? SendSent : SendNotSent;
}

void showSendResult(Element& E, SendResult result) {
    SendAnimation::create(&E, E.width(), 6, result);
}
