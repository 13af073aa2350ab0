// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/place.h"

#include <charconv>
#include <cmath>

#include "geodesy/locator.h"
#include "text/ascii_text.h"
#include "text/message_quote.h"
#include "text/utf8_text.h"

namespace tolvane {

namespace {

// The command line takes grid squares of up to the extended square.
constexpr std::size_t kLongestPlaceGrid = kLongestLocator;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The plain decimal number at the start of `text`: digits with an optional
// point, at least one digit; the rest is left in `text`.
std::optional<double> TakeNumber(std::string_view& text) {
    // A second point ends the scan: "1.2.3" yields 1.2 and leaves ".3", which ReadCoordinate then
    // refuses as numbers run together.
    std::size_t end = 0;
    std::size_t digits = 0;
    bool point = false;
    while (end < text.size() && (IsDigit(text[end]) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        digits += IsDigit(text[end]) ? 1 : 0;
        ++end;
    }
    // A lone "." gets here with no digit counted. `text` is shortened only on success, so a failed
    // call leaves it as it was.
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0.0;
    // from_chars does not depend on the locale, so the point is the decimal sign on every machine.
    // A digit string too large for a double comes back as an error.
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    if (error != std::errc{} || stop != text.data() + end) {
        return std::nullopt;
    }
    text.remove_prefix(end);
    return value;
}

Place PlaceOfGrid(const Locator& locator) {
    return {PathEnd{locator.text, locator.centre}, locator.text, {}};
}

}  // namespace

std::string QuotedPlace(std::string_view text) {
    constexpr std::size_t kMostShown = 60;
    return QuoteForMessage(text, kMostShown, "'", "'");
}

// Strips the direction first, then reads up to three numbers and adds them up without a sign, so
// the range check needs no negative case. "41 42 50.4N" gives 41 + 42/60 + 50.4/3600 = 41.714.
std::optional<double> ReadCoordinate(std::string_view text, CoordinateAxis axis) {
    text = TrimCSpace(text);
    // The direction: a sign or a letter in front, or a letter after.
    double sign = 1.0;
    bool directionGiven = false;
    // A letter of the other axis is not taken and stays in the text, where no number or mark
    // matches it: "41E" as a latitude is refused.
    const auto takeDirection = [&](char letter) {
        const char c = LowerAscii(letter);
        const bool latitude = axis == CoordinateAxis::kLatitude;
        if ((latitude && (c == 'n' || c == 's')) || (!latitude && (c == 'e' || c == 'w'))) {
            sign = c == 's' || c == 'w' ? -1.0 : 1.0;
            directionGiven = true;
            return true;
        }
        return false;
    };
    // White space is skipped after a letter but not after a sign: "N 41" is read, "- 72" is not.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text[0] == '-' ? -1.0 : 1.0;
        directionGiven = true;
        text.remove_prefix(1);
    } else if (!text.empty() && takeDirection(text[0])) {
        text = TrimCSpaceFront(text.substr(1));
    }
    // Only looked for when no direction came in front. In "-72W" the W therefore stays and the
    // text is refused, rather than one direction overriding the other.
    if (!text.empty() && !directionGiven && !IsDigit(text.back()) && takeDirection(text.back())) {
        text = TrimCSpace(text.substr(0, text.size() - 1));
    }

