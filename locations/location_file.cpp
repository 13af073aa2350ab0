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

std::string UnusableReason(ReadStatus status) {
    switch (status) {
        case ReadStatus::kDenied:
            return "Permission denied.";
        case ReadStatus::kNotRegular:
            return "It is not a regular file.";
        case ReadStatus::kTooLarge:
            return "It is too large.";
        default:
            return "It could not be read.";
    }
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

LoadResult LocationFile::Load(CMyPosList& locations, int& curSel) {
    // The predecessors wrote TOLV.DAT; on a file system that tells case apart
    // that is another file, read only when ours does not exist at all. A link
    // named Tolv.dat that points to nothing yet is ours.
    fs::path path = Path();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        const fs::path legacy = m_directory / kLegacyLocationFileName;
        if (fs::exists(legacy, error)) {
            path = legacy;
        }
    }

    LoadResult result;
    m_keepBeforeSave.reset();
    FileContent content = ReadRegularFile(path, kMaxLocationFileBytes);
    m_known = path == Path() ? content.stamp : FileStamp{};
    if (content.status != ReadStatus::kRead) {
        if (content.status != ReadStatus::kMissing) {
            result.reason = UnusableReason(content.status);
        }
        return result;
    }
    LocationText text = ParseLocationText(content.bytes);

    switch (text.form) {
        case LocationTextForm::Empty:
            result.usable = true;
            return result;
        case LocationTextForm::Refused:
            result.reason = text.tooManyLines
                                ? "It is too large."
                                : "Its first line is neither \"CurSel: <number>\" nor two numbers.";
            if (path == Path()) {
                m_keepBeforeSave = CopyToKeep{"unusable" + TimeSuffix(),
                                              std::string("The unusable ") + kLocationFileName,
                                              std::move(content.bytes)};
            }
            return result;
        case LocationTextForm::Current:
            locations = std::move(text.locations);
            curSel = text.curSel;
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
                                              std::move(content.bytes)};
            }
            break;
        case LocationTextForm::Older:
            // The older file's one position joins the list, which is empty
            // at start-up, and the file is rewritten in our form at once. The
            // conversion rounds to three decimals: the original stays beside it.
            locations.Append(text.locations.at(0));
            curSel = 0;
            m_keepBeforeSave =
                CopyToKeep{"old", "The older one-position " + path.filename().string(),
                           std::move(content.bytes)};
            result.conversion = Save(locations, curSel);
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
