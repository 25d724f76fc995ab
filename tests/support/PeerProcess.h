#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace baize::testing {

// The reference game server (tests/peer/peer.py) as a child process for one test: started on
// free loopback ports with a JSON scenario, killed when the object goes.
class PeerProcess {
public:
    explicit PeerProcess(const std::string& scenarioJson);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    const std::vector<std::uint16_t>& Ports() const { return ports_; }
    std::uint16_t Port(std::size_t i = 0) const { return ports_.at(i); }
    std::string PortList() const;
    // The port of the web side ("HTTP <port>", printed when the scenario has "http"); waits
    // for its line. std::runtime_error when there is none.
    std::uint16_t HttpPort() const;
    // "http://127.0.0.1:<port>/mobile", the web-login base of the web side.
    std::string WebLoginUrl() const;

    std::vector<std::string> Lines() const;
    // Lines starting with prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    bool HasLine(const std::string& prefix) const { return !LinesStartingWith(prefix).empty(); }
    // Waits (real time, for the child's I/O) until some line starts with prefix.
    bool WaitForLine(const std::string& prefix,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;
    // Writes one control line to the server's stdin ("PUSH n <actions>").
    void SendControl(const std::string& line);

private:
    void ReadLoop();

    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::vector<std::uint16_t> ports_;
};

// A loopback port with nothing listening on it (bound once, then released).
std::uint16_t UnusedLoopbackPort();

}  // namespace baize::testing
