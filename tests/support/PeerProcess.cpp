/*
 * Runs a Python server as a child process and talks to it through two pipes: control lines go to
 * its stdin, and a reader thread collects its stdout into `lines_`. The constructor returns once
 * the child has announced its ports. Queries and waits work on the collected lines under `mutex_`,
 * and `changed_` wakes waiters when a line is added.
 */
#include "support/PeerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace baize::testing {

PeerProcess::PeerProcess(const std::string& scenarioJson) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Built before the fork, so the child has little to do before it executes Python.
    const std::string script = std::string(BAIZE_SOURCE_DIR) + "/tests/peer/peer.py";
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        // The -u flag turns off Python's output buffering, so the port line reaches the pipe as
        // soon as it is printed.
        execlp("python3", "python3", "-u", script.c_str(), "--scenario-json", scenarioJson.c_str(),
               static_cast<char*>(nullptr));
        // Reached only if the exec failed; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    close(in[0]);
    // The parent must drop its copy of the write end, or the reader would never see end of file
    // after the child dies.
    close(out[1]);
    stdinFd_ = in[1];
    stdoutFd_ = out[0];
    reader_ = std::thread([this] { ReadLoop(); });
    if (!WaitForLine("PORTS ", std::chrono::milliseconds(10000))) {
        throw std::runtime_error("peer did not start");
    }
    // "PORTS 4000 4001" loses its six-character prefix and yields 4000 and 4001.
    std::istringstream first(LinesStartingWith("PORTS ").front().substr(6));
    unsigned port;
    while (first >> port) {
        ports_.push_back(static_cast<std::uint16_t>(port));
    }
}

PeerProcess::~PeerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stdinFd_ >= 0) {
        close(stdinFd_);
    }
    if (reader_.joinable()) {
        reader_.join();  // the pipe reaches end of file once the child is gone
    }
    if (stdoutFd_ >= 0) {
        close(stdoutFd_);
    }
}

void PeerProcess::ReadLoop() {
    std::string partial;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(stdoutFd_, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        // A read can end mid-line: after "A\nB", A is stored and B waits for the next read. A last
        // line without a newline is dropped.
        partial.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            {
                std::lock_guard g(mutex_);
                lines_.push_back(partial.substr(0, nl));
            }
            changed_.notify_all();
            partial.erase(0, nl + 1);
        }
    }
}

std::string PeerProcess::PortList() const {
    std::string out;
    for (auto p : ports_) {
        out += (out.empty() ? "" : ",") + std::to_string(p);
    }
    return out;
}

std::uint16_t PeerProcess::HttpPort() const {
    if (!WaitForLine("HTTP ", std::chrono::milliseconds(5000))) {
        throw std::runtime_error("the peer has no web side (no \"http\" in its scenario)");
    }
    return static_cast<std::uint16_t>(std::stoi(LinesStartingWith("HTTP ").front().substr(5)));
}

std::string PeerProcess::WebLoginUrl() const {
    return "http://127.0.0.1:" + std::to_string(HttpPort()) + "/mobile";
}

std::vector<std::string> PeerProcess::Lines() const {
    std::lock_guard g(mutex_);
    return lines_;
}

std::vector<std::string> PeerProcess::LinesStartingWith(const std::string& prefix) const {
    std::lock_guard g(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        if (l.rfind(prefix, 0) == 0) {
            out.push_back(l);
        }
    }
    return out;
}

bool PeerProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout) const {
    std::unique_lock g(mutex_);
    // The predicate is checked before sleeping, so a line that has already arrived succeeds at
    // once. Lines are never removed, so a second wait on the same prefix matches the old line.
    return changed_.wait_for(g, timeout, [&] {
        for (const auto& l : lines_) {
            if (l.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    });
}

std::uint16_t UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads the choice back in network byte order.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

void PeerProcess::SendControl(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may accept only part of the text, so the loop continues from the first unwritten
        // byte.
        const ssize_t n = write(stdinFd_, text.data() + written, text.size() - written);
        if (n <= 0) {
            throw std::runtime_error("the reference server's stdin is closed");
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace baize::testing
