// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_address.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;

namespace {

RotatorAddress Network(const std::string& host, int port) {
    RotatorAddress address;
    address.kind = RotatorKind::kNetwork;
    address.host = host;
    address.port = port;
    return address;
}

RotatorAddress Direct(int model, const std::string& device, int speed) {
    RotatorAddress address;
    address.kind = RotatorKind::kDirect;
    address.model = model;
    address.device = device;
    address.speed = speed;
    return address;
}

TEST(RotatorAddress, ReadsEachFormAndWritesItBack) {
    const struct {
        const char* text;
        RotatorAddress address;
        const char* name;
    } cases[] = {
        {"none", RotatorAddress{}, "none"},
        {"127.0.0.1:4533", Network("127.0.0.1", 4533), "127.0.0.1:4533"},
        {"shack-pi.local:1", Network("shack-pi.local", 1), "shack-pi.local:1"},
        {"[::1]:65535", Network("[::1]", 65535), "[::1]:65535"},
        {"202@/dev/ttyUSB0,9600", Direct(202, "/dev/ttyUSB0", 9600), "/dev/ttyUSB0"},
        {"601@/dev/serial/by-id/usb-FTDI_A1-if00",
         Direct(601, "/dev/serial/by-id/usb-FTDI_A1-if00", 0),
         "/dev/serial/by-id/usb-FTDI_A1-if00"},
        {"2@localhost:4533", Direct(2, "localhost:4533", 0), "localhost:4533"},
        {"902@COM3,4800", Direct(902, "COM3", 4800), "COM3"},
    };
    for (const auto& c : cases) {
        const ParsedRotatorAddress parsed = ParseRotatorAddress(c.text);
        ASSERT_TRUE(parsed.address) << c.text << ": " << parsed.error;
        EXPECT_EQ(*parsed.address, c.address) << c.text;
        EXPECT_EQ(RotatorAddressText(*parsed.address), c.text);
        EXPECT_EQ(RotatorName(*parsed.address), c.name);
    }
}

TEST(RotatorAddress, RefusesWhatIsNoRotatorWithTheReason) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "the rotator is empty: give HOST:PORT, MODEL@DEVICE[,SPEED] or none"},
        {"localhost", "the rotator 'localhost' is neither HOST:PORT nor MODEL@DEVICE[,SPEED]"},
        {"localhost:", "the rotator's port '' is not a number from 1 to 65535"},
        {"localhost:0", "the rotator's port '0' is not a number from 1 to 65535"},
        {"localhost:65536", "the rotator's port '65536' is not a number from 1 to 65535"},
        {"localhost:+45", "the rotator's port '+45' is not a number from 1 to 65535"},
        {"localhost:4533,9600", "the rotator's port '4533,9600' is not a number from 1 to 65535"},
        {":4533", "the rotator's host is missing before ':' (such as localhost:4533)"},
        {"::1:4533",
         "the rotator's host '::1' is not a host name or address (an IPv6 address goes in "
         "brackets)"},
        {"shack pi:4533",
         "the rotator's host 'shack pi' is not a host name or address (an IPv6 address goes in "
         "brackets)"},
        {"[]:4533",
         "the rotator's host '[]' is not a host name or address (an IPv6 address goes in "
         "brackets)"},
        {"@/dev/ttyUSB0",
         "the rotator model '' is not one of Hamlib's model numbers (such as 202)"},
        {"0@/dev/ttyUSB0",
         "the rotator model '0' is not one of Hamlib's model numbers (such as 202)"},
        {"x2@/dev/ttyUSB0",
         "the rotator model 'x2' is not one of Hamlib's model numbers (such as 202)"},
        {"202@", "the rotator's device is missing after '@' (such as 202@/dev/ttyUSB0)"},
        {"202@,9600", "the rotator's device is missing after '@' (such as 202@/dev/ttyUSB0)"},
        {"202@/dev/ttyUSB0,",
         "the serial speed '' is not a number of bits per second (such as 9600)"},
        {"202@/dev/ttyUSB0,fast",
         "the serial speed 'fast' is not a number of bits per second (such as 9600)"},
        {"202@/dev/ttyUSB0,99999999999",
         "the serial speed '99999999999' is not a number of bits per second (such as 9600)"},
        {"202@/dev/tty USB0", "the rotator's device '/dev/tty USB0' is not a device name"},
        {"none ", "the rotator 'none ' is neither HOST:PORT nor MODEL@DEVICE[,SPEED]"},
        {"202@/dev/tty\nUSB0", "the rotator's device '/dev/tty?USB0' is not a device name"},
    };
    for (const auto& c : cases) {
        const ParsedRotatorAddress parsed = ParseRotatorAddress(c.text);
        EXPECT_FALSE(parsed.address) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(RotatorAddress, RefusesNamesLongerThanHamlibKeeps) {
    EXPECT_TRUE(ParseRotatorAddress("202@/" + std::string(510, 'd')).address);
    EXPECT_FALSE(ParseRotatorAddress("202@/" + std::string(511, 'd')).address);
    EXPECT_TRUE(ParseRotatorAddress(std::string(253, 'h') + ":4533").address);
    EXPECT_EQ(ParseRotatorAddress(std::string(254, 'h') + ":4533").error,
              "the rotator's host '" + std::string(40, 'h') +
                  "...' is not a host name or address (an IPv6 address goes in brackets)");
}

}  // namespace
