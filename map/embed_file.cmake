# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds a file's bytes as an array, so that the
# program carries its map data and needs no data files at run time.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kSymbol -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "embed_file: ${INPUT} is empty")
endif()
# Sixteen bytes to a line.
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${input_name} by map/embed_file.cmake: do not edit.
#include <cstddef>

namespace tolvane::detail {

extern const unsigned char ${NAME}[];
extern const std::size_t ${NAME}Size;

const unsigned char ${NAME}[] = {
${body}
};
const std::size_t ${NAME}Size = sizeof ${NAME};

}  // namespace tolvane::detail
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
