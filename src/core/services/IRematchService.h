#pragma once

namespace baize::core {

// Asks the last opponent for another game; the answer arrives on the table connection.
class IRematchService {
public:
    virtual ~IRematchService() = default;

    virtual void Rematch() = 0;
};

}  // namespace baize::core
