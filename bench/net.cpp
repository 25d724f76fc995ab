// Frame codec throughput, and the round trip of a game message through the client and the
// reference server on loopback.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "net/EngineCorutineLauncher.h"
#include "net/client/SocialClientWrapper.h"
#include "net/codec/QNetMsg.h"
#include "net/log/LoggerChannels.h"
#include "net/stream/MessageQueue.h"

namespace {

using namespace baize::net;

// All three benchmarks send this same text, so the encode, decode and round-trip figures are for
// the same payload. It travels as one string field; nothing here reads it as JSON.
const std::string kParams =
    R"({"game_id":123456,"move_id":17,"balls":[{"x":0.25,"y":0.5},{"x":0.75,"y":0.125}]})";

void BM_EncodeGameMessage(benchmark::State& state) {
    QNetMsgBase msg;
    std::size_t bytes = 0;
    // The callback has to empty the outgoing chunk itself. It adds the length to the total first
    // and then sets length and position to zero, so a chunk's bytes are counted once and the next
    // message starts from the front of the buffer.
    msg.AddOutChunkReady(nullptr, [&](QNetMsgBase& m) {
        bytes += m.OutChunk().Length();
        m.OutChunk().SetLength(0);
        m.OutChunk().SetPosition(0);
    });
    for (auto _ : state) {
        msg.WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT("ball_logic").WT(kParams).A();
    }
    state.SetItemsProcessed(state.iterations());
    // bytes is already a sum over the whole run, so it is not multiplied by the iteration count as
    // the decode benchmark does with its stream size.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_EncodeGameMessage);

void BM_DecodeGameMessages(benchmark::State& state) {
    // A stream of frames cut into 1024-byte chunks, as the socket delivers them.
    std::vector<std::uint8_t> stream;
    {
        QNetMsgBase m;
        // The bytes must be copied out before SetLength(0), because Length() gives the end of the
        // range being copied.
        m.AddOutChunkReady(nullptr, [&](QNetMsgBase& x) {
            stream.insert(stream.end(), x.OutChunk().Data(),
                          x.OutChunk().Data() + x.OutChunk().Length());
            x.OutChunk().SetLength(0);
            x.OutChunk().SetPosition(0);
        });
        for (int i = 0; i < 1000; ++i) {
            m.WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT("ball_logic").WT(kParams).A();
        }
    }
    std::size_t frames = 0;
    for (auto _ : state) {
        // A new queue and parser for each pass keep leftovers of one pass out of the next. Making
        // them is part of the measured time, spread over the 1000 frames.
        MessageQueue queue;
        QNetMsgBase msg;
        // The reads follow the frame's order: integers first, then the two texts. DoNotOptimize
        // keeps the compiler from dropping the texts, whose values are otherwise unused.
        msg.AddInChunkReady(nullptr, [&](QNetMsgBase& m) {
            m.RI();
            m.RI();
            benchmark::DoNotOptimize(m.RT());
            benchmark::DoNotOptimize(m.RT());
            ++frames;
        });
        for (std::size_t off = 0; off < stream.size(); off += 1024) {
            // The last chunk is usually short, and min keeps the read inside the vector: a stream
            // of 2500 bytes would go in as 1024, 1024 and 452. The cuts ignore frame borders, so
            // one chunk may complete no frame or several, hence the inner loop.
            queue.Enqueue(stream.data() + off, std::min<std::size_t>(1024, stream.size() - off));
            while (auto f = queue.Dequeue()) {
                auto& in = msg.InChunk();
                // Writing starts at the current end, so bytes still in the chunk are not
                // overwritten. Position then goes back to 0 for Parse, which is called until it
                // returns false.
                in.SetPosition(in.Length());
                in.Write(*f);
                in.SetPosition(0);
                while (msg.Parse()) {
                }
            }
        }
    }
    // Frames are counted in the callback instead of taken as 1000 per pass, so a frame that fails
    // to decode lowers the reported rate.
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeGameMessages);

// Runs the Python server as a child process: pipe a feeds its standard input, pipe b brings back
// its standard output. An empty port after construction is the sign that the start failed.
struct Peer {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    std::string port;

    Peer() {
        int a[2];
        int b[2];
        if (pipe(a) != 0 || pipe(b) != 0) {
            return;
        }
        const std::string script = std::string(BAIZE_SOURCE_DIR) + "/tests/peer/peer.py";
        pid = fork();
        if (pid == 0) {
            dup2(a[0], 0);
            dup2(b[1], 1);
            // With -u Python does not buffer its output, so the port line arrives at once. execlp
            // returns only on failure; _exit then ends the child without running the exit handlers
            // it inherited from the benchmark.
            execlp("python3", "python3", "-u", script.c_str(), "--scenario-json",
                   R"({"default": {"echo": true}})", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(a[0]);
        // The parent must drop its copy of the write end. Otherwise the read below would not see
        // end of file when the child dies early, and would wait for ever.
        close(b[1]);
        in = a[1];
        out = b[0];
        std::string line;
        char c;
        // Reading one byte at a time takes nothing beyond the newline. The loop also ends at end
        // of file, so a child that could not start Python leaves the line, and with it the port,
        // empty.
        while (read(out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        // The six characters of the prefix are cut off: "PORTS 5001" gives "5001".
        if (line.rfind("PORTS ", 0) == 0) {
            port = line.substr(6);
        }
        // The peer reports every frame; drain its output so it never blocks on a full pipe.
        std::thread([fd = out] {
            char buf[4096];
            // The thread works on its own copy of the descriptor and ends when read returns 0,
            // once the killed peer's end of the pipe is closed.
            while (read(fd, buf, sizeof buf) > 0) {
            }
        }).detach();
    }
    ~Peer() {
        // The check matters because pid stays -1 when the pipes or the fork fail, and kill(-1,
        // SIGKILL) would signal every process the user may signal. waitpid then reaps the child so
        // no zombie is left.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(in);
    }
};

// Each frame of the scripted clock runs both polls, so this is the transport's own round trip
// (encode, loopback, the server, decode, queue) without the game's 50 ms poll spacing.
void BM_GameMessageRoundTrip(benchmark::State& state) {
    Peer peer;
    if (peer.port.empty()) {
        state.SkipWithError("reference server did not start");
        return;
    }
    baize::engine::Engine engine;
    baize::engine::HeadlessDriver driver(engine, QNetLayer::kPollInterval);
    EngineCorutineLauncher runner(engine.Routines());
    auto frame = [&] { driver.RunFrame(); };
    // Setting the variable to any value, even an empty one, turns the debug log on, which then
    // adds to the measured time.
    SocialClientWrapper client(std::getenv("BENCH_NET_LOG") ? std::make_shared<DebugLoggerChannel>()
                                                            : nullptr);
    std::size_t received = 0;
    client.OnLogicMessageRecived.Add(
        [&](SocialClientWrapper&, const LogicMsgArgs&) { ++received; });
    client.Init(runner, "127.0.0.1", peer.port, false, 1, 1, "bench-session", 1, false, 180000);
    // The sleeps give the server process real time to answer, as the scripted clock does not wait
    // for it. 20000 rounds of 200 microseconds mean at least 4 seconds before giving up.
    for (int i = 0; i < 20000 && client.SimpleConnectionStatus() !=
                                     SimpleConnectionStatuses::CONNECTION_STATUS_READY;
         ++i) {
        frame();
        client.ProcessMessageQueue();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (client.SimpleConnectionStatus() != SimpleConnectionStatuses::CONNECTION_STATUS_READY) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        // One message is in flight at a time: the next is sent only after the count has gone up by
        // one.
        const std::size_t want = received + 1;
        client.SendLogicMessage("ball_logic", kParams);
        int frames = 0;
        while (received < want) {
            frame();
            client.ProcessMessageQueue();
            if (received < want) {
                // Keeps the scripted clock from outrunning the server by minutes of silence.
                std::this_thread::sleep_for(std::chrono::microseconds(10));
            }
            // Counts the frames of this one message. With 10 microseconds of sleep in each, the
            // limit is reached after a second or more of real waiting.
            if (++frames > 100000) {
                state.SkipWithError("no echo from the reference server");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
    client.Disconnect();
    // Gives the routines one more turn after Disconnect, while client, runner and engine still
    // exist.
    frame();
}
// Real time is needed because much of the trip passes in the server process and in sleeps, which
// this thread's CPU time would not show.
BENCHMARK(BM_GameMessageRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
