#include "PortFault.h"

#include <cerrno>

TPortError PortErrorOf(int SysCode) {
    switch (SysCode) {
    case 0: return TPortError::None;
    case ENOENT: return TPortError::NotFound;
    case EACCES:
    case EPERM: return TPortError::PermissionDenied;
    case EBUSY: return TPortError::Busy;
    case ENODEV:
    case ENXIO: return TPortError::DeviceMissing;
    case ENOTTY: return TPortError::NotASerialLine;
    case EINVAL: return TPortError::UnsupportedSettings;
    case EADDRINUSE: return TPortError::AddressInUse;
    case EADDRNOTAVAIL: return TPortError::AddressNotLocal;
    case ENETUNREACH: return TPortError::NetworkUnreachable;
    case ECONNREFUSED: return TPortError::ConnectionRefused;
    case EIO: return TPortError::IoError;
    default: return TPortError::Other;
    }
}
