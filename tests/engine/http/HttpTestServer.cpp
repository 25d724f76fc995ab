/*
 * Runs a small HTTP server inside the test process, so that a client can be tried against real
 * sockets. The constructor registers the routes, binds a free loopback port and then starts a
 * thread that runs the accept loop. GET routes serve fixed replies, redirects, a delayed reply and
 * large bodies, while POST routes check what arrived and answer 400 with a reason on a mismatch.
 * The mutex, condition variable and closing flag exist so that the destructor can release a held
 * request before it stops the loop and joins the thread.
 */
#include "HttpTestServer.h"

#include <chrono>
#include <stdexcept>

namespace baize::testing {
namespace {

// The reason travels in the body, so a failing client test can show which check refused the
// request.
void Reject(httplib::Response& res, const std::string& why) {
    res.status = 400;
    res.set_content(why, "text/plain");
}

}  // namespace

std::string HttpTestServer::AllByteValues() {
    std::string bytes;
    // The counter is an int because a one-byte counter could never reach 256 and the loop would
    // not end.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    return bytes;
}

HttpTestServer::HttpTestServer() {
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Served-By", "test-server");
        res.set_content("hello, table", "text/plain; charset=utf-8");
    });
    server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(AllByteValues(), "image/png");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such thing", "text/plain");
    });
    server_.Get("/to-text", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Only-On-Redirect", "1");
        res.set_redirect("/text");
    });
    // The port is read when a request arrives, since it is still -1 while the routes are being
    // registered.
    server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/text");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        // Held until the test ends, far past any time-out the tests set.
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(10), [this] { return closing_; });
        res.set_content("late", "text/plain");
    });
    server_.Get("/big-fixed", [](const httplib::Request&, httplib::Response& res) {
        // The length is known up front, so the reply announces 2000 bytes in Content-Length,
        // unlike the chunked route below.
        res.set_content(std::string(2000, 'b'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [sent = 0](size_t, httplib::DataSink& sink) mutable {
                                             if (sent < 2000) {
                                                 const std::string chunk(100, 'c');
                                                 sink.write(chunk.data(), chunk.size());
                                                 sent += 100;
                                             } else {
                                                 sink.done();
                                             }
                                             return true;
                                         });
    });
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Content-Type") != "application/x-www-form-urlencoded") {
            return Reject(res, "content type " + req.get_header_value("Content-Type"));
        }
        // The expected values hold a space, '&', '=', '+', '/', '%' and non-ASCII bytes, which
        // survive only if the client percent-encodes them. The empty field needs has_param as
        // well, because a missing parameter also reads as an empty string.
        if (req.get_param_value("guest_id") != "guest 42&x=1" ||
            req.get_param_value("request_token") != "a+b/c=d%e\xc3\xa9" ||
            !req.has_param("empty") || !req.get_param_value("empty").empty()) {
            return Reject(res, "fields " + req.body);
        }
        res.set_content("fields ok", "text/plain");
    });
    server_.Post("/multipart", [](const httplib::Request& req, httplib::Response& res) {
        if (!req.is_multipart_form_data()) {
            return Reject(res, "not multipart");
        }
        const auto data = req.get_file_value("data");
        const auto signature = req.get_file_value("signature");
        const auto picture = req.get_file_value("picture");
        if (data.content != "{\"orderId\": \"GPA.1\"}" || signature.content != "c2lnbg==" ||
            !data.filename.empty()) {
            return Reject(res, "fields");
        }
        // The explicit length 6 keeps the zero byte and the byte after it, where a plain literal
        // would end at the zero.
        if (picture.filename != "avatar.png" || picture.content_type != "image/png" ||
            picture.content != std::string("\x89PNG\0\x01", 6)) {
            return Reject(res, "file part");
        }
        res.set_content("multipart ok", "text/plain");
    });
    server_.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind the test server");
    }
    // The socket listens from here on; connections wait in its backlog until the loop runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex means a handler cannot miss the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    released_.notify_all();
    // stop() only reaches a loop that has started.
    while (!server_.is_running()) {
        std::this_thread::yield();
    }
    server_.stop();
    thread_.join();
}

}  // namespace baize::testing
