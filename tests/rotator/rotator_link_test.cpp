// SPDX-License-Identifier: GPL-3.0-or-later
// The link on its own, against Hamlib's rotctld and against replies no
// rotctld gives.
#include "rotator/rotator_link.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "rotator/rotator_messages.h"
#include "tests/rotator/odd_rotctld.h"
#include "tests/support/rotctld.h"

using namespace tolvane;

namespace {

RotatorAddress Address(const std::string& text) {
    return *ParseRotatorAddress(text).address;
}

TEST(RotatorLink, OpensRotctldAndTakesItsRange) {
    Rotctld rotctld;
    ASSERT_TRUE(rotctld.Running());
    const RotatorLink::Opened opened = RotatorLink::Open(Address(rotctld.Address()));
    ASSERT_TRUE(opened.link) << opened.error;
    EXPECT_EQ(opened.link->Name(), rotctld.Address());
    EXPECT_EQ(opened.link->Range().min, -180.0);
    EXPECT_EQ(opened.link->Range().max, 450.0);
    const LinkHeading heading = opened.link->Heading();
    ASSERT_TRUE(heading.azimuth) << heading.error;
    EXPECT_EQ(*heading.azimuth, 0.0);
    EXPECT_EQ(opened.link->SetAzimuth(-2.0), "");
    EXPECT_EQ(opened.link->Stop(), "");
}

TEST(RotatorLink, SaysWhyARotatorCannotBeOpened) {
    const std::string closed = "127.0.0.1:" + std::to_string(FreePort());
    const struct {
        std::string address;
        std::string error;
    } cases[] = {
        {closed, rotator_message::NothingListening(closed)},
        {"nosuch.invalid:4533", rotator_message::HostUnknown("nosuch.invalid:4533")},
        {"202@/dev/tolvane-no-such-tty", rotator_message::NoDevice("/dev/tolvane-no-such-tty")},
        {"202@/dev/null", rotator_message::NotSerial("/dev/null")},
        {"99999@/dev/ttyUSB0", rotator_message::UnknownModel(99999)},
    };
    for (const auto& c : cases) {
        const RotatorLink::Opened opened = RotatorLink::Open(Address(c.address));
        EXPECT_FALSE(opened.link) << c.address;
        EXPECT_EQ(opened.error, c.error) << c.address;
    }
    EXPECT_EQ(rotator_message::NothingListening("127.0.0.1:4533"),
              "Nothing answers at 127.0.0.1:4533: is rotctld running there, on that port?");
}

TEST(RotatorLink, RefusesAHeadingThatIsNoNumberOrOutOfRange) {
    const struct {
        std::string reply;
        std::string error;  // "%s" for the rotator's name
    } cases[] = {
        {"nan\n0.00\n", "The rotator %s reported a heading that is not a number."},
        {"inf\n0.00\n", "The rotator %s reported a heading that is not a number."},
        {"999.50\n0.00\n",
         "The rotator %s reported a heading of 999.5\u00b0, outside its range of -180.0\u00b0 to "
         "450.0\u00b0."},
        {"-181.50\n0.00\n",
         "The rotator %s reported a heading of -181.5\u00b0, outside its range of -180.0\u00b0 "
         "to 450.0\u00b0."},
        {"RPRT -1\n", "The rotator %s refused the command (Invalid parameter)."},
    };
    for (const auto& c : cases) {
        OddRotctld odd(c.reply);
        const RotatorLink::Opened opened = RotatorLink::Open(Address(odd.Address()));
        ASSERT_TRUE(opened.link) << opened.error;
        const LinkHeading heading = opened.link->Heading();
        EXPECT_FALSE(heading.azimuth) << c.reply;
        std::string error = c.error;
        error.replace(error.find("%s"), 2, odd.Address());
        EXPECT_EQ(heading.error, error);
    }
}

TEST(RotatorLink, GivesUpOnARotatorThatDoesNotAnswer) {
    OddRotctld silent(std::nullopt);
    const RotatorLink::Opened opened = RotatorLink::Open(Address(silent.Address()));
    ASSERT_TRUE(opened.link) << opened.error;
    EXPECT_EQ(opened.link->Heading().error,
              "The rotator " + silent.Address() + " did not answer within 2 seconds.");
}

// A serial rotator that is not there: the device opens, nothing answers.
TEST(RotatorLink, GivesUpOnASerialLineWhereNothingAnswers) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    const RotatorLink::Opened opened = RotatorLink::Open(Address("202@" + device + ",9600"));
    ASSERT_TRUE(opened.link) << opened.error;
    EXPECT_EQ(opened.link->Heading().error, rotator_message::NoAnswer(device, 4000));
    ::close(master);
}

// Opens `device` as another process would that is not root (root passes
// over both an exclusive hold and the permissions); whether the error is
// `expected`.
bool RefusedAsAUser(const std::string& device, const std::string& expected) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        const RotatorLink::Opened opened = RotatorLink::Open(Address("202@" + device + ",9600"));
        ::_exit(!opened.link && opened.error == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RotatorLink, SaysWhenTheDeviceIsBusyOrNotPermitted) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    const int held = ::open(device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);

    ASSERT_EQ(::chmod(device.c_str(), 0666), 0);
    ASSERT_EQ(::ioctl(held, TIOCEXCL), 0);  // as rotctld holds its port
    EXPECT_TRUE(RefusedAsAUser(device, rotator_message::DeviceBusy(device)));

    ASSERT_EQ(::ioctl(held, TIOCNXCL), 0);
    ASSERT_EQ(::chmod(device.c_str(), 0), 0);
    EXPECT_TRUE(RefusedAsAUser(device, rotator_message::DeviceDenied(device)));
    ::close(held);
    ::close(master);
}

TEST(RotatorLink, ListsHamlibsModels) {
    const std::vector<RotatorModel> models = RotatorModels();
    ASSERT_GT(models.size(), 40u);
    EXPECT_EQ(models.front().number, 1);
    EXPECT_EQ(models.front().name, "Dummy");
    bool network = false;
    for (const RotatorModel& model : models) {
        network |= model.number == kHamlibNetworkModel;
    }
    EXPECT_TRUE(network);
}

}  // namespace
