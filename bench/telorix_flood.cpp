// Floods a Telorix UDP port on 127.0.0.1 with valid commands mixed with
// garbage, for the soak run. Channel 9 carries a sequence number 1, 2, 3...
// so that a recording can be checked for gaps; whatever the program sends
// back (forwarded commands) is counted.
//
// telorix-flood --to PORT --from PORT [--rate DATAGRAMS_PER_S] [--seconds S]
// Prints: "sent N", "sequence N", "garbage N", "received N".

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace {

// Returns the value after the first match of name. The bound i + 1 < argc skips a name that stands
// last without a value, so the fallback applies. A value that is no number becomes 0 through atoi,
// and main then rejects it.
int arg(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

// Port and address go into the structure in network byte order, as bind and connect expect.
sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

// Sends on the main thread at a steady rate while a second thread counts replies on the same
// socket. Ends with 2 for bad arguments or a failed socket setup, else 0.
int main(int argc, char** argv) {
    const int to = arg(argc, argv, "--to", 0);
    const int from = arg(argc, argv, "--from", 0);
    const int rate = arg(argc, argv, "--rate", 20000);
    const int seconds = arg(argc, argv, "--seconds", 30);
    // A missing --to or --from arrives here as 0. A rate of 0 must stop here as well, since the
    // step below divides by it.
    if (to <= 0 || from <= 0 || rate <= 0 || seconds <= 0) {
        std::fprintf(stderr, "Aufruf: telorix-flood --to PORT --from PORT [--rate N] [--seconds S]\n");
        return 2;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in self = loopback(from);
    const sockaddr_in peer = loopback(to);
    // The bind fixes the port that replies come to. The connect lets send go without an address
    // and limits recv to datagrams from the peer.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        std::perror("telorix-flood");
        return 2;
    }

    std::atomic<bool> done{false};
    std::atomic<long> received{0};
    std::thread reader([&] {
        char buf[65536];
        while (!done.load()) {
            pollfd p{fd, POLLIN, 0};
            // The 50 ms limit lets the thread notice done even when nothing arrives, and
            // MSG_DONTWAIT keeps recv from blocking after poll.
            if (::poll(&p, 1, 50) > 0 && ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0)
                received.fetch_add(1);
        }
    });

    // The fixed seed gives the same order of datagrams in every run.
    std::mt19937 rnd(12345);
    const std::string overlong = "#5F" + std::string(300, '1') + ";";
    // The second entry needs its length of 8 spelled out: it begins with a zero byte, which would
    // otherwise end the string at once.
    const std::string garbage[] = {overlong,
                                   std::string("\x00\xff\x01#\x80;;#", 8),
                                   "#999F1;#12345678F2;",
                                   "#5F1,2,3;#6Fabc;#7F;#F5;",
                                   "#5S" + std::string(400, 'x') + ";",
                                   "kein Befehl"};
    long sent = 0, sequence = 0, junk = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    auto next = start;
    // The default rate of 20000 gives a step of 50000 ns.
    const auto step = std::chrono::nanoseconds(1'000'000'000LL / rate);
    while (std::chrono::steady_clock::now() < end) {
        std::string d;
        // About one datagram in ten is garbage. It takes no sequence number, so channel 9 counts
        // on without a gap, and sent equals sequence plus garbage.
        if (rnd() % 10 == 0) {
            d = garbage[rnd() % std::size(garbage)];
            ++junk;
        } else {
            ++sequence;
            d = "#5F" + std::to_string(rnd() % 1000) + "," + std::to_string(rnd() % 100) +
                ";#6F" + std::to_string(rnd() % 50) + ";#9F" + std::to_string(sequence) + ";";
        }
        ::send(fd, d.data(), d.size(), 0);
        ++sent;
        // The due time moves by a fixed step, not from the current time. After a delay the loop
        // sends without sleeping until it has caught up, which keeps the average rate.
        next += step;
        const auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_for(next - now);
    }
    // What the program still forwards arrives shortly after.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    done = true;
    // Joining before the close keeps the reader off a closed descriptor and makes the count final.
    reader.join();
    ::close(fd);
    std::printf("sent %ld\nsequence %ld\ngarbage %ld\nreceived %ld\n", sent, sequence, junk,
                received.load());
    return 0;
}
