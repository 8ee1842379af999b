#pragma once

// A real MQTT broker for tests: Debian's mosquitto, on 127.0.0.1 only, on
// ports of its own, with everything it needs (configuration, passwords,
// certificates, its store, its log) in a temporary folder of its own.
// Optionally with passwords, a TLS listener and persistence.

#include "ChildProcess.h"
#include "LoopbackTcp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>
#include <utility>
#include <vector>

struct TestBrokerOptions {
    bool passwords = false;  // users of addUser only, no anonymous clients
    bool tls = false;        // a second listener with TLS (tlsPort)
    bool requireClientCertificate = false;  // on the TLS listener
    bool persistence = false;  // sessions and queued messages survive restart()
};

class TestBroker {
public:
    using Options = TestBrokerOptions;

    explicit TestBroker(Options options = {}) : options_(options) {}
    ~TestBroker() { stop(); }
    TestBroker(const TestBroker&) = delete;
    TestBroker& operator=(const TestBroker&) = delete;

    // Before start().
    void addUser(const QString& name, const QString& password) { users_.emplace_back(name, password); }

    // Starts it on free ports (the same ones again after a stop) and waits
    // until it takes connections; false with error() when it did not.
    bool start() {
        if (running())
            return true;
        if (!dir_.isValid())
            return fail(QStringLiteral("kein temporärer Ordner"));
        if (!prepared_ && !prepare())
            return false;
        // A port somebody took meanwhile: new ones before the first start,
        // the same ones again (a while) once they are ours.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!started_) {
                port_ = tcptest::freeTcpPort();
                tlsPort_ = options_.tls ? otherFreePort(port_) : 0;
            }
            if (!writeConfig())
                return false;
            if (launch()) {
                started_ = true;
                return true;
            }
            if (!error_.contains(QStringLiteral("Address already in use")))
                return false;
            if (started_)
                ::usleep(150 * 1000);
        }
        return fail(QStringLiteral("Port %1 bleibt belegt: ").arg(port_) + error_);
    }

    // SIGTERM, and waits: a persistent store is written.
    void stop() { process_.terminate(); }

    // SIGKILL: nothing is written.
    void kill() { process_.kill(); }

    // Stops and starts again on the same ports with the same files.
    bool restart() {
        stop();
        return start();
    }

    bool running() { return process_.running(); }
    int port() const { return port_; }
    int tlsPort() const { return tlsPort_; }
    QString caFile() const { return file("ca.crt"); }
    // A CA that did not sign the broker's certificate.
    QString foreignCaFile() const { return file("fremd-ca.crt"); }
    // Signed by caFile's CA, for the listener that requires one.
    QString clientCertFile() const { return file("client.crt"); }
    QString clientKeyFile() const { return file("client.key"); }
    QString folder() const { return dir_.path(); }
    // mosquitto's log and what it said on stderr, for failure messages.
    QString log() const { return read("mosquitto.log") + read("mosquitto.out"); }
    QString error() const { return error_; }

