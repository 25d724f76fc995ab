#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Json.h"
#include "Table.h"

namespace kestrum {

// The process's one table behind the C entry points: table set-up by game type, the texts that
// cross the boundary and the checks on everything that comes in.
class Engine {
public:
    void InitTable(int gameType, int tableType, int gameMode);
    int BallCount() const;
    const char* GetBallPositions();
    const char* GetBallLogic();
    const char* Strike(const Shot& shot, int gameId, int gameMoveId);
    void StrikeRaw(const char* data);
    bool SimulateStep(int step);
    void StopSimulation();
    bool SetBallPositions(const char* data);
    // Table units per scene unit of the client: k x 2.54 / 14 with the view's per-family factor k
    // (6.7 pool, 6.958 snooker), so the container scale k / WorldScale() makes every table's
    // playing area 14 scene units long.
    double WorldScale() const;
    const char* AddExternalParams(const char* data, int gameId, int gameMoveId);
    const char* BallSetPosition(int id, double x, double y);
    bool BallSetPositionRaw(const char* data);
    bool MoveBallToTable(int id);

    // Null when the id is out of range or no table exists.
    Table* TableFor(int id);
    Table* CurrentTable() { return table_.get(); }

    static constexpr double kStepsPerSecond = 1020.0;

private:
    bool ParseLayout(const JsonValue& root, std::vector<LayoutEntry>& entries, int& count) const;
    void ApplyLayout(const std::vector<LayoutEntry>& entries, int count);
    void AppendLayout(std::string& out) const;
    void AppendShot(std::string& out, const Shot& shot) const;
    void CaptureLogicIfDone(bool wasPending);
    const char* Return(std::string text);

    std::unique_ptr<Table> table_;
    int tableType_ = 0;
    bool countDecided_ = false;
    std::string text_;
    std::string logic_;
};

Engine& TheEngine();

}  // namespace kestrum
