// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/world_outlines.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>

namespace tolvane {

namespace detail {
// The files in data/map/, compiled in by map/embed_file.cmake.
extern const unsigned char kWorld110m[];
extern const std::size_t kWorld110mSize;
extern const unsigned char kWorld50m[];
extern const std::size_t kWorld50mSize;
}  // namespace detail

namespace {

constexpr std::string_view kMagic = "TOLVMAP1";
constexpr double kDegree = std::numbers::pi / 180.0;

// Reads the compact form front to back; any read past the end turns `ok`
// off and gives zeros from then on.
class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    std::size_t Left() const { return m_bytes.size() - m_at; }

    bool Magic() {
        if (Left() < kMagic.size() ||
            std::memcmp(m_bytes.data() + m_at, kMagic.data(), kMagic.size()) != 0) {
            m_ok = false;
            return false;
        }
        m_at += kMagic.size();
        return true;
    }

    double Double() {
        if (Left() < 8) {
            m_ok = false;
            return 0.0;
        }
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = (bits << 8) | m_bytes[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 8;
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at == m_bytes.size()) {
                break;
            }
            const unsigned char byte = m_bytes[m_at++];
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        m_ok = false;
        return 0;
    }

    std::int64_t Zigzag() {
        const std::uint64_t value = Varint();
        return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1
                                : static_cast<std::int64_t>(value >> 1);
    }

    // A count of things that take at least `minBytes` each: never more than
    // the bytes left could hold, so a broken count cannot allocate much.
    std::size_t Count(std::size_t minBytes) {
        const std::uint64_t count = Varint();
        if (count > Left() / minBytes) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::size_t>(count);
    }

private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

struct Transform {
    double lonScale, lonOffset, latScale, latOffset;
};

bool ReadLine(ByteReader& reader, const Transform& transform, std::vector<OutlinePoint>& points) {
    const std::size_t count = reader.Count(2);
    points.reserve(count);
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (std::size_t i = 0; i < count && reader.Ok(); ++i) {
        x += reader.Zigzag();
        y += reader.Zigzag();
        const double lonEast = static_cast<double>(x) * transform.lonScale + transform.lonOffset;
        const double lat = static_cast<double>(y) * transform.latScale + transform.latOffset;
        if (!(std::fabs(lat) <= 90.0 && std::fabs(lonEast) <= 180.0)) {
            return false;
        }
        points.push_back(MakeOutlinePoint({lat, -lonEast}));
    }
    return reader.Ok();
}

}  // namespace

OutlinePoint MakeOutlinePoint(LatLon position) {
    const double cosLat = std::cos(position.lat * kDegree);
    const double lonEast = -position.lon * kDegree;
    return {
        position,
        {cosLat * std::cos(lonEast), cosLat * std::sin(lonEast), std::sin(position.lat * kDegree)}};
}

std::size_t WorldOutlines::PointCount() const {
    std::size_t count = 0;
    for (const OutlineRing& ring : land) {
        count += ring.points.size();
    }
    for (const auto& border : borders) {
        count += border.size();
    }
    return count;
}

std::optional<WorldOutlines> DecodeWorldOutlines(std::span<const unsigned char> bytes) {
    ByteReader reader(bytes);
    if (!reader.Magic()) {
        return std::nullopt;
    }
    Transform transform{};
    transform.lonScale = reader.Double();
    transform.lonOffset = reader.Double();
    transform.latScale = reader.Double();
    transform.latOffset = reader.Double();

    WorldOutlines world;
    const std::size_t polygons = reader.Count(1);
    for (std::size_t p = 0; p < polygons && reader.Ok(); ++p) {
        const std::size_t rings = reader.Count(1);
        for (std::size_t r = 0; r < rings && reader.Ok(); ++r) {
            OutlineRing ring;
            ring.hole = r > 0;
            if (!ReadLine(reader, transform, ring.points)) {
                return std::nullopt;
            }
            world.land.push_back(std::move(ring));
        }
    }
    const std::size_t borders = reader.Count(1);
    for (std::size_t b = 0; b < borders && reader.Ok(); ++b) {
        std::vector<OutlinePoint> border;
        if (!ReadLine(reader, transform, border)) {
            return std::nullopt;
        }
        world.borders.push_back(std::move(border));
    }
    if (!reader.Ok() || !reader.AtEnd()) {
        return std::nullopt;
    }
    return world;
}

const WorldOutlines& World(WorldDetail detail) {
    // Each decoded on first use and never changed after: constants. The
    // medium detail is not decoded until a map asks for it.
    if (detail == WorldDetail::kMedium) {
        static const WorldOutlines medium =
            DecodeWorldOutlines({detail::kWorld50m, detail::kWorld50mSize})
                .value_or(WorldOutlines{});
        return medium;
    }
    static const WorldOutlines coarse =
        DecodeWorldOutlines({detail::kWorld110m, detail::kWorld110mSize}).value_or(WorldOutlines{});
    return coarse;
}

}  // namespace tolvane
