/*
 * Holds the collector's address and posts records to it. The constructor settles the address,
 * first the built-in one and then the environment's. SendEvent hands the runner a routine that
 * encodes the record, posts it and waits for the request to end. An empty address or a missing
 * HTTP client turns SendEvent into a no-op, so Inject has to run before records can go out.
 */
#include "shell/analytics/AnalyticsService.h"

#include <cstdlib>
#include <utility>

#include "common/time/IRoutineRunner.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEndpoint.h"
#include "shell/analytics/AnalyticsFormEncoding.h"

namespace baize::shell {

AnalyticsService::AnalyticsService() {
    if (AnalyticsEndpoint::IsAllowed(AnalyticsEndpoint::kDefault)) {
        endpoint_ = std::string(AnalyticsEndpoint::kDefault);
    } else {
        engine::Log::Error(
            "Analytics: the built-in collector address is refused (https, or http "
            "to this machine only); records are dropped");
    }
    // One run may point elsewhere (a local collector in tests).
    if (const char* url = std::getenv(kEndpointVariable); url != nullptr && *url != '\0') {
        // Comes after the built-in address so that an accepted override replaces it; a refused one
        // leaves endpoint_ as set above.
        SetStatisticsEndpoint(url);
    }
}

void AnalyticsService::Inject(inject::Injector& injector) {
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    Http = injector.TryGet<engine::IHttpClient>();
}

bool AnalyticsService::SetStatisticsEndpoint(std::string url) {
    if (!AnalyticsEndpoint::IsAllowed(url)) {
        engine::Log::Warning(
            "Analytics: collector address refused (https, or http to this "
            "machine only): ",
            url);
        return false;
    }
    endpoint_ = std::move(url);
    return true;
}

void AnalyticsService::SendEvent(net::JSON event) {
    if (!Http || endpoint_.empty()) {
        return;
    }
    // The address is copied into the routine, so a later SetStatisticsEndpoint does not redirect
    // an upload already started.
    RoutineRunner->StartRoutine(Upload(Http, endpoint_, std::move(event)));
}

engine::Routine AnalyticsService::Upload(std::shared_ptr<engine::IHttpClient> http,
                                         std::string endpoint, net::JSON event) {
    std::string body = AnalyticsFormEncoding::Body(event.Print(false));
    // The text is already in body, so the record's tree is freed here instead of being held for
    // the whole wait.
    event = net::JSON();
    engine::HttpRequestHandle request =
        http->Post(std::move(endpoint), std::move(body), std::string(kContentType),
                   [](const engine::HttpResponse&) {});
    // Named first: GCC 12 mishandles a lambda temporary inside a co_await expression.
    engine::WaitWhile pending{[request] { return request.IsPending(); }};
    co_await pending;
}

}  // namespace baize::shell
