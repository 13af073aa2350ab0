#include "locations/location_file.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "locations/location_text.h"
#include "locations/replace_file.h"

namespace fs = std::filesystem;

namespace {

// A larger file is not a list of locations; it is refused without being read
// whole, so that no file can exhaust memory.
constexpr std::uintmax_t kMaxFileBytes = 128u << 20;

// The whole content of a regular file, or nothing when it cannot be read or is
// too large. Anything but a regular file is refused before opening: a pipe
// could block the program for good, a device could deliver bytes forever.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::status(path, error))) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error) {
        if (size > kMaxFileBytes) {
            return std::nullopt;
        }
        bytes.reserve(std::size_t(size));
    }
    // The size may change while we read; the limit holds whatever we find.
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, std::size_t(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            return std::nullopt;
        }
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

LocationFile::LocationFile(fs::path directory) : m_directory(std::move(directory)) {}

fs::path LocationFile::Path() const {
    return m_directory / kLocationFileName;
}

LoadResult LocationFile::Load(CMyPosList& locations, int& curSel) {
    // The predecessors wrote TOLV.DAT; on a file system that tells case apart
    // that is another file, read only when ours does not exist yet.
    fs::path path = Path();
    std::error_code error;
    if (!fs::exists(path, error) && !error) {
        const fs::path legacy = m_directory / kLegacyLocationFileName;
        if (fs::exists(legacy, error)) {
            path = legacy;
        }
    }

    LoadResult result;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        return result;
    }
    LocationText text = ParseLocationText(*bytes);
    bytes.reset();

    switch (text.form) {
        case LocationTextForm::Empty:
            result.usable = true;
            return result;
        case LocationTextForm::Refused:
            return result;
        case LocationTextForm::Current:
            locations = std::move(text.locations);
            curSel = text.curSel;
            break;
        case LocationTextForm::Older:
            // The older file's one position joins the list, which is empty
            // at start-up, and the file is rewritten in our form at once.
            locations.Append(text.locations.at(0));
            curSel = 0;
            result.conversion = Save(locations, curSel);
            break;
    }
    result.usable = true;
    result.form = text.form;
    return result;
}

SaveResult LocationFile::Save(const CMyPosList& locations, int curSel) const {
    const std::error_code error = ReplaceFile(Path(), FormatLocationText(locations, curSel));
    SaveResult result;
    if (error) {
        std::error_code ignored;
        fs::path shown = fs::absolute(Path(), ignored);
        if (ignored) {
            shown = Path();
        }
        result.saved = false;
        result.message =
            "Could not save " + shown.lexically_normal().string() + ": " + error.message() + ".";
    }
    return result;
}
