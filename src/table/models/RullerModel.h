#pragma once

#include <memory>

namespace baize::inject {
class Injector;
}

namespace baize::table {

class InputEnabledModel;

// The aiming ruler shows only while the cue rests next to the cue ball.
class RullerModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;

    bool IsEnabled() const;
};

}  // namespace baize::table
