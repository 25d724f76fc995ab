#pragma once

#include <memory>

#include "inject/Command.h"
#include "table/models/GameLogicAnswers.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableService;

// The player's decision goes to the server as one "answer".
class OnAnswerCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(GameLogicAnswers group, int answer) {
        group_ = group;
        answer_ = answer;
    }
    void Execute() override;

    std::shared_ptr<table::TableService> TableService;

private:
    GameLogicAnswers group_ = GameLogicAnswers::SelectHole;
    int answer_ = 0;
};

}  // namespace baize::table
