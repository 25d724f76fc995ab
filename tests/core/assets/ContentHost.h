#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace baize::testing {

// A local content host: fixed replies by path, a count of requests per path, and "/slow",
// which answers only when the host closes (far past the test's time-outs).
class ContentHost {
public:
    ContentHost();
    ~ContentHost();

    // `contentType` empty: the reply carries no content type header.
    void Serve(const std::string& path, std::string body, std::string contentType);
    int Hits(const std::string& path) const;
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Stop();

private:
    struct Reply {
        std::string body;
        std::string contentType;
    };
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable closing_;
    bool closed_ = false;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
};

// A zip archive with the given files (path -> bytes), built with libzip.
std::string MakeZip(const std::map<std::string, std::string>& files);

}  // namespace baize::testing
