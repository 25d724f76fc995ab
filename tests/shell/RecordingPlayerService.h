#pragma once

#include <string>
#include <vector>

#include "support/IdlePlayerService.h"

namespace baize::shell {

// Records each settings upload as "music sound chat reconnect left web" with 1 and 0; the other
// requests are not used by the shell.
class RecordingPlayerService : public testsupport::IdlePlayerService {
public:
    std::vector<std::string> uploads;

    void SetSettings(bool music, bool sound, bool chat, bool reconnect, bool left,
                     bool web) override {
        std::string s;
        for (bool b : {music, sound, chat, reconnect, left, web}) {
            s += b ? '1' : '0';
        }
        uploads.push_back(s);
    }
    void SetChooseAim() override { ++chooseAim; }

    int chooseAim = 0;
};

}  // namespace baize::shell
