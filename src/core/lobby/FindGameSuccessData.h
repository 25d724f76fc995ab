#pragma once

#include <string>

namespace baize::lobby {

// The opponent of a found game, as the matching screen and the table connection need it.
class FindGameSuccessData {
public:
    int UserID = 0;
    std::string Location;
    std::string ImgUrl;
    std::string Nickname;
    int Xp = 0;
    std::string Country;
};

}  // namespace baize::lobby
