// SPDX-License-Identifier: GPL-3.0-or-later
// One location as one line of the location file:
//     name,grid,latitude,longitude,beacon
// The name comes first and the grid second. The line end belongs to no field.
#pragma once

#include <string>
#include <string_view>

#include "locations/location.h"

namespace tolvane {

// Every line gives a record, whatever it holds; nothing is refused. Name and
// grid are taken byte for byte; a field the line does not reach is empty (a
// missing coordinate is 0, a missing beacon field means no beacon); text
// after a fifth comma is ignored. `line` must not hold its line end.
CLocation ParseLocationLine(std::string_view line);

// Appends the record as "%s,%s,%.3lf,%.3lf,%d" prints it (name and grid byte
// for byte), without a line end.
void AppendLocationLine(std::string& out, const CLocation& location);

}  // namespace tolvane
