// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_spec.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;

namespace {

// Feeds texts to ParseRotatorSpec and checks either the RotatorSpec it yields or the exact words
// of its refusal. Network and Direct build the expected specs, leaving fields they do not name at
// their defaults, so comparing whole specs also shows that the parser fills in nothing extra.
// Accepted texts go on through RotatorSpecText and RotatorName; refused ones have to leave the
// spec empty and carry the error. Limits on length are tried from both sides.
RotatorSpec Network(const std::string& host, int port) {
    RotatorSpec spec;
    spec.kind = RotatorKind::kNetwork;
    spec.host = host;
    spec.port = port;
    return spec;
}

RotatorSpec Direct(int model, const std::string& device, int speed) {
    RotatorSpec spec;
    spec.kind = RotatorKind::kDirect;
    spec.model = model;
    spec.device = device;
    spec.speed = speed;
    return spec;
}

// The '@' decides before the ':' does: "2@localhost:4533" is model 2 on the device
// "localhost:4533", not a network host. A direct rotator without ",SPEED" gets speed 0, and
// writing it back leaves the comma out again. The name drops model and speed, so
// "202@/dev/ttyUSB0,9600" is called "/dev/ttyUSB0".
TEST(RotatorSpec, ReadsEachFormAndWritesItBack) {
    const struct {
        const char* text;
        RotatorSpec spec;
        const char* name;
    } cases[] = {
        {"none", RotatorSpec{}, "none"},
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
        const ParsedRotatorSpec parsed = ParseRotatorSpec(c.text);
        // Stops here on a refusal, since the lines below dereference the spec; the parser's error
        // goes into the failure message.
        ASSERT_TRUE(parsed.spec) << c.text << ": " << parsed.error;
        EXPECT_EQ(*parsed.spec, c.spec) << c.text;
        EXPECT_EQ(RotatorSpecText(*parsed.spec), c.text);
        EXPECT_EQ(RotatorName(*parsed.spec), c.name);
    }
}

// The wording is compared to the letter, so a change to a message in the parser needs the same
// change here. The quoted part is the offending piece, not the whole text: "localhost:4533,9600"
// complains of the port '4533,9600'. A newline inside a device is quoted as '?', which keeps the
// message on one line.
TEST(RotatorSpec, RefusesWhatIsNoRotatorWithTheReason) {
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
        const ParsedRotatorSpec parsed = ParseRotatorSpec(c.text);
        EXPECT_FALSE(parsed.spec) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

// The slash counts too: 1 + 510 = 511 characters of device are accepted and 512 are refused. For a
// host the last accepted length is 253.
TEST(RotatorSpec, RefusesNamesLongerThanHamlibKeeps) {
    EXPECT_TRUE(ParseRotatorSpec("202@/" + std::string(510, 'd')).spec);
    EXPECT_FALSE(ParseRotatorSpec("202@/" + std::string(511, 'd')).spec);
    EXPECT_TRUE(ParseRotatorSpec(std::string(253, 'h') + ":4533").spec);
    // A long name is cut in the message: of the 254 characters the first 40 are quoted, followed
    // by "...".
    EXPECT_EQ(ParseRotatorSpec(std::string(254, 'h') + ":4533").error,
              "the rotator's host '" + std::string(40, 'h') +
                  "...' is not a host name or address (an IPv6 address goes in brackets)");
}

}  // namespace
