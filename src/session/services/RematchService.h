#pragma once

#include <memory>

#include "core/services/IRematchService.h"

namespace baize::inject {
class Injector;
}
namespace baize::net {
class IMessageHandler;
}

namespace baize::session {

// The rematch request, sent on the game-state connection also from a table scene.
class RematchService : public core::IRematchService {
public:
    // The parameter text: how an empty document prints.
    static constexpr const char* kEmptyDocument = "null";

    void Inject(inject::Injector& injector);

    void Rematch() override;

    std::shared_ptr<net::IMessageHandler> MessageHandler;
};

}  // namespace baize::session
