// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's rules as the windows show them, without a window: the label,
// a row's items and bearings, what a screen reader hears as a turn ends, and
// the Rotator dialog's fields read as a rotator.
#include "rotator/rotator_view.h"

#include <gtest/gtest.h>

#include "rotator/rotator_choice.h"
#include "rotator/rotator_messages.h"

using namespace tolvane;

namespace {

// Checks the functions that turn a rotator's state into words and the dialog's fields into an
// address; no worker runs and nothing is connected. Status() builds the states by hand, always for
// localhost:4533, and the tests pass them to the label, announcement and test-result texts.
// Headings in a status are raw azimuths from -180 to 450, whereas the texts show compass bearings.
// The last tests carry fields to an address and back, where the parts not in use have to survive.
RotatorAddress Address(const std::string& text) {
    return *ParseRotatorAddress(text).address;
}

// Combinations are not checked, so a test can state just what its case needs. The fixed address
// matters to the tests that compare it with another one or expect it in a text.
RotatorStatus Status(RotatorLinkState link, std::optional<double> heading = std::nullopt,
                     std::optional<double> target = std::nullopt, std::string error = {}) {
    RotatorStatus status;
    status.address = Address("localhost:4533");
    status.link = link;
    status.range = {-180.0, 450.0};
    status.heading = heading;
    status.target = target;
    status.error = std::move(error);
    return status;
}

TEST(RotatorView, TheLabelSaysWhereTheAntennaPoints) {
    using L = RotatorLinkState;
    const struct {
        RotatorStatus status;
        const char* label;
    } cases[] = {
        {Status(L::kConnected, 48.2), "Antenna: 48\u00b0"},
        {Status(L::kConnected, 412.4), "Antenna: 52\u00b0"},  // past north on a 450 rotator
        {Status(L::kConnected, -127.6), "Antenna: 232\u00b0"},
        {Status(L::kConnected, 359.6), "Antenna: 0\u00b0"},
        {Status(L::kConnected, 10.0, 52.37), "Antenna: 10\u00b0, turning to 52.4\u00b0"},
        {Status(L::kConnecting), "Antenna: connecting"},
        {Status(L::kFailed, std::nullopt, std::nullopt, "Nothing answers"),
         "Antenna: not connected"},
    };
    for (const auto& c : cases) {
        // Passes the status's own address, so that the label is about the rotator in use; the
        // checks below cover an address that differs.
        EXPECT_EQ(AntennaLabelText(c.status.address, c.status), c.label) << c.label;
    }
    // No rotator: no label. Another rotator's news: not this one's yet.
    EXPECT_EQ(AntennaLabelText({}, Status(L::kConnected, 48.0)), "");
    // The status says connected, but for localhost:4533, so its 48 degrees must not appear under
    // another rotator's address.
    EXPECT_EQ(AntennaLabelText(Address("otherhost:4533"), Status(L::kConnected, 48.0)),
              "Antenna: connecting");
}

// Longitudes count positive to the west: FN31pr lies at 72.708 and JN58td, east of Greenwich, at
// -11.625. A wrong sign would give another bearing altogether.
TEST(RotatorView, ARowGivesItsShortAndLongPathsBearings) {
    PathRow row;
    row.from = {"FN31pr", LatLon{41.729, 72.708}};
    row.to = {"JN58td", LatLon{48.146, -11.625}};
    row.path = PathBetween(row.from, row.to);
    ASSERT_TRUE(row.path);
    EXPECT_NEAR(*RowBearing(row, RotatorCommand::kTurnShort), 52.37, 0.01);
    // The long path leaves in the opposite direction, 52.37 + 180 = 232.37; the tolerance is wider
    // than for the short path.
    EXPECT_NEAR(*RowBearing(row, RotatorCommand::kTurnLong), 232.37, 0.5);
    // Stop has no bearing, so callers have to expect an empty result for a command that is not a
    // turn.
    EXPECT_FALSE(RowBearing(row, RotatorCommand::kStop));

    // Reduces each item to its text and enabled state, so that a whole menu is compared in one go,
    // order included.
    const auto texts = [](const std::vector<RotatorMenuItem>& items) {
        std::vector<std::pair<std::string, bool>> shown;
        for (const RotatorMenuItem& item : items) {
            shown.emplace_back(item.text, item.enabled);
        }
        return shown;
    };
    using Shown = std::vector<std::pair<std::string, bool>>;
    // Takes the bearing from RowBearing, since the check above fixes it only to half a degree and
    // the decimal shown could differ from 232.4.
    const std::string longText =
        "Turn to long path (" + DegreesText(*RowBearing(row, RotatorCommand::kTurnLong)) + ")";
    EXPECT_EQ(texts(RotatorRowMenu(row, true)),
              (Shown{{"Turn to short path (52.4\u00b0)", true}, {longText, true}, {"Stop", true}}));
    // With false every item is disabled, Stop too, but the bearings stay in the texts.
    EXPECT_EQ(
        texts(RotatorRowMenu(row, false)),
        (Shown{{"Turn to short path (52.4\u00b0)", false}, {longText, false}, {"Stop", false}}));
    // A row of zeros (equal grids) names no bearing and turns nowhere.
    PathRow zeros = row;
    zeros.to = zeros.from;
    zeros.path.reset();
    // Stop stays enabled because it does not depend on the row, while both turns lose their
    // bearing and cannot be chosen.
    EXPECT_EQ(texts(RotatorRowMenu(zeros, true)),
              (Shown{{"Turn to short path", false}, {"Turn to long path", false}, {"Stop", true}}));
}

// A turn has ended when the news says the target changed and the status no longer holds one. The
// arrived flag then chooses "Antenna at" over "Antenna stopped at", and a failed link gives its
// error text instead. An empty text means there is nothing to announce: a target that is still
// set, or news of the heading alone.
TEST(RotatorView, AScreenReaderHearsWhereATurnEnded) {
    using L = RotatorLinkState;
    RotatorChanges ended;
    ended.target = true;
    RotatorChanges arrived = ended;
    arrived.arrived = true;
    RotatorChanges moved;
    moved.heading = true;
    const struct {
        RotatorStatus status;
        RotatorChanges changes;
        const char* heard;
    } cases[] = {
        {Status(L::kConnected, 52.1), arrived, "Antenna at 52\u00b0."},
        {Status(L::kConnected, 40.4), ended, "Antenna stopped at 40\u00b0."},
        {Status(L::kFailed, std::nullopt, std::nullopt, "Lost. It was turning to 52.4\u00b0."),
         ended, "Lost. It was turning to 52.4\u00b0."},
        {Status(L::kConnected, 12.0, 52.4), ended, ""},  // a new turn: not an end
        {Status(L::kConnected, 12.0, 52.4), moved, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurnEndAnnouncement(c.status, c.changes), c.heard) << c.heard;
    }
}

TEST(RotatorChoice, TheFieldsReadAsTheCommandLineReadsAnAddress) {
    // Takes the fields in the order of RotatorFields, with port and speed as text, the way a user
    // types them; an empty speed is accepted and means none was given.
    const auto fields = [](RotatorKind kind, std::string host, std::string port, int model,
                           std::string device, std::string speed) {
        return RotatorFields{kind, host, port, model, device, speed};
    };
    using K = RotatorKind;
    const struct {
        RotatorFields fields;
        const char* address;  // as RotatorAddressText gives it; null: refused
        const char* error;
    } cases[] = {
        {fields(K::kNone, "", "4533", 0, "", ""), "none", ""},
        {fields(K::kNetwork, "localhost", "4533", 0, "", ""), "localhost:4533", ""},
        {fields(K::kNetwork, "::1", "4533", 0, "", ""), nullptr, ""},
        {fields(K::kNetwork, "", "4533", 0, "", ""), nullptr,
         "Type the host rotctld runs on (localhost for this machine)."},
        {fields(K::kNetwork, "localhost", "0", 0, "", ""), nullptr,
         "The rotator's port '0' is not a number from 1 to 65535."},
        {fields(K::kDirect, "localhost", "4533", 202, "/dev/ttyUSB0", "9600"),
         "202@/dev/ttyUSB0,9600", ""},
        {fields(K::kDirect, "", "", 202, "/dev/ttyUSB0", ""), "202@/dev/ttyUSB0", ""},
        {fields(K::kDirect, "", "", 0, "/dev/ttyUSB0", ""), nullptr, "Choose the rotator's model."},
        {fields(K::kDirect, "", "", 202, "", ""), nullptr,
         "Type the rotator's device, such as /dev/ttyUSB0."},
    };
    for (const auto& c : cases) {
        const ParsedRotatorAddress parsed = AddressOfFields(c.fields);
        if (c.address == nullptr) {
            EXPECT_FALSE(parsed.address) << c.fields.host << c.fields.device;
            // An empty expected error on a refused case means that only the refusal counts, as
            // with "::1" without brackets; its wording is not compared.
            if (*c.error != '\0') {
                EXPECT_EQ(parsed.error, c.error);
            }
            // Skips the checks below, which dereference an address that a refused case does not
            // have.
            continue;
        }
        ASSERT_TRUE(parsed.address) << parsed.error;
        EXPECT_EQ(RotatorAddressText(*parsed.address), c.address);
    }
    // The kind put aside keeps its fields, and comes back as it was.
    const RotatorAddress saved = Address("202@/dev/ttyUSB0,9600");
    RotatorFields shown = FieldsOfAddress(saved);
    shown.kind = RotatorKind::kNetwork;
    shown.host = "localhost";
    // Although the kind is now network, the address still carries the device, model and speed, as
    // they were among the fields.
    const RotatorAddress network = *AddressOfFields(shown).address;
    EXPECT_EQ(network.device, "/dev/ttyUSB0");
    EXPECT_EQ(network.speed, 9600);
    EXPECT_EQ(network.model, 202);
    RotatorFields back = FieldsOfAddress(network);
    back.kind = RotatorKind::kDirect;
    // Every field is compared: the host typed in between is kept too, and the port 4533, which no
    // step here sets, comes from the defaults.
    EXPECT_EQ(*AddressOfFields(back).address,
              (RotatorAddress{RotatorKind::kDirect, "localhost", 4533, 202, "/dev/ttyUSB0", 9600}));
}

TEST(RotatorChoice, ModelsAndTestResultsAreNamedForTheUser) {
    // The model number comes last in brackets; with an empty model name no second space is left
    // behind, as "Hamlib (1)" shows.
    EXPECT_EQ(RotatorModelText({202, "Easycomm", "EasycommII"}), "Easycomm EasycommII (202)");
    EXPECT_EQ(RotatorModelText({1, "Hamlib", ""}), "Hamlib (1)");
    using L = RotatorLinkState;
    EXPECT_EQ(RotatorTestText(Status(L::kConnecting)), "Connecting to localhost:4533...");
    // One decimal here, where the label shows whole degrees: -127.6 + 360 = 232.4.
    EXPECT_EQ(RotatorTestText(Status(L::kConnected, -127.6)),
              "Connected: the antenna points at 232.4\u00b0.");
    EXPECT_EQ(RotatorTestText(Status(L::kFailed, std::nullopt, std::nullopt, "Nothing answers.")),
              "Nothing answers.");
}

}  // namespace
