// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-path: bearing, distance and long path from the command line, for
// scripts and logs. The work is RunPathCli's.
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "path_cli/path_cli.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Logs pass through byte for byte, and every line ends in LF, as on Linux.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tolvane::RunPathCli(arguments, {std::cin, std::cout, std::cerr});
}
