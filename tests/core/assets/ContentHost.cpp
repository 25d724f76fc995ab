/*
 * Runs a small HTTP server on its own thread and builds zip archives for it to serve. Tests set
 * replies and read counts on their thread while handlers run on the server's, so both maps are
 * guarded by one mutex. Construction returns once the server is running, and Stop releases waiting
 * replies before it joins the thread.
 */
#include "ContentHost.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/TempDir.h"

namespace baize::testing {

ContentHost::ContentHost() {
    // Registered before the catch-all, since handlers are tried in order and ".*" would otherwise
    // answer this path with 404.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        {
            std::lock_guard lock(mutex_);
            ++hits_["/slow"];
        }
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so other requests and Hits carry on. The predicate also
        // covers a host that closed before the wait began.
        closing_.wait_for(lock, std::chrono::seconds(20), [this] { return closed_; });
        res.set_content("{}", "application/json");
    });
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so requests for unknown paths show up in Hits too.
        ++hits_[req.path];
        auto it = replies_.find(req.path);
        if (it == replies_.end()) {
            res.status = 404;
            return;
        }
        res.body = it->second.body;
        if (!it->second.contentType.empty()) {
            res.set_header("Content-Type", it->second.contentType);
        }
    });
    // Binding here, before the thread starts, makes the port known for Url.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) {
        throw std::runtime_error("no free port");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::yield();
    }
}

ContentHost::~ContentHost() {
    Stop();
}

// May be called again, as the destructor does after a test's own call: the joinable check skips a
// thread already joined.
void ContentHost::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex and before the notification, so a "/slow" handler cannot miss it and
        // hold up the join for its full 20 seconds.
        closed_ = true;
    }
    closing_.notify_all();
    server_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ContentHost::Serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    replies_[path] = Reply{std::move(body), std::move(contentType)};
}

int ContentHost::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

std::string MakeZip(const std::map<std::string, std::string>& files) {
    TempDir dir;
    const auto path = dir.Path() / "bundle.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open failed");
    }
    for (const auto& [name, bytes] : files) {
        // The final 0 leaves the bytes owned by `files`. libzip reads them only in zip_close, so
        // they must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that was not added still belongs to the caller; once added, it belongs to
            // the archive.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("zip_file_add failed");
        }
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error("zip_close failed");
    }
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace baize::testing
