// The device going away and coming back: its schedule, and the symbolic
// link that finds its pseudo-terminal again.
#include "SimDropSchedule.h"
#include "SimSymlink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two independent parts are tested. SimDropSchedule is pure arithmetic: given a time in the run,
// it tells whether the device is there and when that next changes, so no test has to wait.
// SimSymlink works on real links in a temporary folder: claim reserves a path, pointAt sets the
// link, and remove or the destructor takes it away again, but only while the place still holds its
// own link.
TEST(SimDropSchedule, UpThenAwayInTurns) {
    const SimDropSchedule s(1.0, 0.5);
    struct Case {
        double t;
        bool up;
        double next;
    };
    // One turn lasts 1.0 + 0.5 = 1.5, and a change belongs to the state it begins. For 100.75, 67
    // full turns end at 100.5; 0.25 into the next turn the device is up, until 101.5. For 10.0,
    // six turns end at 9.0, and 1.0 later the device has just gone.
    const Case cases[] = {
        {0.0, true, 1.0},   {0.999, true, 1.0}, {1.0, false, 1.5},  {1.499, false, 1.5},
        {1.5, true, 2.5},   {2.5, false, 3.0},  {10.0, false, 10.5}, {100.75, true, 101.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(s.isUp(c.t), c.up);
        EXPECT_NEAR(s.nextChange(c.t), c.next, 1e-9);
    }
}

// If either time is zero, there is no schedule: the device is up for good and the next change lies
// at infinity.
TEST(SimDropSchedule, WithoutBothTimesTheDeviceStays) {
    for (const SimDropSchedule& s : {SimDropSchedule(), SimDropSchedule(1.0, 0.0), SimDropSchedule(0.0, 1.0)}) {
        EXPECT_TRUE(s.isUp(0.0));
        EXPECT_TRUE(s.isUp(1e6));
        EXPECT_TRUE(std::isinf(s.nextChange(5.0)));
    }
}

// Times like 0,4 are not exact in binary: over a long run the change must
// still lie ahead, and the state flips exactly there.
TEST(SimDropSchedule, ChangesStayConsistentWithInexactTimes) {
    const SimDropSchedule s(0.4, 0.3);
    int changes = 0;
    for (double t = 0.0; t < 1000.0; t = s.nextChange(t)) {
        const double next = s.nextChange(t);
        // Fatal, because the loop steps from change to change: a next change equal to t would keep
        // it running forever.
        ASSERT_GT(next, t) << t;
        ASSERT_LE(next - t, 0.4 + 1e-9) << t;
        // nextafter gives the largest double below the change. The old state must hold right up to
        // it and flip at the change itself.
        EXPECT_EQ(s.isUp(std::nextafter(next, 0.0)), s.isUp(t)) << t;
        EXPECT_NE(s.isUp(next), s.isUp(t)) << t;
        ++changes;
    }
    // 1000 / 0.7 turns with two changes each make about 2857; the tolerance covers the ends of the
    // run.
    EXPECT_NEAR(changes, 1000.0 / 0.7 * 2, 2);
}

class SimSymlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/simsymlink-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const char* name) const { return dir_ + "/" + name; }
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // missing path or one that is no link gives an empty string.
    static std::string target(const std::string& link) {
        char buf[4096];
        const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }
    // lstat looks at the link itself. stat would follow it and report a link to a terminal that
    // does not exist as missing.
    static bool exists(const std::string& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0;
    }
    static std::string content(const std::string& p) {
        std::ifstream f(p);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    std::string dir_;
};

TEST_F(SimSymlinkTest, NeverTakesAPlaceThatIsNoLink) {
    std::ofstream(path("datei")) << "meins";
    ASSERT_EQ(::mkdir(path("ordner").c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {path("datei"), "ist keine symbolische Verknüpfung"},
        {path("ordner"), "ist keine symbolische Verknüpfung"},
        {path("fehlt/geraet"), "existiert nicht"},
        {path("datei") + "/geraet", "ist kein Ordner"},
    };
    // A refused claim must leave the object unclaimed and name both the path and the reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SimSymlink link;
        std::string error;
        EXPECT_FALSE(link.claim(c.path, error));
        EXPECT_FALSE(link.isClaimed());
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(content(path("datei")), "meins");
}

TEST_F(SimSymlinkTest, FollowsTheCurrentTargetAndGoesAtTheEnd) {
    const std::string at = path("geraet");
    ASSERT_EQ(::symlink("/dev/pts/alt", at.c_str()), 0);  // left by an earlier run
    {
        // The inner block ends the life of link, so the check after it sees what the destructor
        // did.
        SimSymlink link;
        std::string error;
        ASSERT_TRUE(link.claim(at, error)) << error;
        ASSERT_TRUE(link.pointAt("/dev/pts/7", error)) << error;
        EXPECT_EQ(target(at), "/dev/pts/7");
        link.remove();
        EXPECT_FALSE(exists(at));
        // remove gives up only the link, not the claim: pointAt can set it again without a second
        // claim.
        ASSERT_TRUE(link.pointAt("/dev/pts/9", error)) << error;
        EXPECT_EQ(target(at), "/dev/pts/9");
    }
    EXPECT_FALSE(exists(at));
    // Only the link is left in the folder: no temporary names.
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir_ + "')\"").c_str()), 0);
}

TEST_F(SimSymlinkTest, LeavesWhatOthersPutThereMeanwhile) {
    const std::string at = path("geraet");
    SimSymlink link;
    std::string error;
    ASSERT_TRUE(link.claim(at, error)) << error;
    ASSERT_TRUE(link.pointAt("/dev/pts/7", error)) << error;

    // Someone pointed it elsewhere: not ours to remove.
    ::unlink(at.c_str());
    ASSERT_EQ(::symlink("/dev/ttyUSB0", at.c_str()), 0);
    link.remove();
    EXPECT_EQ(target(at), "/dev/ttyUSB0");

    // Someone put a file there: not replaced.
    ::unlink(at.c_str());
    std::ofstream(at) << "meins";
    // The earlier claim is not enough; pointAt looks again at what is in the place before it
    // replaces anything.
    EXPECT_FALSE(link.pointAt("/dev/pts/8", error));
    EXPECT_NE(error.find("ist keine symbolische Verknüpfung"), std::string::npos) << error;
    EXPECT_EQ(content(at), "meins");
}

} // namespace
