#pragma once

#include "Element.h"
#include "ChannelStore.h"

#include <string_view>


// How a command from a sending instrument went, as the send indicator
// shows it.
enum SendResult : int {
    SendSent = 1,     // a port took it (green)
    SendNotSent = 2,  // not connected, or no port took it (yellow)
    SendInvalid = 3,  // the output is not one channel reference (red)
};

// What stands in the way of sending from E: SendNotSent while no run is
// on, SendInvalid while its output did not compile, else SendSent.
SendResult outputReady(const Element& E);

// Hands Command to the port list for E's output channel.
SendResult sendCommand(const Element& E, std::string_view command);

// Starts the send indicator on E for Result.
void showSendResult(Element& E, SendResult result);

// The steps every sending instrument takes: check, build the command for
// the output channel (make(outChannel) gives a CommandText), send, show.
template <class F>
SendResult sendToOutput(Element& E, F&& make) {
    SendResult r = outputReady(E);
    if (r == SendSent)
        r = sendCommand(E, make(E.outChannel).view());
    showSendResult(E, r);
    return r;
}
