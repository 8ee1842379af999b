#pragma once

#include <QMetaType>
#include <QString>

// What went wrong with a port, without words: the interface page and the
// message box turn it into German (src/app, portErrorWords).
enum class PortError {
    None,
    NotFound,            // no such device
    PermissionDenied,
    Busy,                // another program holds the line
    DeviceMissing,       // the device node exists, the device does not
    NotASerialLine,
    UnsupportedSettings, // a rate, format or address the line or socket cannot take
    AddressInUse,
    AddressNotLocal,
    CannotResolve,       // an address or port text that names nothing
    NetworkUnreachable,
    ConnectionRefused,
    TimedOut,            // the other side did not answer in time
    HostUnreachable,
    IoError,
    ConnectionLost,      // the device went away during a run
    ClosedByPeer,        // the other side ended the connection
    Other,               // see the system's code
};

// Which end of the port failed, for the words that name it.
enum class PortEnd {
    Device,   // a serial line: Host is the device name
    UdpLocal, // the socket's own address: Host and Port
    TcpLocal, // the address a TCP port listens on: Host and Port
    Peer,     // the other side: Host and Port
};

// When it happened: a failed connect is shown in the port's box; a failure
// of a running port is also told in a message box.
enum class PortStage { Connect, Receive };

struct PortFault {
    PortError error = PortError::None;
    int sysCode = 0; // errno, 0 when the system was not asked
    PortEnd end = PortEnd::Device;
    QString host;
    QString port;
    PortStage stage = PortStage::Connect;

    // The number users know for a device that has gone, from the program's
    // earlier days; EIO here as well.
    static constexpr int lostDeviceCode = 5;

    explicit operator bool() const { return error != PortError::None; }
    // The number the message shows.
    int shownCode() const {
        return error == PortError::ConnectionLost || error == PortError::ClosedByPeer ? lostDeviceCode
                                                                                      : sysCode;
    }
};
Q_DECLARE_METATYPE(PortFault)

// The kind of a system error number; Other for those without one.
PortError portErrorOf(int sysCode);
