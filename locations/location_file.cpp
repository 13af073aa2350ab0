// SPDX-License-Identifier: GPL-3.0-or-later
#include "locations/location_file.h"

#include <string>
#include <system_error>
#include <utility>

#include "files/file_limits.h"
#include "files/replace_file.h"
#include "locations/location_text.h"

namespace tolvane {

namespace fs = std::filesystem;

namespace {

// The name the predecessors wrote; read when Tolv.dat does not exist.
constexpr const char* kLegacyLocationFileName = "TOLV.DAT";

std::string Absolute(const fs::path& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return (ignored ? path : absolute).lexically_normal().string();
}

std::string RefusedReason(const LocationText& text) {
    return text.tooManyLines ? ReadStatusSentence(ReadStatus::kTooLarge)
                             : "Its first line is neither \"CurSel: <number>\" nor two numbers.";
}

// The steps every reader of the file takes: read it whole within the limit,
// parse it, and say why it cannot be used.
struct ReadText {
    FileContent content;
    std::optional<LocationText> text;  // nothing when the file could not be read
    std::string reason;                // when it exists but cannot be used
};

ReadText ReadLocationText(const fs::path& file) {
    ReadText read;
    read.content = ReadRegularFile(file, kMaxLocationFileBytes);
    if (read.content.status != ReadStatus::kRead) {
        if (read.content.status != ReadStatus::kMissing) {
            read.reason = ReadStatusSentence(read.content.status);
        }
        return read;
    }
    read.text = ParseLocationText(read.content.bytes);
    if (read.text->form == LocationTextForm::kRefused) {
        read.reason = RefusedReason(*read.text);
    }
    return read;
}

std::string LineNumbers(const std::vector<std::size_t>& lines) {
    constexpr std::size_t kMostNamed = 20;
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kMostNamed; ++i) {
        text += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
    }
    if (lines.size() > kMostNamed) {
        text += " and " + std::to_string(lines.size() - kMostNamed) + " more";
    }
    return text;
}

}  // namespace

LocationFile::LocationFile(fs::path directory) : m_directory(std::move(directory)) {}

fs::path LocationFile::Path() const {
    return m_directory / kLocationFileName;
}

fs::path LocationFileToRead(const fs::path& directory) {
    // The predecessors wrote TOLV.DAT; on a file system that tells case apart
    // that is another file, read only when ours does not exist at all. A link
    // named Tolv.dat that points to nothing yet is ours.
    fs::path path = directory / kLocationFileName;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        const fs::path legacy = directory / kLegacyLocationFileName;
        if (fs::exists(legacy, error)) {
            path = legacy;
        }
    }
    return path;
}

LoadResult ReadLocationFileOnly(const fs::path& file) {
    ReadText read = ReadLocationText(file);
    LoadResult result;
    result.reason = std::move(read.reason);
    if (!read.text || read.text->form == LocationTextForm::kRefused) {
        return result;
    }
    result.usable = true;
    result.form = read.text->form;
    result.locations = std::move(read.text->locations);
    result.curSel = read.text->curSel;
    return result;
}

LoadResult LocationFile::Load() {
    const fs::path path = LocationFileToRead(m_directory);
    m_keepBeforeSave.reset();
    ReadText read = ReadLocationText(path);
    m_known = path == Path() ? read.content.stamp : FileStamp{};

    LoadResult result;
    result.reason = std::move(read.reason);
    if (!read.text) {
        return result;
    }
    LocationText& text = *read.text;
    switch (text.form) {
        case LocationTextForm::kEmpty:
            break;
        case LocationTextForm::kRefused:
            if (path == Path()) {
                m_keepBeforeSave = CopyToKeep{"unusable" + TimeSuffix(),
                                              std::string("The unusable ") + kLocationFileName,
                                              std::move(read.content.bytes)};
            }
            return result;
        case LocationTextForm::kCurrent:
            result.locations = std::move(text.locations);
            result.curSel = text.curSel;
            if (!text.overfullLines.empty()) {
                result.overfullLines = std::move(text.overfullLines);
                const bool one = result.overfullLines.size() == 1;
                result.overfullMessage =
                    (one ? "Line " : "Lines ") + LineNumbers(result.overfullLines) + " of " +
                    Absolute(Path()) + (one ? " has" : " have") +
                    " more fields than a location (a comma in a name?). Saving cannot keep "
                    "them as they are: the file as it is now will be kept beside it.";
                m_keepBeforeSave = CopyToKeep{"damaged" + TimeSuffix(),
                                              std::string(kLocationFileName) + " as it was read",
                                              std::move(read.content.bytes)};
            }
            break;
        case LocationTextForm::kOlder:
            // The older file's one position becomes the list, and the file is
            // rewritten in our form at once. The conversion rounds to three
            // decimals: the original stays beside it.
            result.locations.Append(text.locations.at(0));
            result.curSel = 0;
            m_keepBeforeSave =
                CopyToKeep{"old", "The older one-position " + path.filename().string(),
                           std::move(read.content.bytes)};
            result.conversion = Save(result.locations, result.curSel);
            break;
    }
    result.usable = true;
    result.form = text.form;
    return result;
}

bool LocationFile::KeepCopy(const CopyToKeep& copy, SaveResult& result) const {
    fs::path written;
    const FileError error = WriteNewFileBeside(Path(), "." + copy.suffix, copy.bytes, written);
    if (error) {
        result.saved = false;
        result.message = "Could not keep a copy of " + Absolute(Path()) + " before saving (" +
                         error.Describe() + "), so nothing was saved.";
        return false;
    }
    result.keptCopies.push_back(copy.what + " is kept as " + Absolute(written) + ".");
    return true;
}

SaveResult LocationFile::Save(const CMyPosList& locations, int curSel) {
    return SaveText(FormatLocationText(locations, curSel));
}

SaveResult LocationFile::SaveText(const std::string& text) {
    SaveResult result;
    // Someone else may have changed the file since we read or wrote it: a
    // text editor, or a second copy of the program. Their version is kept.
    FileContent now = ReadRegularFile(Path(), kMaxLocationFileBytes);
    if (now.status == ReadStatus::kRead && !now.stamp.SameContent(m_known)) {
        const CopyToKeep conflict{"conflict" + TimeSuffix(),
                                  std::string(kLocationFileName) +
                                      " was changed by another program since Tolvane read it; "
                                      "that version",
                                  std::move(now.bytes)};
        if (!KeepCopy(conflict, result)) {
            return result;
        }
        m_known = now.stamp;
    } else if (now.status == ReadStatus::kDenied || now.status == ReadStatus::kTooLarge) {
        // A file we cannot look at is never replaced unseen.
        result.saved = false;
        result.message =
            "Could not save " + Absolute(Path()) + ": the file there " +
            (now.status == ReadStatus::kTooLarge ? "is too large to check" : "could not be read") +
            ", and it is kept as it is.";
        return result;
    }
    if (m_keepBeforeSave) {
        if (!KeepCopy(*m_keepBeforeSave, result)) {
            return result;
        }
        m_keepBeforeSave.reset();
    }
    const FileError error = ReplaceFile(Path(), text);
    if (error) {
        result.saved = false;
        result.message = "Could not save " + error.Describe() + ".";
        return result;
    }
    m_known.exists = true;
    m_known.size = text.size();
    m_known.hash = ContentHash(text);
    return result;
}

}  // namespace tolvane
