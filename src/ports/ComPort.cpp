#include "Trace.h"
#include "ComPort.h"

#include "ComLine.h"
#include "SerialFramer.h"

#include <cstring>
#include <QSerialPortInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 10;
bool meansDeviceGone(int err) {
    return err == EIO || err == ENXIO || err == ENODEV || err == EBADF;
}

// The exclusive use ends with our use, also when another process still
// holds the device open.
void closeLine(int fd) {
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool speedOf(int rate, speed_t& S) {
    static const struct {
        int rate;
        speed_t speed;
    } table[] = {
        {50, B50},         {75, B75},         {110, B110},       {134, B134},
        {150, B150},       {200, B200},       {300, B300},       {600, B600},
        {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},
#ifdef B57600
        {57600, B57600},
#endif
#ifdef B115200
        {115200, B115200},
#endif
#ifdef B230400
        {230400, B230400},
#endif
#ifdef B460800
        {460800, B460800},
#endif
#ifdef B500000
        {500000, B500000},
#endif
#ifdef B576000
        {576000, B576000},
#endif
#ifdef B921600
        {921600, B921600},
#endif
#ifdef B1000000
        {1000000, B1000000},
#endif
#ifdef B1152000
        {1152000, B1152000},
#endif
#ifdef B1500000
        {1500000, B1500000},
#endif
#ifdef B2000000
        {2000000, B2000000},
#endif
#ifdef B2500000
        {2500000, B2500000},
#endif
#ifdef B3000000
        {3000000, B3000000},
#endif
#ifdef B3500000
        {3500000, B3500000},
#endif
#ifdef B4000000
        {4000000, B4000000},
#endif
    };
    for (const auto& e : table)
        if (e.rate == rate) {
            S = e.speed;
            return true;
        }
    return false;
}

} // namespace

int comLineSettings(int baudRate, int dataBits, char parity, int stopBits, termios& T) {
    speed_t speed{};
    if (!speedOf(baudRate, speed))
        return EINVAL;
    termios t = T;
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
    t.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
    t.c_cflag |= CLOCAL | CREAD;
    switch (dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: return EINVAL;
    }
    switch (parity) {
    case 'N': break;
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
#ifdef CMSPAR
    case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
#endif
    default: return EINVAL;
    }
    // POSIX has no 1.5 stop bits; UARTs give 1.5 for CSTOPB with 5 data bits.
    if (stopBits == 1 || stopBits == 2)
        t.c_cflag |= CSTOPB;
    else if (stopBits != 0)
        return EINVAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0)
        return EINVAL;
    T = t;
    return 0;
}


namespace {

// Opens and sets up the line: 0 and Fd, or the error number.
int openLine(const ComPortSettings& set, int& fd) {
    const QByteArray name = set.portName().toLocal8Bit();
    fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Nobody else may open the line while we use it (root is exempt).
    ::ioctl(fd, TIOCEXCL);
    termios t{};
    int err = 0;
    if (tcgetattr(fd, &t) != 0)
        err = errno;
    else if ((err = comLineSettings(set.baudRate(), set.dataBits(), set.parity(), set.stopBits(),
                                    t)) == 0 &&
             tcsetattr(fd, TCSANOW, &t) != 0)
        err = errno;
    if (err != 0) {
        closeLine(fd);
        fd = -1;
        return err;
    }
    // Let the line settle; some devices restart when the line opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

} // namespace

// ---- receive thread ----

class ComPort::ComThread final : public PortThread {
public:
    // Made by Connect on the main thread: the settings are copied for
    // messages and for opening the line again.
    explicit ComThread(ComPort& P) : port_(P), set_(P.settings_), name_(set_.portName()) {}
    ~ComThread() override {
        stopAndWait();
        if (fd >= 0)
            closeLine(fd);
    }

    int fd = -1;

