// SPDX-License-Identifier: GPL-3.0-or-later
// A running copy of the program that writes settings as fast as it can,
// started several times at once by the registry tests:
//   registry_writer own|shared COPY GO
// Every copy starts writing when the file GO exists, so that all of them
// write at the same time; the exit status is 0 when every write was stored.
// What each mode writes is in registry_writer.h.
#include "tests/registry/registry_writer.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "registry/registry.h"
#include "tests/support/private_registry.h"

using namespace tolvane;
using namespace tolvane::registry_writer;

namespace {

bool WaitFor(const std::filesystem::path& go) {
    constexpr auto kLongest = std::chrono::seconds(60);
    const auto end = std::chrono::steady_clock::now() + kLongest;
    while (!std::filesystem::exists(go)) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool WriteOwn(int copy) {
    auto key = RegistryKey::OpenForWriting(kVersionKey);
    for (int i = 0; key && i < kOwnWrites; ++i) {
        const auto value = uint32_t(i);
        if (!key->SetValue(OwnName(copy, i % kOwnNames), REG_DWORD, &value, sizeof value)) {
            return false;
        }
    }
    return key.has_value();
}

bool WriteShared(int copy) {
    for (int i = 0; i < kSharedRounds; ++i) {
        const auto mine = uint32_t(i);
        const auto shared = uint32_t(copy << 16 | i);
        const std::string edge(reinterpret_cast<const char*>(&shared), sizeof shared);
        auto version = RegistryKey::OpenForWriting(kVersionKey);
        auto edges = RegistryKey::OpenForWriting(kEdgesKey);
        if (!version || !edges ||
            !version->SetValue(SharedName(copy), REG_DWORD, &mine, sizeof mine) ||
            !version->SetValue("Shared", REG_DWORD, &shared, sizeof shared) ||
            !edges
                 ->SetValues({{kEdges[0], REG_DWORD, edge},
                              {kEdges[1], REG_DWORD, edge},
                              {kEdges[2], REG_DWORD, edge},
                              {kEdges[3], REG_DWORD, edge}})
                 .stored) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || !PrivateRegistry::Join() || !WaitFor(argv[3])) {
        return 2;
    }
    const std::string mode = argv[1];
    const int copy = std::atoi(argv[2]);
    const bool written = mode == "own" ? WriteOwn(copy) : WriteShared(copy);
    return written ? 0 : 1;
}