private:
    QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QByteArray readBytes(const char* name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString read(const char* name) const { return QString::fromUtf8(readBytes(name)); }

    bool fail(const QString& why) {
        error_ = why;
        return false;
    }

    static int otherFreePort(int taken) {
        int p = tcptest::freeTcpPort();
        while (p == taken)
            p = tcptest::freeTcpPort();
        return p;
    }

    // Runs a helper program in the folder; false with error() when it failed.
    bool run(const QString& program, const QStringList& args) {
        QFile::remove(file("helfer.out"));
        ChildProcess p;
        if (!p.start(program, args, dir_.path(), file("helfer.out")) || !p.waitForExit(30000) || p.exitCode() != 0)
            return fail(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                        read("helfer.out"));
        return true;
    }

    bool prepare() {
        if (options_.passwords && !writePasswords())
            return false;
        if (options_.tls && !makeCertificates())
            return false;
        prepared_ = true;
        return true;
    }

    bool writePasswords() {
        const QString path = file("passwd");
        QFile::remove(path);
        QFile(path).open(QIODevice::WriteOnly);  // -b adds to a file that exists
        for (const auto& [name, password] : users_)
            if (!run(QStringLiteral("/usr/bin/mosquitto_passwd"), {QStringLiteral("-b"), path, name, password}))
                return false;
        return true;
    }

    // EC P-256 throughout: made in milliseconds.
    bool makeCertificates() {
        QFile cnf(file("openssl.cnf"));
        if (!cnf.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("openssl.cnf nicht schreibbar"));
        cnf.write("[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = unbenannt\n"
                  "[ca]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
                  "subjectKeyIdentifier = hash\n"
                  "[server]\nbasicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature\n"
                  "extendedKeyUsage = serverAuth\nsubjectAltName = IP:127.0.0.1,IP:::1,DNS:localhost\n"
                  "[client]\nbasicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature\n"
                  "extendedKeyUsage = clientAuth\n");
        cnf.close();
        return makeCa("ca", "Telorix Test-CA") && makeCa("fremd-ca", "Fremde Test-CA") &&
               signedBy("ca", "server", "127.0.0.1", 2) && signedBy("ca", "client", "telorix-test-client", 3);
    }

    QStringList newKey(const QString& key) const {
        return {QStringLiteral("-config"), file("openssl.cnf"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), key};
    }

    bool makeCa(const char* name, const char* subject) {
        const QString n = QString::fromLatin1(name);
        return run(QStringLiteral("/usr/bin/openssl"),
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-extensions"),
                               QStringLiteral("ca"), QStringLiteral("-days"), QStringLiteral("3"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=") + QString::fromUtf8(subject),
                               QStringLiteral("-out"), n + QStringLiteral(".crt")} +
                       newKey(n + QStringLiteral(".key")));
    }

    bool signedBy(const char* ca, const char* name, const char* subject, int serial) {
        const QString c = QString::fromLatin1(ca), n = QString::fromLatin1(name);
        return run(QStringLiteral("/usr/bin/openssl"),
                   QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=") + QString::fromLatin1(subject), QStringLiteral("-out"),
                               n + QStringLiteral(".csr")} +
                       newKey(n + QStringLiteral(".key"))) &&
               run(QStringLiteral("/usr/bin/openssl"),
                   {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), n + QStringLiteral(".csr"),
                    QStringLiteral("-CA"), c + QStringLiteral(".crt"), QStringLiteral("-CAkey"),
                    c + QStringLiteral(".key"), QStringLiteral("-set_serial"), QString::number(serial),
                    QStringLiteral("-days"), QStringLiteral("3"), QStringLiteral("-extfile"), file("openssl.cnf"),
                    QStringLiteral("-extensions"), n, QStringLiteral("-out"), n + QStringLiteral(".crt")});
    }

    bool writeConfig() {
        QStringList c;
        // As root mosquitto would become the user "mosquitto", who cannot
        // read our folder.
        if (::geteuid() == 0)
            c << QStringLiteral("user root");
        // Commands are small and a panel waits for them: no batching.
        c << QStringLiteral("set_tcp_nodelay true")
          << QStringLiteral("per_listener_settings false")
          << QStringLiteral("allow_anonymous %1").arg(options_.passwords ? "false" : "true")
          << QStringLiteral("log_dest file %1").arg(file("mosquitto.log")) << QStringLiteral("log_type error")
          << QStringLiteral("log_type warning") << QStringLiteral("log_type notice")
          << QStringLiteral("log_type information") << QStringLiteral("log_type subscribe")
          << QStringLiteral("connection_messages true");
        if (options_.passwords)
            c << QStringLiteral("password_file %1").arg(file("passwd"));
        if (options_.persistence)
            c << QStringLiteral("persistence true")
              << QStringLiteral("persistence_location %1/").arg(dir_.path());
        c << QStringLiteral("listener %1 127.0.0.1").arg(port_);
        if (options_.tls)
            c << QStringLiteral("listener %1 127.0.0.1").arg(tlsPort_) << QStringLiteral("cafile %1").arg(caFile())
              << QStringLiteral("certfile %1").arg(file("server.crt"))
              << QStringLiteral("keyfile %1").arg(file("server.key"))
              << QStringLiteral("require_certificate %1").arg(options_.requireClientCertificate ? "true" : "false");
        QFile f(file("mosquitto.conf"));
        if (!f.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("mosquitto.conf nicht schreibbar"));
        f.write((c.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return true;
    }

    static bool accepts(int port) {
        const int fd = tcptest::connectLoopback(port);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

    // Starts the process and waits (at most 5 s) until it said it runs and
    // every listener takes a connection.
    bool launch() {
        const qint64 logStart = QFile(file("mosquitto.log")).size();
        const qint64 outStart = QFile(file("mosquitto.out")).size();
        // What this start said.
        auto said = [&] {
            return QString::fromUtf8(readBytes("mosquitto.log").mid(logStart) +
                                     readBytes("mosquitto.out").mid(outStart));
        };
        if (!process_.start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), file("mosquitto.conf")},
                            dir_.path(), file("mosquitto.out")))
            return fail(QStringLiteral("/usr/sbin/mosquitto startet nicht"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            if (process_.waitForExit(20))
                return fail(QStringLiteral("mosquitto endete beim Start: ") + said());
            if (readBytes("mosquitto.log").mid(logStart).contains(" running") && accepts(port_) &&
                (tlsPort_ == 0 || accepts(tlsPort_)))
                return true;
        }
        stop();
        return fail(QStringLiteral("mosquitto nimmt nach 5 s keine Verbindung an: ") + said());
    }

    Options options_;
    QTemporaryDir dir_;
    ChildProcess process_;
    std::vector<std::pair<QString, QString>> users_;
    int port_ = 0;
    int tlsPort_ = 0;
    bool prepared_ = false;
    bool started_ = false;  // the ports are ours to keep
    QString error_;
};
