#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "net/json/JSON.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::engine {
class IHttpClient;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// Uploads analytics records: one form post per record, started at once and forgotten. There is
// no queue and no retry; failures, error statuses and time-outs lose the record silently, and
// the collector's reply is never read.
class AnalyticsService {
public:
    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";
    // The environment variable that overrides the built-in collector for one run.
    static constexpr const char* kEndpointVariable = "BAIZE_ANALYTICS_URL";

    AnalyticsService();

    void Inject(inject::Injector& injector);

    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    // None where the run has no network; records are then dropped.
    std::shared_ptr<engine::IHttpClient> Http;

    // Starts the upload of one record and returns at once.
    void SendEvent(net::JSON event);

    // Points uploads at another collector (tests point them at a local one); so does the
    // environment variable BAIZE_ANALYTICS_URL when the service is made. An address that
    // AnalyticsEndpoint refuses is not taken (false, with a warning); the previous one stays.
    bool SetStatisticsEndpoint(std::string url);
    // Empty when the built-in address is refused.
    const std::string& StatisticsEndpoint() const { return endpoint_; }

private:
    // Holds what it needs itself: it may outlive the service.
    static engine::Routine Upload(std::shared_ptr<engine::IHttpClient> http, std::string endpoint,
                                  net::JSON event);

    std::string endpoint_;
};

}  // namespace baize::shell
