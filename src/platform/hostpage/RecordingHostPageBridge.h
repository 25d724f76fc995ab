#pragma once

#include <string>
#include <vector>

#include "platform/hostpage/IHostPageBridge.h"

namespace baize::platform {

// The host page where there is none (this build runs outside a browser): every call is kept in
// order, with its argument, and logged by function name.
class RecordingHostPageBridge final : public IHostPageBridge {
public:
    struct Record {
        std::string function;
        HostPageArgument argument;
        bool operator==(const Record&) const = default;
    };

    void Call(const std::string& function, const HostPageArgument& argument) override;
    const std::vector<Record>& Calls() const { return calls_; }

private:
    std::vector<Record> calls_;
};

}  // namespace baize::platform
