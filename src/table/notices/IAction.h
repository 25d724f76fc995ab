#pragma once

namespace baize::table {

// A piece of a notice that plays once the panel has slid in.
class IAction {
public:
    virtual ~IAction() = default;
    virtual void Action() = 0;
};

}  // namespace baize::table
