// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/rotctld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tolvane {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The output of a command line, and whether it ended well.
std::optional<std::string> Output(const std::string& line) {
    FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char piece[256];
    while (std::fgets(piece, sizeof piece, pipe) != nullptr) {
        output += piece;
    }
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

}  // namespace

int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

Rotctld::Rotctld(int port)
    : m_port(port != 0 ? port : FreePort()),
      m_process(ChildProcess::Start("/usr/bin/rotctld",
                                    {"-m", "1", "-T", "127.0.0.1", "-t", std::to_string(m_port)})) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_process && !m_process->Poll() && std::chrono::steady_clock::now() < end) {
        if (Accepts(m_port)) {
            m_running = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string Rotctld::Address() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

void Rotctld::Kill() {
    m_process.reset();  // kills what is still running
    m_running = false;
}

std::optional<double> Rotctld::HeadingByRotctl() const {
    const std::optional<std::string> output = Output("/usr/bin/rotctl -m 2 -r " + Address() + " p");
    if (!output) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double azimuth = std::strtod(output->c_str(), &end);
    return end == output->c_str() ? std::nullopt : std::optional(azimuth);
}

bool Rotctld::CommandByRotctl(const std::string& command) const {
    return Output("/usr/bin/rotctl -m 2 -r " + Address() + " " + command).has_value();
}

}  // namespace tolvane