    // With the line claimed. Gives up when the thread is asked to stop or
    // the line fails; send errors are not reported.
    void write(std::string_view text) {
        if (fd < 0)
            return; // lost, not back yet
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0 && !stopping()) {
            const ssize_t n = ::write(fd, p, left);
            if (n > 0) {
                p += n;
                left -= static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EAGAIN) {
                pollfd pfd{fd, POLLOUT, 0};
                ::poll(&pfd, 1, waitMs);
            } else if (!(n < 0 && errno == EINTR)) {
                return;
            }
        }
    }

protected:
    void execute() override {
        SerialFramer framer;
        for (;;) {
            char c = 0;
            const bool read = readChar(c);
            // A command cut by a lost line is not completed by the next one.
            if (reopened_) {
                framer.reset();
                reopened_ = false;
            }
            // On stopping c is ";", which closes a half frame.
            if (framer.feed(c))
                port_.decodeFrame(framer.frame());
            if (!read)
                break;
        }
    }

private:
    // One character, a control character as a blank; false (and ";") once
    // asked to stop. Characters already taken from the line are delivered
    // first.
    bool readChar(char& C) {
        for (;;) {
            if (pos_ < len_) {
                C = blanked(buf_[pos_++]);
                if (TermSink* sink = port_.termFeed())
                    sink->addChar(C);
                return true;
            }
            if (stopping()) {
                C = ';';
                return false;
            }
            // The device has gone and the user was told: wait for the
            // Disconnect rather than repeat the message every 10 ms.
            if (port_.lost_.load(std::memory_order_acquire)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
                continue;
            }
            const int err = fill();
            if (err != 0 && reportLost(err))
                reopen();
        }
    }

    // Closes the line and opens it again under the same name, waiting
    // between attempts, until it is back or the thread is asked to stop.
    void reopen() {
        {
            std::lock_guard<std::mutex> g(port_.share_.line);
            closeLine(fd);
            fd = -1;
        }
        pos_ = len_ = 0;
        reopened_ = true;
        retryUntilBack(port_, [this] {
            int newFd = -1;
            const int err = openLine(set_, newFd);
            if (err != 0)
                return PortFault{portErrorOf(err), err, PortEnd::Device, name_, {}, PortStage::Receive};
            std::lock_guard<std::mutex> g(port_.share_.line);
            fd = newFd;
            return PortFault{};
        });
    }

    // One wait for input of at most 10 ms: 0 after data or a timeout, else
    // the error number.
    int fill() {
        auto claim = port_.share_.readClaim();
        if (!claim.owns_lock())
            return 0;
        pollfd pfd{fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, waitMs);
        if (r == 0)
            return 0;
        if (r < 0)
            return errno == EINTR ? 0 : errno;
        const ssize_t n = ::read(fd, buf_, sizeof buf_);
        if (n > 0) {
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
            return 0;
        }
        // A hung-up terminal reads as end of file.
        if (n == 0)
            return EIO;
        if (errno == EAGAIN || errno == EINTR)
            return (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) ? EIO : 0;
        return errno;
    }

    // True when the port reconnects and the line is to be opened again.
    bool reportLost(int err) {
        PortFault fault{portErrorOf(err), err, PortEnd::Device, name_, {}, PortStage::Receive};
        const bool gone = meansDeviceGone(err);
        if (gone)
            fault.error = PortError::ConnectionLost;
        qCWarning(lcPorts).noquote() << QStringLiteral("LastError:%1 (%2) %3")
                                            .arg(fault.shownCode())
                                            .arg(QString::fromLocal8Bit(std::strerror(err)), name_);
        if (gone && !port_.reconnects())
            port_.lost_.store(true, std::memory_order_release);
        return port_.lineFailed(fault, [this] { return stopping(); });
    }

    ComPort& port_;
    const ComPortSettings set_;
    const QString name_;
    bool reopened_ = false;
    char buf_[4096];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// ---- port ----

ComPort::ComPort() = default;
ComPort::~ComPort() { disconnectDevice(); }

void ComPort::connectDevice() {
    if (connected.load())
        return;
    {
        std::lock_guard<std::mutex> g(share_.sendLock);
        thread_ = std::make_unique<ComThread>(*this);
    }
    lost_.store(false);
    const ComPortSettings& set = settings_;
    int fd = -1;
    const int err = openLine(set, fd);
    if (err == 0)
        thread_->fd = fd;
    connected.store(err == 0);
    connectDone(err == 0 ? PortFault{}
                         : PortFault{portErrorOf(err), err, PortEnd::Device, set.portName(), {},
                                      PortStage::Connect});
}

void ComPort::startReceiving() {
    if (thread_ && connected.load())
        thread_->start();
}

void ComPort::disconnectDevice() {
    if (!thread_)
        return;
    thread_->stopAndWait();
    // A sender still in the line leaves once it sees the stop.
    std::lock_guard<std::mutex> g(share_.sendLock);
    thread_.reset(); // closes the line
    connected.store(false);
    lost_.store(false);
}

bool ComPort::connectionLost() {
    return channelStore().connected.load() && lost_.load(std::memory_order_acquire);
}

void ComPort::send(std::string_view command) {
    if (!connected.load())
        return;
    SendClaim claim(share_);
    if (!connected.load() || !thread_ || thread_->stopping())
        return;
    claim.takeLine();
    thread_->write(command);
}

QStringList availableSerialPorts() {
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& p : ports)
        names << p.systemLocation();
    return names;
}
