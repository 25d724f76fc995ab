/*
 * Runs the HTTP client against a local test server and checks replies, refusals, limits,
 * cancelling and the encoders for forms and queries. Sending a request only queues it; callbacks
 * are run by polling, so the fixture polls in a loop until a reply has been stored. Addresses with
 * a refused scheme fail without the network, yet are still delivered by a poll, which lets the
 * tests about callback order run without waiting. Failures arrive as a kind and a text in the
 * reply, not as exceptions.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "HttpTestServer.h"
#include "engine/http/FormEncoding.h"
#include "engine/http/HttpClient.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Polls as a frame loop would until `done` holds; the network needs real time here.
    void PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            // A fatal assertion returns from this function only, not from the test that called it,
            // so callers carry on after a timeout.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no reply in time";
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> reply;
        client.Send(std::move(request), [&](const HttpResponse& r) { reply = r; });
        // The callback writes into a local variable, so the wait has to take place before this
        // function returns.
        PollUntil([&] { return reply.has_value(); });
        // After a timeout there is no reply. An empty response lets the test go on to its own
        // checks, where reading the optional directly would be undefined.
        return reply.value_or(HttpResponse{});
    }

    HttpResponse Fetch(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return Fetch(std::move(request));
    }

    // The server is declared first and so destroyed last: the client drops its running transfers
    // while the server still exists.
    testing::HttpTestServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetsTextWithStatusAndHeadersByAnyCase) {
    const HttpResponse reply = Fetch(server.Url("/text"));
    EXPECT_TRUE(reply.Succeeded()) << reply.error;
    EXPECT_EQ(reply.failure, HttpFailure::None);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Text(), "hello, table");
    EXPECT_EQ(reply.headers.Get("x-served-by"), "test-server");
    EXPECT_EQ(reply.headers.Get("X-SERVED-BY"), "test-server");
    EXPECT_EQ(reply.ContentType(), "text/plain; charset=utf-8");
    EXPECT_FALSE(reply.headers.Has("X-Not-Sent"));
}

TEST_F(HttpClientTest, GetsBinaryBytesUnchanged) {
    const HttpResponse reply = Fetch(server.Url("/bytes"));
    ASSERT_TRUE(reply.Succeeded()) << reply.error;
    EXPECT_EQ(reply.ContentType(), "image/png");
    ASSERT_EQ(reply.Bytes().size(), 256u);
    // The body holds each byte value once, in order, so a change to zero bytes, line ends or bytes
    // above 127 would show up at its index.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(reply.Bytes()[i], i);
    }
}

TEST_F(HttpClientTest, FollowsHttpRedirectsAndKeepsOnlyTheFinalHeaders) {
    const HttpResponse reply = Fetch(server.Url("/to-text"));
    ASSERT_TRUE(reply.Succeeded()) << reply.error;
    EXPECT_EQ(reply.Text(), "hello, table");
    // Headers are collected anew for each hop, so one sent with the redirect itself must not leak
    // into the final reply.
    EXPECT_FALSE(reply.headers.Has("X-Only-On-Redirect"));
}

TEST_F(HttpClientTest, ErrorStatusIsAnErrorButKeepsTheReply) {
    const HttpResponse reply = Fetch(server.Url("/missing"));
    EXPECT_EQ(reply.failure, HttpFailure::Status);
    EXPECT_EQ(reply.status, 404);
    // For an error status the text is the server's status line, while the body stays readable.
    EXPECT_EQ(reply.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(reply.Text(), "no such thing");
}

TEST_F(HttpClientTest, PostsUrlEncodedFieldsTheServerCanRead) {
    HttpRequest request;
    request.url = server.Url("/form");
    // The values hold characters that have a meaning in a form, such as &, =, + and %, as well as
    // a two-byte UTF-8 letter and an empty value. The server can split the fields properly only if
    // these are escaped.
    request.body = HttpUrlEncodedForm{
        {{"guest_id", "guest 42&x=1"}, {"request_token", "a+b/c=d%e\xc3\xa9"}, {"empty", ""}}};
    const HttpResponse reply = Fetch(std::move(request));
    EXPECT_TRUE(reply.Succeeded()) << reply.error << ": " << reply.Text();
    EXPECT_EQ(reply.Text(), "fields ok");
}

TEST_F(HttpClientTest, PostsMultipartFieldsAndFiles) {
    HttpRequest request;
    request.url = server.Url("/multipart");
    // The last two members of each part are the file name and content type. Parts without them are
    // plain fields.
    request.body = HttpMultipartForm{{
        {"data", "{\"orderId\": \"GPA.1\"}", std::nullopt, std::nullopt},
        {"signature", "c2lnbg==", std::nullopt, std::nullopt},
        {"picture", std::string("\x89PNG\0\x01", 6), "avatar.png", "image/png"},
    }};
    const HttpResponse reply = Fetch(std::move(request));
    EXPECT_TRUE(reply.Succeeded()) << reply.error << ": " << reply.Text();
    EXPECT_EQ(reply.Text(), "multipart ok");
}

TEST_F(HttpClientTest, PostsAPreEncodedBodyWithItsContentType) {
    std::optional<HttpResponse> reply;
    // The body is already encoded and must go out byte for byte. Encoding it again would turn each
    // % into %25, and the lower-case hex digits must survive as well.
    client.Post(server.Url("/raw"), "data=%7b%22a%22%3a1%7d", "application/x-www-form-urlencoded",
                [&](const HttpResponse& r) { reply = r; });
    PollUntil([&] { return reply.has_value(); });
    EXPECT_EQ(reply->Text(), "application/x-www-form-urlencoded|data=%7b%22a%22%3a1%7d");
}

TEST_F(HttpClientTest, ATransferLongerThanItsTimeoutFails) {
    HttpRequest request;
    request.url = server.Url("/slow");
    // The limit covers the whole transfer and is far below the fixture's ten-second deadline, so
    // the client's own timeout is what ends the wait.
    request.timeout = std::chrono::milliseconds(200);
    const HttpResponse reply = Fetch(std::move(request));
    EXPECT_EQ(reply.failure, HttpFailure::Timeout);
    EXPECT_NE(reply.error.find("timed out"), std::string::npos) << reply.error;
}

TEST_F(HttpClientTest, RefusesEverySchemeButHttpAndHttps) {
    // The last two addresses begin with http and pass a check of the requested address alone. They
    // must be refused all the same, with the same kind of failure as a direct request.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), "ftp://127.0.0.1:" + std::to_string(server.Port()),
          std::string("gopher://example.org/"), std::string("127.0.0.1/text"),
          std::string("javascript:alert(1)"), std::string("http:/one-slash"), std::string(""),
          server.Url("/to-ftp"), server.Url("/to-file")}) {
        const HttpResponse reply = Fetch(url);
        EXPECT_EQ(reply.failure, HttpFailure::UnsupportedScheme) << url << ": " << reply.error;
        EXPECT_FALSE(reply.Succeeded());
        EXPECT_TRUE(reply.body.empty()) << url;
    }
    // Schemes are compared without regard to case, and an address with no path after the host is
    // accepted.
    for (const char* url : {"http://a.example/", "HTTPS://a.example/x?y=1", "Http://a.example"}) {
        EXPECT_TRUE(HttpClient::IsSupportedUrl(url)) << url;
    }
}

TEST_F(HttpClientTest, ARefusedAddressKeepsItsQueryOutOfTheErrorText) {
    // The query may carry a session id, and error texts tend to be logged or shown, so the refusal
    // must not repeat it.
    const HttpResponse reply = Fetch("ftp://example.org/login?session_id=abc123secret");
    EXPECT_EQ(reply.error.find("abc123secret"), std::string::npos) << reply.error;
}

TEST_F(HttpClientTest, AReplyOverTheCapFailsWithAClearError) {
    struct Case {
        const char* path;
        std::size_t cap;
        bool fits;
    };
    // The body is 2000 bytes, so a cap of 2000 still fits and 1999 is one too few. A chunked reply
    // states no total length up front, which means the cap also has to be applied while data
    // arrives.
    for (const Case c : {Case{"/big-fixed", 1999, false}, Case{"/big-chunked", 1999, false},
                         Case{"/big-fixed", 2000, true}, Case{"/big-chunked", 2000, true}}) {
        HttpRequest request;
        request.url = server.Url(c.path);
        request.maxReplyBytes = c.cap;
        const HttpResponse reply = Fetch(std::move(request));
        if (c.fits) {
            EXPECT_TRUE(reply.Succeeded()) << c.path << ": " << reply.error;
            EXPECT_EQ(reply.body.size(), 2000u) << c.path;
        } else {
            EXPECT_EQ(reply.failure, HttpFailure::TooLarge) << c.path << ": " << reply.error;
            EXPECT_NE(reply.error.find("larger than the limit of 1999 bytes"), std::string::npos)
                << reply.error;
            // The part received before the limit was hit is discarded, so callers can't mistake it
            // for a whole reply.
            EXPECT_TRUE(reply.body.empty()) << c.path;
        }
    }
}

TEST_F(HttpClientTest, AClosedPortIsATransportError) {
    // Binds a socket to find a port that is free, then gives it up. The port field is left at
    // zero, which asks the system to pick one.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port that was picked is known only after binding, so it is read back here. It is in
    // network byte order and needs ntohs before it goes into the address.
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);  // nothing listens there now
    const HttpResponse reply =
        Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    EXPECT_EQ(reply.failure, HttpFailure::Transport);
    EXPECT_FALSE(reply.error.empty());
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    // The macro expands to a string literal, which the compiler joins with the path after it.
    const std::string fixtures = BAIZE_SOURCE_DIR "/tests/engine/http/fixtures/";
    httplib::SSLServer tls((fixtures + "self-signed-cert.pem").c_str(),
                           (fixtures + "self-signed-key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("should not be read", "text/plain");
    });
    // Binding takes place before the thread starts, so the port is known here without waiting for
    // the server loop.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { tls.listen_after_bind(); });

    const HttpResponse reply = Fetch("https://127.0.0.1:" + std::to_string(port) + "/secret");
    EXPECT_EQ(reply.failure, HttpFailure::Transport);
    // The text must mention the certificate, because a refused connection would also count as a
    // transport failure.
    EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
    EXPECT_TRUE(reply.body.empty());

    // Stopping a server that isn't running yet has no effect, and the join below would then wait
    // forever. The loop makes sure the listening thread has got that far.
    while (!tls.is_running()) {
        std::this_thread::yield();
    }
    tls.stop();
    loop.join();
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    bool insidePoll = false;
    int delivered = 0;
    const auto caller = std::this_thread::get_id();
    // The flag is true only around the call to Poll, so a callback run from Get, or between polls,
    // fails the first check. The thread id catches one run on a worker thread.
    auto check = [&](const HttpResponse&) {
        EXPECT_TRUE(insidePoll);
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++delivered;
    };
    // A refused address fails without the network, and still waits for Poll.
    client.Get("file:///etc/passwd", check);
    client.Get(server.Url("/text"), check);
    EXPECT_EQ(delivered, 0);
    // The refused request counts as pending too, since its callback has not run yet.
    EXPECT_EQ(client.PendingCount(), 2u);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (delivered < 2 && std::chrono::steady_clock::now() < deadline) {
        insidePoll = true;
        client.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ACallbackStartingARequestDoesNotRunItsCallbackAtOnce) {
    int outer = 0;
    int inner = 0;
    // The outer callback starts a request that fails at once. Its callback must wait for the next
    // poll, or a callback that always retries could keep a single poll from ever returning.
    client.Get("ftp://refused.example/", [&](const HttpResponse&) {
        ++outer;
        client.Get("ftp://refused.example/again", [&](const HttpResponse&) { ++inner; });
    });
    client.Poll();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    client.Poll();
    EXPECT_EQ(inner, 1);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    int cancelledCalls = 0;
    std::optional<HttpResponse> other;
    HttpRequestHandle handle =
        client.Get(server.Url("/text"), [&](const HttpResponse&) { ++cancelledCalls; });
    EXPECT_TRUE(handle.IsPending());
    // The first cancel reports that it stopped the request, and the second that there was nothing
    // left to stop.
    EXPECT_TRUE(handle.Cancel());
    EXPECT_FALSE(handle.Cancel());
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(client.PendingCount(), 0u);

    // A request started later finishing shows the cancelled one had time to arrive.
    client.Get(server.Url("/text"), [&](const HttpResponse& r) { other = r; });
    PollUntil([&] { return other.has_value(); });
    // A few more polls give a late reply for the cancelled request the chance to be delivered by
    // mistake.
    for (int i = 0; i < 5; ++i) {
        client.Poll();
    }
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(HttpClientTest, ACallbackMayCancelARequestDeliveredInTheSamePoll) {
    HttpRequestHandle second;
    bool secondRan = false;
    // The handle is captured by reference and assigned on the next line. That works because the
    // callback can't run before the poll.
    client.Get("ftp://a.example/", [&](const HttpResponse&) { second.Cancel(); });
    second = client.Get("ftp://b.example/", [&](const HttpResponse&) { secondRan = true; });
    // Both failures are ready for the first poll, so the cancel has to reach a reply that is
    // already due. The second poll shows it wasn't merely put off.
    client.Poll();
    client.Poll();
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(second.IsCancelled());
}

TEST_F(HttpClientTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
    testing::LogCapture log;
    bool laterRan = false;
    client.Get("ftp://a.example/", [](const HttpResponse&) { throw std::runtime_error("boom"); });
    client.Get("ftp://b.example/", [&](const HttpResponse&) { laterRan = true; });
    // The exception must stay inside the poll. If it escaped, the second callback would be skipped
    // and the frame loop would be interrupted.
    EXPECT_NO_THROW(client.Poll());
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsItsRequestsAndLeavesHandlesUsable) {
    HttpRequestHandle running;
    HttpRequestHandle refused;
    bool called = false;
    {
        HttpClient shortLived;
        running = shortLived.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        // This poll lets the slow request get going, so the client is destroyed with a transfer
        // under way. The request after it is never polled, which covers a failure still waiting
        // for delivery.
        shortLived.Poll();
        refused = shortLived.Get("ftp://a.example/", [&](const HttpResponse&) { called = true; });
        EXPECT_TRUE(running.IsPending());
    }
    EXPECT_FALSE(called);
    // The handles outlive their client, so they must answer without reaching into it: nothing is
    // pending and nothing can be cancelled.
    EXPECT_FALSE(running.IsPending());
    EXPECT_FALSE(refused.IsPending());
    EXPECT_FALSE(running.Cancel());
}

TEST(FormEncoding, KeepsUnreservedBytesAndEscapesTheRest) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A space becomes + and a real + becomes %2B, so the two stay apart. Bytes are escaped one by
    // one, which turns the two-byte letter into %C3%A9. The zero byte needs a string with an
    // explicit length, as a literal would end there.
    const Case cases[] = {
        {"azAZ09-._~", "azAZ09-._~"},         {"a b", "a+b"},
        {"+&=%/?#", "%2B%26%3D%25%2F%3F%23"}, {"\xc3\xa9", "%C3%A9"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormEncode(c.in), c.out);
    }
    // Names are encoded as well as values, pairs are joined with &, and an empty value keeps its
    // equals sign.
    EXPECT_EQ(FormEncode(std::vector<HttpFormField>{{"user id", "1 2"}, {"k", ""}}),
              "user+id=1+2&k=");
}

// Differs from the form encoding in the space alone: %20 is read as a space anywhere in an
// address, whereas + has that meaning only in form data.
TEST(QueryEncoding, WritesTheSpaceAsPercentTwentyAndEscapesDelimiters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"azAZ09-._~", "azAZ09-._~"}, {"a b", "a%20b"},       {"a+b", "a%2Bb"},
        {"&=?#/", "%26%3D%3F%23%2F"}, {"\xc3\xa9", "%C3%A9"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueryEncode(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace baize::engine
