/*
 * Runs HTTP requests on libcurl's multi interface, driven entirely by the caller's polling.
 * Sending builds a transfer and either adds it to the running ones or, when it fails early, to a
 * finished list. Polling drops cancelled transfers, lets curl move data, turns completed transfers
 * into responses and then runs the callbacks. A state object shared with the request handle
 * carries cancellation in and completion out. Network progress and callbacks happen only inside
 * Poll, so it has to be called regularly.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/FormEncoding.h"
#include "engine/log/Log.h"

namespace baize::engine {
namespace {

constexpr long kMaxRedirects = 10;

void InitialiseCurlOnce() {
    // curl_global_init is process-wide, so all clients share this flag, and a client created at
    // the same moment on another thread waits until the call is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return HttpHeaders::NamesEqual(a, b);
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Addresses go into error texts: drop the query, which may carry tokens.
std::string WithoutQuery(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace

// A transfer has one owner at a time: the running map, the finished list, or Poll's local list
// while it is being delivered. The map is keyed by the easy handle because curl reports completion
// by that handle.
struct HttpClient::Impl {
    // Curl keeps raw pointers to this object and its error buffer, so it must not change address
    // while the easy handle lives. Holding it by unique_ptr lets the containers move it freely.
    struct Transfer {
        CURL* easy = nullptr;
        curl_mime* mime = nullptr;
        curl_slist* headerList = nullptr;
        HttpCallback callback;
        std::shared_ptr<HttpRequestHandle::State> state;
        HttpResponse response;
        std::string statusLine;
        std::size_t maxReplyBytes = 0;
        // Set when OnBody stops the transfer, because curl itself then reports only a write error.
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        // The easy handle goes first because it still refers to the form and the header list. Both
        // of those free functions accept null, so a transfer that was set up only in part is
        // released the same way.
        ~Transfer() {
            if (easy != nullptr) {
                curl_easy_cleanup(easy);
            }
            curl_mime_free(mime);
            curl_slist_free_all(headerList);
        }
    };

    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Finished without touching the network (refused address, setup failure); delivered on the
    // next Poll so a callback never runs inside Send.
    std::vector<std::unique_ptr<Transfer>> finished;

    Impl() {
        InitialiseCurlOnce();
        multi = curl_multi_init();
    }

    ~Impl() {
        // Their callbacks will never run: the handles must not look pending.
        for (auto& transfer : finished) {
            transfer->state->cancelled = true;
        }
        for (auto& [easy, transfer] : running) {
            transfer->state->cancelled = true;
            // Each easy handle leaves the multi handle before clear() destroys it, and the multi
            // handle is cleaned up last, when nothing is attached to it.
            curl_multi_remove_handle(multi, easy);
        }
        running.clear();
        curl_multi_cleanup(multi);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Tested before appending, so the stored body never exceeds the limit: with a limit of
        // 1000 and 900 bytes held, a block of 100 is accepted and one of 101 ends the transfer.
        if (transfer->response.body.size() + bytes > transfer->maxReplyBytes) {
            transfer->tooLarge = true;
            return 0;  // makes the transfer fail
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    // Curl passes one complete header line per call. The blank line that ends the headers has no
    // colon and is ignored. Returning the full byte count tells curl to carry on.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // Each response of a redirect chain (or a proxy's) starts over.
            transfer->response.headers.Clear();
            transfer->statusLine = std::string(Trim(line));
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->response.headers.Add(std::string(Trim(line.substr(0, colon))),
                                           std::string(Trim(line.substr(colon + 1))));
        }
        return bytes;
    }

    // Only records the outcome and hands the transfer back; the caller must queue it for the
    // failure to reach the callback.
    std::unique_ptr<Transfer> Fail(std::unique_ptr<Transfer> transfer, HttpFailure failure,
                                   std::string error) {
        transfer->response.failure = failure;
        transfer->response.error = std::move(error);
        return transfer;
    }

    // The request is needed only during this call, since curl copies the address, the body and the
    // form parts. A false result means the transfer must not be started; whatever was allocated by
    // then belongs to the transfer and is freed with it.
    bool Configure(Transfer& t, HttpRequest& request) {
        CURL* e = t.easy;
        bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        // Redirect targets have their own protocol list, so a server cannot redirect the request
        // to another kind of address.
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
        ok = ok &&
             curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS) ==
                       CURLE_OK;
#endif
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Curl reads 0 as "use the default" for the connect timeout and as "no limit" for the
        // total one. Raising both to at least 1 ms makes a zero or negative setting expire almost
        // at once instead.
        curl_easy_setopt(
            e, CURLOPT_CONNECTTIMEOUT_MS,
            static_cast<long>(std::max<std::int64_t>(1, request.connectTimeout.count())));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max<std::int64_t>(1, request.timeout.count())));
        // Refuses early when the server announces a longer reply; OnBody catches the rest.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxReplyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

        if (auto* form = std::get_if<HttpUrlEncodedForm>(&request.body)) {
            const std::string encoded = FormEncode(form->fields);
            ok = ok && SetBody(t, encoded, "application/x-www-form-urlencoded");
        } else if (auto* raw = std::get_if<HttpRawBody>(&request.body)) {
            ok = ok && SetBody(t, raw->data, raw->contentType);
        } else if (auto* multipart = std::get_if<HttpMultipartForm>(&request.body)) {
            t.mime = curl_mime_init(e);
            // From here ok also guards the loop: the first part that fails stops the building, and
            // the form is then not attached.
            ok = ok && t.mime != nullptr;
            for (const HttpFormPart& part : multipart->parts) {
                if (!ok) {
                    break;
                }
                curl_mimepart* field = curl_mime_addpart(t.mime);
                ok = field != nullptr && curl_mime_name(field, part.name.c_str()) == CURLE_OK &&
                     curl_mime_data(field, part.data.data(), part.data.size()) == CURLE_OK &&
                     (!part.fileName ||
                      curl_mime_filename(field, part.fileName->c_str()) == CURLE_OK) &&
                     (!part.contentType ||
                      curl_mime_type(field, part.contentType->c_str()) == CURLE_OK);
            }
            ok = ok && curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime) == CURLE_OK;
        }
        return ok;
    }

    // Sends the data as a POST body. The size has to be set before the copy: curl then copies that
    // many bytes, zero bytes included, where it would otherwise stop at the first zero. Copying is
    // required because the encoded form text is a local of Configure and is gone before the
    // transfer runs.
    bool SetBody(Transfer& t, const std::string& data, const std::string& contentType) {
        CURL* e = t.easy;
        bool ok = curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                   static_cast<curl_off_t>(data.size())) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, data.data()) == CURLE_OK;
        // With an empty content type no header is set here, and curl adds its own default for a
        // POST.
        if (ok && !contentType.empty()) {
            t.headerList = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
            ok = t.headerList != nullptr &&
                 curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList) == CURLE_OK;
        }
        return ok;
    }

    // Translates curl's result into the response. The size limit is tested first, since an aborted
    // body would otherwise look like a transport failure. The HTTP status counts as a failure only
    // when the exchange itself succeeded.
    void Complete(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = t.response;
        response.status = static_cast<int>(status);
        // Curl fills the buffer only when it has something more specific to say; otherwise the
        // general text for the code is used.
        const std::string detail =
            t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.failure = HttpFailure::TooLarge;
            response.error =
                "reply larger than the limit of " + std::to_string(t.maxReplyBytes) + " bytes";
            response.body.clear();
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.failure = HttpFailure::Timeout;
            response.error = "timed out: " + detail;
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
            response.failure = HttpFailure::UnsupportedScheme;
            response.error = "refused address: " + detail;
        } else if (code != CURLE_OK) {
            response.failure = HttpFailure::Transport;
            response.error = detail;
        } else if (status >= 400) {
            response.failure = HttpFailure::Status;
            response.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl type.
HttpClient::~HttpClient() = default;

bool HttpClient::IsSupportedUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view scheme = url.substr(0, colon);
    return (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) &&
           url.substr(colon).starts_with("://");
}

// Returns a handle in every case. Even an address refused at once is reported through the
// callback, on the next Poll, so callers have a single path for failures.
HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->callback = std::move(callback);
    transfer->state = std::make_shared<HttpRequestHandle::State>();
    transfer->maxReplyBytes = request.maxReplyBytes;
    HttpRequestHandle handle(transfer->state);

    if (!IsSupportedUrl(request.url)) {
        impl_->finished.push_back(
            impl_->Fail(std::move(transfer), HttpFailure::UnsupportedScheme,
                        "refused address (only http and https): " + WithoutQuery(request.url)));
        return handle;
    }
    transfer->easy = curl_easy_init();
    // The order matters: Configure needs a valid easy handle, and the transfer is added to the
    // multi handle only once it is fully configured.
    if (transfer->easy == nullptr || impl_->multi == nullptr ||
        !impl_->Configure(*transfer, request) ||
        curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
        impl_->finished.push_back(
            impl_->Fail(std::move(transfer), HttpFailure::Transport,
                        "cannot set up the request for " + WithoutQuery(request.url)));
        return handle;
    }
    CURL* easy = transfer->easy;
    impl_->running.emplace(easy, std::move(transfer));
    return handle;
}

void HttpClient::Poll() {
    Impl& impl = *impl_;
    // Cancelled requests leave first, so they use no more time on the network.
    for (auto it = impl.running.begin(); it != impl.running.end();) {
        if (it->second->state->cancelled) {
            // Erasing destroys the transfer and its easy handle, so the handle has to leave the
            // multi handle first. No callback runs for it.
            curl_multi_remove_handle(impl.multi, it->first);
            it = impl.running.erase(it);
        } else {
            ++it;
        }
    }

    // Taken into a local list so that a callback may call Send: an early failure queued there goes
    // into the client's list and waits for the next Poll, without disturbing the loop below.
    std::vector<std::unique_ptr<Impl::Transfer>> done = std::move(impl.finished);
    impl.finished.clear();

    if (!impl.running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(impl.multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(impl.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const auto it = impl.running.find(message->easy_handle);
            if (it == impl.running.end()) {
                continue;
            }
            // Read before the handle is removed, because removing it invalidates the message.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(impl.multi, it->first);
            // Completion still queries the easy handle, so it comes before the transfer is moved
            // out and its map entry erased.
            impl.Complete(*it->second, code);
            done.push_back(std::move(it->second));
            impl.running.erase(it);
        }
    }

    for (auto& transfer : done) {
        // Checked one by one: an earlier callback may cancel a later request.
        if (transfer->state->cancelled) {
            continue;
        }
        // Set before the callback, so code running inside it already sees the request as finished.
        transfer->state->finished = true;
        auto callback = std::move(transfer->callback);
        const HttpResponse response = std::move(transfer->response);
        // The callback and response were moved out above, so the curl handle and its buffers are
        // released before the callback runs, however long that takes.
        transfer.reset();
        if (!callback) {
            continue;
        }
        // An exception is logged and stops here, so one failing callback does not keep the
        // remaining ones from running.
        try {
            callback(response);
        } catch (const std::exception& error) {
            Log::Error("HTTP callback failed: ", error.what());
        } catch (...) {
            Log::Error("HTTP callback failed with an unknown exception");
        }
    }
}

// Cancelled transfers stay in the containers until the next Poll and are therefore skipped. Inside
// a callback, the requests being delivered by that Poll are no longer counted, as they have
// already left both containers.
std::size_t HttpClient::PendingCount() const {
    std::size_t count = 0;
    for (const auto& [easy, transfer] : impl_->running) {
        count += transfer->state->cancelled ? 0 : 1;
    }
    for (const auto& transfer : impl_->finished) {
        count += transfer->state->cancelled ? 0 : 1;
    }
    return count;
}

}  // namespace baize::engine
