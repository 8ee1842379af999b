/*
 * Sorts a system error number into the kind of fault the user is told about, without state; 0
 * gives None, which a PortFault tests as no error.
 */
#include "PortFault.h"

#include <cerrno>

PortError portErrorOf(int sysCode) {
    switch (sysCode) {
    case 0: return PortError::None;
    case ENOENT: return PortError::NotFound;
    case EACCES:
    case EPERM: return PortError::PermissionDenied;
    case EBUSY: return PortError::Busy;
    case ENODEV:
    case ENXIO: return PortError::DeviceMissing;
    case ENOTTY: return PortError::NotASerialLine;
    case EINVAL: return PortError::UnsupportedSettings;
    case EADDRINUSE: return PortError::AddressInUse;
    case EADDRNOTAVAIL: return PortError::AddressNotLocal;
    case ENETUNREACH: return PortError::NetworkUnreachable;
    case ECONNREFUSED: return PortError::ConnectionRefused;
    case ETIMEDOUT: return PortError::TimedOut;
    case EHOSTUNREACH: return PortError::HostUnreachable;
    case EIO: return PortError::IoError;
    // Kinds such as ConnectionLost or TlsFailed never come from here; whoever builds the fault has
    // to name them.
    default: return PortError::Other;
    }
}
