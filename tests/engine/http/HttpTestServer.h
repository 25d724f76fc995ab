#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace baize::testing {

// A local server on a free loopback port with the routes the client tests use.
class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Bytes served by "/bytes": every value 0 to 255 once.
    static std::string AllByteValues();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
};

}  // namespace baize::testing
