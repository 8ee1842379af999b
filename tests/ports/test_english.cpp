// The names users read of a port's device, in English and German alike.
#include "EnglishForTest.h"
#include "TcpPortSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(EnglishPorts, DeviceNamesFollowTheLanguage) {
    const struct {
        bool english;
        TcpPortSettings::Mode mode;
        const char* name;
    } cases[] = {
        {false, TcpPortSettings::Mode::Server, "TCP-Server 127.0.0.1:15007"},
        {true, TcpPortSettings::Mode::Server, "TCP server 127.0.0.1:15007"},
        {false, TcpPortSettings::Mode::Client, "TCP 127.0.0.1:15008"},
        {true, TcpPortSettings::Mode::Client, "TCP 127.0.0.1:15008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The English object lives in the loop body, so it is destroyed at the end of its row, and
        // a German row never creates one.
        std::optional<EnglishForTest> english;
        if (c.english) {
            english.emplace();
            ASSERT_TRUE(english->loaded);
        }
        // Both address pairs are filled in whatever the mode, with different ports, so the
        // expected name also shows which pair was picked: 15007 from the listen pair for Server,
        // 15008 from the host pair for Client.
        TcpPortSettings s;
        s.setMode(c.mode);
        s.setHost(QStringLiteral("127.0.0.1"));
        s.setPort(QStringLiteral("15008"));
        s.setListenIP(QStringLiteral("127.0.0.1"));
        s.setListenPort(QStringLiteral("15007"));
        EXPECT_EQ(s.deviceName().toStdString(), c.name);
    }
}

} // namespace
