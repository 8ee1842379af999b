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
    NotAuthorized,       // a broker refused the user name or password
    BrokerRefused,       // a broker refused for another reason (Detail: its words)
    TlsFailed,           // no encrypted connection (Detail: why)
    FileUnreadable,      // a file the settings name (Detail: its name)
    InvalidTopic,        // a topic or filter a broker cannot take (Detail: it)
    SubscribeRefused,    // a broker does not let us listen there (Detail: the filter)
    ClientIdTaken,       // another client logged in under our id (Detail: it)
    Other,               // see the system's code
};

// Which end of the port failed, for the words that name it.
enum class PortEnd {
    Device,   // a serial line: Host is the device name
    UdpLocal, // the socket's own address: Host and Port
    TcpLocal, // the address a TCP port listens on: Host and Port
    Peer,     // the other side: Host and Port
    Broker,   // a message broker: Host and Port
};

// When it happened: a failed connect is shown in the port's box; a failure
// of a running port is also told in a message box.
enum class PortStage { Connect, Receive };

struct PortFault {
    PortFault() = default;
    PortFault(PortError E, int Code, PortEnd End, QString Host = {}, QString Port = {},
              PortStage Stage = PortStage::Connect, QString Detail = {})
        : error(E), sysCode(Code), end(End), host(std::move(Host)), port(std::move(Port)), stage(Stage),
          detail(std::move(Detail)) {}

    PortError error = PortError::None;
    int sysCode = 0; // errno, 0 when the system was not asked
    PortEnd end = PortEnd::Device;
    QString host;
    QString port;
    PortStage stage = PortStage::Connect;
    // What the error's words need besides: a file name, a topic, the
    // broker's reason.
    QString detail;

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
