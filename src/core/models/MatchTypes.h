#pragma once

namespace baize::core {

enum class MatchTypes {
    Tournament = 0,  // a cup
    Regular = 1,     // ranked
    Challenge = 2,   // with a friend
};

}  // namespace baize::core
