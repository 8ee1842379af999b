#pragma once

#include "SerialFramer.h"
#include "SimLink.h"

#include <string>

// One TCP connection to the panel: a byte stream framed like a serial
// line, so commands may come split or joined across reads.
class SimTcpStream {
public:
    SimTcpStream() = default;
    ~SimTcpStream() { close(); }
    SimTcpStream(const SimTcpStream&) = delete;
    SimTcpStream& operator=(const SimTcpStream&) = delete;

    // Takes a connected, non-blocking socket.
    void adopt(int fd);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // A command either goes out whole or not at all: one the socket took
    // only in part is finished before the next one.
    bool send(std::string_view command);
    // Reads everything there is; false when the panel closed the
    // connection or it broke (then it is closed here too).
    bool receive(const SimLink::OnCommand& onCommand);

private:
    bool flushPending();

    int fd_ = -1;
    SerialFramer framer_;
    std::string pending_;
};
