// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/rotator/odd_rotctld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvane {

namespace {

constexpr const char* kDumpState =
    "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
    "south_zero=0\nrot_type=AzEl\ndone\n";
constexpr int kPollMs = 20;

bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kPollMs) > 0;
}

void Send(int fd, const std::string& bytes) {
    [[maybe_unused]] const auto sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace

OddRotctld::OddRotctld(std::optional<std::string> positionReply)
    : m_reply(std::move(positionReply)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    ::listen(m_listener, 4);
    m_thread = std::thread([this] { Serve(); });
}

OddRotctld::~OddRotctld() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::string OddRotctld::Address() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

void OddRotctld::Serve() {
    while (!m_stop) {
        if (Readable(m_listener)) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection >= 0) {
                Answer(connection);
                ::close(connection);
            }
        }
    }
}

void OddRotctld::Answer(int connection) {
    std::string received;
    while (!m_stop) {
        if (!Readable(connection)) {
            continue;
        }
        char piece[256];
        const ssize_t count = ::recv(connection, piece, sizeof piece, 0);
        if (count <= 0) {
            return;
        }
        received.append(piece, std::size_t(count));
        for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
            const std::string line = received.substr(0, end);
            received.erase(0, end + 1);
            if (line == "\\dump_state") {
                Send(connection, kDumpState);
            } else if (line == "p") {
                if (m_reply) {
                    Send(connection, *m_reply);
                }
            } else {
                Send(connection, "RPRT 0\n");
            }
        }
    }
}

}  // namespace tolvane