    // Degrees, then minutes, then seconds: each a number followed by its
    // mark or by white space; only the last may have decimals.
    constexpr std::string_view kMarks[3][3] = {
        {"\xC2\xB0", "d", ""},         // degree sign, d
        {"'", "\xE2\x80\xB2", ""},     // apostrophe, prime
        {"\"", "''", "\xE2\x80\xB3"},  // quotation mark, two apostrophes, double prime
    };
    double parts[3] = {0.0, 0.0, 0.0};
    std::size_t count = 0;
    bool fraction = false;
    while (!text.empty()) {
        // Text remains after the third number, or after one with a point: "41.5 30" ends here on
        // its second pass.
        if (count == 3 || fraction) {
            return std::nullopt;
        }
        const std::string_view before = text;
        const std::optional<double> number = TakeNumber(text);
        if (!number) {
            return std::nullopt;
        }
        // Looks for the point in the characters TakeNumber consumed, so "41." counts as having
        // decimals although its value is whole.
        fraction =
            before.substr(0, before.size() - text.size()).find('.') != std::string_view::npos;
        parts[count] = *number;
        bool marked = false;
        // The marks depend on the number's place, so "42'" alone is not read as minutes. The empty
        // entries only fill the rows and must be skipped, since every text starts with an empty
        // string.
        for (const std::string_view mark : kMarks[count]) {
            if (!mark.empty() && text.starts_with(mark)) {
                text.remove_prefix(mark.size());
                marked = true;
                break;
            }
        }
        ++count;
        const std::string_view rest = TrimCSpaceFront(text);
        // Equal sizes mean that no white space followed the number. After a mark none is needed,
        // as in "41d42'".
        if (!marked && rest.size() == text.size() && !rest.empty()) {
            return std::nullopt;  // numbers run together
        }
        text = rest;
    }
    // A count of 0 is empty text or a direction alone, such as "N". Minutes and seconds that were
    // not given are still 0 and pass.
    if (count == 0 || parts[1] >= 60.0 || parts[2] >= 60.0) {
        return std::nullopt;
    }
    const double degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    const double limit = axis == CoordinateAxis::kLatitude ? 90.0 : 180.0;
    // The limit applies to the sum, so 90 degrees and 0.1 second is refused although each part is
    // in range.
    if (!(degrees <= limit)) {
        return std::nullopt;
    }
    return sign * degrees + 0.0;  // -0 becomes 0
}

std::optional<Place> PlaceAt(std::string_view latText, std::string_view lonText) {
    const std::optional<double> lat = ReadCoordinate(latText, CoordinateAxis::kLatitude);
    if (!lat) {
        return std::nullopt;
    }
    return PlaceAt(*lat, latText, lonText);
}

// Only the longitude is read and checked here. `lat` is used as it comes, so the caller must have
// it from ReadCoordinate; `latText` serves only for display.
std::optional<Place> PlaceAt(double lat, std::string_view latText, std::string_view lonText) {
    const std::optional<double> lon = ReadCoordinate(lonText, CoordinateAxis::kLongitude);
    if (!lon) {
        return std::nullopt;
    }
    // The user's own digits are kept, with only the outer white space removed: "41.7 , -72.7" is
    // shown as "41.7,-72.7".
    std::string shown(TrimCSpace(latText));
    shown += ',';
    shown += TrimCSpace(lonText);
    // Tolvane counts longitude west positive.
    return Place{PathEnd{{}, LatLon{lat, -*lon + 0.0}}, std::move(shown), {}};
}

// The position is the saved one, not the centre of the grid, and its longitude goes in without the
// sign change PlaceAt makes for a typed one. A grid that CompleteGrid does not accept is kept as
// saved.
Place PlaceOfLocation(const CLocation& location) {
    const std::string grid = CompleteGrid(location.m_strGrid).value_or(location.m_strGrid);
    return {PathEnd{grid, LatLon{location.m_dLatitude, location.m_dLongitude}}, grid,
            location.m_strName};
}

// The first reading that succeeds wins, so a saved location named "FN31" cannot be reached by
// name: the grid square is taken.
PlaceReading ReadPlace(std::string_view text, const CMyPosList* saved) {
    if (text.size() <= kLongestPlaceGrid) {
        if (const std::optional<Locator> locator = ReadLocator(text)) {
            return {PlaceOfGrid(*locator), {}};
        }
    }
    // Failing here is no error yet, since a saved name may hold a comma, as in "Hartford, CT".
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
        if (std::optional<Place> place = PlaceAt(text.substr(0, comma), text.substr(comma + 1))) {
            return {std::move(place), {}};
        }
    }
    if (saved != nullptr) {
        // The exact pass runs over the whole list first. With "Home" and "home" both saved, each
        // can still be reached by its exact spelling.
        for (std::size_t i = 0; i < saved->size(); ++i) {
            if (saved->at(i).m_strName == text) {
                return {PlaceOfLocation(saved->at(i)), {}};
            }
        }
        const CLocation* match = nullptr;
        for (std::size_t i = 0; i < saved->size(); ++i) {
            if (EqualsIgnoringCaseUtf8(saved->at(i).m_strName, text)) {
                // The loop goes on after the first match only to find a second one, which makes
                // the name ambiguous; list order does not decide between them.
                if (match != nullptr) {
                    return {std::nullopt, QuotedPlace(text) +
                                              " names more than one saved location, in "
                                              "different case: give the name exactly"};
                }
                match = &saved->at(i);
            }
        }
        if (match != nullptr) {
            return {PlaceOfLocation(*match), {}};
        }
    }
    return {std::nullopt, QuotedPlace(text) +
                              " is neither a grid square of 2 to 12 characters, nor "
                              "LAT,LON, nor the name of a saved location" +
                              (saved == nullptr ? " (no saved locations were read)" : "")};
}

}  // namespace tolvane
