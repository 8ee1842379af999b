#pragma once

#include "Element.h"
#include "ChannelStore.h"

#include <string_view>


// How a command from a sending instrument went, as the send indicator
// shows it.
enum TSendResult : int {
    SendSent = 1,     // a port took it (green)
    SendNotSent = 2,  // not connected, or no port took it (yellow)
    SendInvalid = 3,  // the output is not one channel reference (red)
};

// What stands in the way of sending from E: SendNotSent while no run is
// on, SendInvalid while its output did not compile, else SendSent.
TSendResult OutputReady(const TElement& E);

// Hands Command to the port list for E's output channel.
TSendResult SendCommand(const TElement& E, std::string_view Command);

// Starts the send indicator on E for Result.
void ShowSendResult(TElement& E, TSendResult Result);

// The steps every sending instrument takes: check, build the command for
// the output channel (Make(OutChannel) gives a TCommandText), send, show.
template <class F>
TSendResult SendToOutput(TElement& E, F&& Make) {
    TSendResult r = OutputReady(E);
    if (r == SendSent)
        r = SendCommand(E, Make(E.OutChannel).View());
    ShowSendResult(E, r);
    return r;
}
