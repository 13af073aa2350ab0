// SPDX-License-Identifier: GPL-3.0-or-later
// The saved locations, in file order. The list owns its records; a record's
// address stays the same while it is in the list, whatever is appended or
// removed elsewhere.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "locations/location.h"

namespace tolvane {

class CMyPosList {
public:
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    // Valid for 0 <= index < size().
    CLocation& at(std::size_t index) { return *m_records.at(index); }
    const CLocation& at(std::size_t index) const { return *m_records.at(index); }

    // Appends a copy of `location` and returns the stored record.
    CLocation& Append(const CLocation& location) {
        m_records.push_back(std::make_unique<CLocation>(location));
        return *m_records.back();
    }
    // The same, taking over the record's strings: the reader's way, where a
    // name may be long.
    CLocation& Append(CLocation&& location) {
        m_records.push_back(std::make_unique<CLocation>(std::move(location)));
        return *m_records.back();
    }
    void RemoveAt(std::size_t index) { m_records.erase(m_records.begin() + std::ptrdiff_t(index)); }
    void Clear() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<CLocation>> m_records;
};

}  // namespace tolvane
