// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_cli/place.h"

#include <charconv>
#include <cmath>

#include "geodesy/locator.h"
#include "text/ascii_text.h"
#include "text/message_quote.h"

namespace tolvane {

namespace {

// The command line takes grid squares of up to the extended square.
constexpr std::size_t kLongestPlaceGrid = 8;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The plain decimal number at the start of `text`: digits with an optional
// point, at least one digit; the rest is left in `text`.
std::optional<double> TakeNumber(std::string_view& text) {
    std::size_t end = 0;
    std::size_t digits = 0;
    bool point = false;
    while (end < text.size() && (IsDigit(text[end]) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        digits += IsDigit(text[end]) ? 1 : 0;
        ++end;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    if (error != std::errc{} || stop != text.data() + end) {
        return std::nullopt;
    }
    text.remove_prefix(end);
    return value;
}

Place PlaceOfGrid(const Locator& locator) {
    return {PathEnd{locator.text, locator.centre}, locator.text};
}

}  // namespace

std::string QuotedPlace(std::string_view text) {
    constexpr std::size_t kMostShown = 60;
    return QuoteForMessage(text, kMostShown, "'", "'");
}

std::optional<double> ReadCoordinate(std::string_view text, CoordinateAxis axis) {
    text = TrimCSpace(text);
    double sign = 1.0;
    const bool hasSign = !text.empty() && (text[0] == '-' || text[0] == '+');
    if (hasSign) {
        sign = text[0] == '-' ? -1.0 : 1.0;
        text.remove_prefix(1);
    }
    const std::optional<double> number = TakeNumber(text);
    if (!number) {
        return std::nullopt;
    }
    text = TrimCSpace(text);
    if (!text.empty()) {
        if (hasSign || text.size() != 1) {
            return std::nullopt;
        }
        const char direction = LowerAscii(text[0]);
        if (axis == CoordinateAxis::kLatitude && (direction == 'n' || direction == 's')) {
            sign = direction == 's' ? -1.0 : 1.0;
        } else if (axis == CoordinateAxis::kLongitude && (direction == 'e' || direction == 'w')) {
            sign = direction == 'w' ? -1.0 : 1.0;
        } else {
            return std::nullopt;
        }
    }
    const double limit = axis == CoordinateAxis::kLatitude ? 90.0 : 180.0;
    if (!(*number <= limit)) {
        return std::nullopt;
    }
    return sign * *number + 0.0;  // -0 becomes 0
}

std::optional<Place> PlaceAt(std::string_view latText, std::string_view lonText) {
    const std::optional<double> lat = ReadCoordinate(latText, CoordinateAxis::kLatitude);
    const std::optional<double> lon = ReadCoordinate(lonText, CoordinateAxis::kLongitude);
    if (!lat || !lon) {
        return std::nullopt;
    }
    std::string shown(TrimCSpace(latText));
    shown += ',';
    shown += TrimCSpace(lonText);
    // Tolvane counts longitude west positive.
    return Place{PathEnd{{}, LatLon{*lat, -*lon + 0.0}}, std::move(shown)};
}

Place PlaceOfLocation(const CLocation& location) {
    const std::string grid = CompleteGrid(location.m_strGrid).value_or(location.m_strGrid);
    return {PathEnd{grid, LatLon{location.m_dLatitude, location.m_dLongitude}}, grid};
}

PlaceReading ReadPlace(std::string_view text, const CMyPosList* saved) {
    if (text.size() <= kLongestPlaceGrid) {
        if (const std::optional<Locator> locator = ReadLocator(text)) {
            return {PlaceOfGrid(*locator), {}};
        }
    }
    if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
        if (std::optional<Place> place = PlaceAt(text.substr(0, comma), text.substr(comma + 1))) {
            return {std::move(place), {}};
        }
    }
    if (saved != nullptr) {
        for (std::size_t i = 0; i < saved->size(); ++i) {
            if (saved->at(i).m_strName == text) {
                return {PlaceOfLocation(saved->at(i)), {}};
            }
        }
        const CLocation* match = nullptr;
        for (std::size_t i = 0; i < saved->size(); ++i) {
            if (EqualsIgnoringCase(saved->at(i).m_strName, text)) {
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
                              " is neither a grid square of 4, 6 or 8 characters, nor "
                              "LAT,LON, nor the name of a saved location" +
                              (saved == nullptr ? " (no saved locations were read)" : "")};
}

}  // namespace tolvane
