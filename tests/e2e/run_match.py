#!/usr/bin/env python3
"""Plays one online match between two whole clients through the reference server and checks
what both sides saw.

The server (tests/peer/peer.py) and the two clients (online_client) run as separate processes;
every wait is bounded in real time. Client "a" logs in first and gets user 101 (seat 0, the
first to break), client "b" user 102. The checks read the server's event lines and the clients'
own lines ("CLIENT <name> ...") and logs ("Table: <message> : <body>").

Usage: run_match.py --client PATH --peer PATH --case NAME [--keep DIR]
"""

import argparse
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SALT = "e2e-salt-01234567890"
USERS = (101, 102)
STARTUP_SECONDS = 30


class Process:
    """A child whose output lines (stdout and stderr together) are collected as they come."""

    def __init__(self, name, argv, env=None):
        self.name = name
        self.lines = []
        self.cond = threading.Condition()
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, env=env, text=True,
                                     errors="replace", bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            with self.cond:
                self.lines.append(line.rstrip("\n"))
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def snapshot(self):
        with self.cond:
            return list(self.lines)

    def wait_line(self, pattern, seconds):
        rx = re.compile(pattern)
        deadline = time.time() + seconds
        with self.cond:
            while True:
                for line in self.lines:
                    m = rx.search(line)
                    if m:
                        return m
                left = deadline - time.time()
                if left <= 0 or self.proc.poll() is not None:
                    return None
                self.cond.wait(min(left, 0.5))

    def wait_exit(self, seconds):
        try:
            return self.proc.wait(timeout=max(0.0, seconds))
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# -- the cases: the room, each client's options, and the case's own checks

def room(**changes):
    cfg = {"game": "pool8", "seats": list(USERS), "first": 0, "turn_seconds": 30,
           "move_cap": 6, "peer_seat": None, "faults": [],
           # Sanitizer builds on a loaded machine take seconds per simulated shot.
           "logic_wait": 60}
    cfg.update(changes)
    return cfg


CASES = {
    # Issue-24 road: played to the move cap, both agreeing with every verdict.
    "cap": {"room": room(), "a": [], "b": [], "seconds": 200},
    # Played to the results, then both ask for a rematch; b breaks the second game and
    # concedes it at once.
    "rematch": {"room": room(move_cap=4), "a": ["--rematch", "--games", "2"],
                "b": ["--rematch", "--games", "2", "--concede", "2", "0"], "seconds": 240},
    # a lets its first turn run out: both clocks send "timeout", the room takes one, and b plays
    # on with the ball in hand.
    "timeout": {"room": room(turn_seconds=6, move_cap=3),
                "a": ["--turn", "6", "--idle-move", "0"], "b": ["--turn", "6"], "seconds": 200},
    # The main road: both pick 8-ball, quick game and the first stake on the lobby's cards, the
    # server pairs them (a searched first, so a has seat 0) and opens the room, both see the
    # opponent and go to the table 3 s later, and play it to the move cap.
    "cards": {"room": room(), "a": ["--road", "cards"], "b": ["--road", "cards"],
              "seconds": 200, "matchmaking": True},
}


def scenario(case):
    guests = [{"patch": {"user_id": str(u), "sid": "S-%d" % u}} for u in USERS]
    if case.get("matchmaking"):
        opened = {k: v for k, v in case["room"].items() if k != "seats"}
        return {"http": {"salt": SALT, "login": {"guest": guests}},
                "default": {"fixtures": True}, "matchmaking": {"room": opened}}
    return {"http": {"salt": SALT, "login": {"guest": guests}},
            "default": {"fixtures": True},
            "rooms": {"T1": case["room"]}}


# -- reading the lines

def client_lines(proc, what):
    prefix = "CLIENT %s %s" % (proc.name, what)
    return [line[len(prefix):].split() for line in proc.snapshot()
            if line == prefix or line.startswith(prefix + " ")]


def received(proc):
    rx = re.compile(r"Table: (\S+) : ")
    names = []
    for line in proc.snapshot():
        m = rx.search(line)
        if m:
            names.append(m.group(1))
    return names


def peer_events(peer):
    """The server's lines with the game each belongs to (NEXT_GAME starts the next)."""
    game = 1
    events = []
    for line in peer.snapshot():
        words = line.split()
        if not words:
            continue
        if words[0] == "NEXT_GAME":
            game = int(words[2])
        events.append((game, words))
    return events


def statuses(proc):
    """(game, move) -> what the client's table showed after that move's verdict: side, turn,
    groups, points."""
    last = {}
    for w in client_lines(proc, "VERDICT"):
        g, m, side, turn, g0, g1, p0, p1 = (int(x) for x in w)
        last[(g, m)] = (side, turn, g0, g1, p0, p1)
    return last


# -- the checks every case makes

def check_common(peer, clients, case):
    events = peer_events(peer)
    for _, w in events:
        check(w[0] not in ("MISMATCH", "NO_LOGIC", "BAD_LOGIC", "ERROR"),
              "the server saw: " + " ".join(w))
    sides = {}
    for c in clients:
        seen = statuses(c)
        check(seen, "%s showed no table status" % c.name)
        sides[c.name] = next(iter(seen.values()))[0]
    check(sorted(sides.values()) == [0, 1], "seats %s" % sides)

    verdicts = [(g, w) for g, w in events if w[0] == "VERDICT" and w[1] == "T1"]
    check(verdicts, "no verdict")
    for c in clients:
        seen = statuses(c)
        for g, w in verdicts:
            move, _event, turn, g0, g1, p0, p1 = (int(x) for x in w[2:])
            shown = seen.get((g, move))
            check(shown is not None, "%s never showed game %d move %d" % (c.name, g, move))
            check(shown[1:] == (turn, g0, g1, p0, p1),
                  "%s at game %d move %d shows turn/groups/points %s, the verdict %s" %
                  (c.name, g, move, shown[1:], (turn, g0, g1, p0, p1)))

    for c in clients:
        side = sides[c.name]
        sent = [w[3] for _, w in events if w[0] == "SENT" and w[1] == "T1" and w[2] == str(side)]
        got = received(c)
        check(got == sent[:len(got)],
              "%s received %s, the room sent %s" % (c.name, got, sent))
        last_results = max((i for i, n in enumerate(sent) if n == "results"), default=-1)
        check(len(got) > last_results,
              "%s stopped at %d messages, the results were message %d" %
              (c.name, len(got), last_results + 1))
    return sides, events


def results_of(proc):
    out = {}
    for w in client_lines(proc, "RESULTS"):
        n = int(w[0])
        # "RESULTS n winner W balls B O fouls F O conceded C O xp X level L screen S"
        out[n] = {"winner": int(w[2]), "balls": (int(w[4]), int(w[5])),
                  "fouls": (int(w[7]), int(w[8])), "conceded": (int(w[10]), int(w[11])),
                  "xp": int(w[13]), "level": int(w[15]), "screen": int(w[17])}
    return out


def playing_xp(proc):
    return [int(w[1]) for w in client_lines(proc, "PLAYING")]


def check_results(clients, sides, events, game, winner_user, resigned_side=None):
    """Both clients at the results of that game: the winner's ribbon on the winner's side, the
    statistics as the room counted them, the experience added."""
    last = [w for g, w in events if g == game and w[0] == "VERDICT"]
    points = (int(last[-1][7]), int(last[-1][8])) if last else (0, 0)
    for c in clients:
        side = sides[c.name]
        mine_user = USERS[side]
        r = results_of(c).get(game)
        check(r is not None, "%s shows no results of game %d" % (c.name, game))
        check(r["screen"] == 1, "%s: the result screen is not open" % c.name)
        check(r["winner"] == (1 if mine_user == winner_user else 0),
              "%s: winner flag %d, the room's winner %d" % (c.name, r["winner"], winner_user))
        check(r["balls"] == (points[side], points[1 - side]),
              "%s: balls %s, the room's points %s" % (c.name, r["balls"], points))
        conceded = (1 if resigned_side == side else 0, 1 if resigned_side == 1 - side else 0)
        check(r["conceded"] == conceded, "%s: conceded %s" % (c.name, r["conceded"]))
        start = playing_xp(c)
        check(len(start) >= game, "%s: no start of game %d" % (c.name, game))
        gained = 150 if mine_user == winner_user else 50
        before = start[game - 1] if game == 1 else results_of(c)[game - 1]["xp"]
        check(r["xp"] == before + gained,
              "%s: experience %d after %d and a gain of %d" % (c.name, r["xp"], before, gained))
    for c in clients:
        states = [w[0] for w in client_lines(c, "STATE")]
        check("GAME_RESULTS" in states, "%s never reached GAME_RESULTS: %s" % (c.name, states))


def winner_of(events, game):
    found = [int(w[2]) for g, w in events if g == game and w[0] == "RESULTS" and w[1] == "T1"]
    check(len(found) == 1, "game %d: results lines %s" % (game, found))
    return found[0]


# -- the case-specific checks

def check_cap(peer, clients, case, sides, events):
    cap = case["room"]["move_cap"]
    verdicts = [int(w[2]) for _, w in events if w[0] == "VERDICT"]
    check(verdicts and verdicts[-1] == cap, "verdicts %s, the cap %d" % (verdicts, cap))
    check(any(w[0] == "END" for _, w in events), "no END line")
    check_results(clients, sides, events, 1, winner_of(events, 1))


def check_rematch(peer, clients, case, sides, events):
    check_results(clients, sides, events, 1, winner_of(events, 1))
    rematches = [w for _, w in events if w[0] == "REMATCH"]
    check(len(rematches) == 2 and {w[2] for w in rematches} == {"0", "1"},
          "rematch lines %s" % rematches)
    nxt = [w for _, w in events if w[0] == "NEXT_GAME"]
    check(len(nxt) == 1 and nxt[0][3] == str(USERS[1]), "next game %s" % nxt)
    for c in clients:
        states = [w[0] for w in client_lines(c, "STATE")]
        after = states[states.index("GAME_RESULTS") + 1:] if "GAME_RESULTS" in states else []
        check(after[:1] == ["PLAYING_GAME"], "%s after the results: %s" % (c.name, after))
        seen = statuses(c)
        check(seen.get((2, 0), (0, 0))[1] == USERS[1],
              "%s: game 2 starts with turn %s" % (c.name, seen.get((2, 0))))
    surrenders = [w for g, w in events if w[0] == "SURRENDER"]
    check(surrenders == [["SURRENDER", "T1", "1"]], "surrenders %s" % surrenders)
    check(winner_of(events, 2) == USERS[0], "the conceding side won game 2")
    # Its avatar shows the concession on both clients (until the result screen opens), and only
    # then: game 1 showed none.
    for c, expected in ((clients[0], ["0", "1"]), (clients[1], ["1", "0"])):
        marks = client_lines(c, "MARKS")
        check(marks[:1] == [expected], "%s: concede marks %s" % (c.name, marks))
    check_results(clients, sides, events, 2, USERS[0], resigned_side=1)


def check_timeout(peer, clients, case, sides, events):
    reports = [w for _, w in events if w[0] == "MOVE_TIMEOUT"]
    taken = [w for w in reports if w[-1] == "taken"]
    check(len(taken) == 1 and taken[0][2] == "0", "time-outs taken %s" % taken)
    # Both clocks run out: the later report meets the next move and is ignored, unless the next
    # move reached that client first (a loaded machine), which then sends none.
    others = [w for w in reports if w not in taken]
    check(len(reports) <= 2 and len({w[3] for w in reports}) == len(reports) and
          all(w[-1] == "ignored" for w in others), "time-out reports %s" % reports)
    first = [w for _, w in events if w[0] == "VERDICT"][0]
    check(first[2:5] == ["1", "22", str(USERS[1])], "the time-out verdict %s" % first)
    b = clients[1]
    logic = [line for line in b.snapshot() if "Table: logic_status : " in line]
    check(len(logic) >= 2 and '"white_in_hand":1' in logic[1],
          "b's second verdict: %s" % logic[1:2])
    shots = client_lines(b, "SHOT")
    check(shots and shots[0][:2] == ["1", "1"], "b's first shot %s" % shots[:1])
    check(not [w for w in client_lines(clients[0], "SHOT") if w[1] == "0"],
          "a shot on the move it let run out")
    check_results(clients, sides, events, 1, winner_of(events, 1))


def check_cards(peer, clients, case, sides, events):
    paired = [w for _, w in events if w[0] == "PAIRED"]
    check(paired == [["PAIRED", "T1", str(USERS[0]), str(USERS[1])]], "pairing %s" % paired)
    for c in clients:
        taps = [w[0] for w in client_lines(c, "TAP")]
        check(taps == ["EightBall", "QuickGame", "Stake0"], "%s tapped %s" % (c.name, taps))
        found = client_lines(c, "FOUND")
        connecting = client_lines(c, "CONNECTING")
        check(len(found) == 1 and len(connecting) == 1,
              "%s: found %s, connecting %s" % (c.name, found, connecting))
        waited = float(connecting[0][0]) - float(found[0][0])
        # The hand-over is 3 s after the reply; the driver sees the state at its next frame.
        check(abs(waited - 3.0) < 0.1, "%s went to the table %.3f s after the reply" %
              (c.name, waited))
        states = [w[0] for w in client_lines(c, "STATE")]
        road = [s for s in states if s in ("GAME_MODE_SELECT", "TABLE_SELECT", "MATCHING_PLAYERS",
                                           "CONNECTING_TO_TABLE", "PLAYING_GAME", "GAME_RESULTS")]
        check(road[:6] == ["GAME_MODE_SELECT", "TABLE_SELECT", "MATCHING_PLAYERS",
                           "CONNECTING_TO_TABLE", "PLAYING_GAME", "GAME_RESULTS"],
              "%s went %s" % (c.name, states))
    check_cap(peer, clients, case, sides, events)


CHECKS = {"cap": check_cap, "rematch": check_rematch, "timeout": check_timeout,
          "cards": check_cards}


def run(args):
    case = CASES[args.case]
    work = args.keep or tempfile.mkdtemp(prefix="baize-e2e-")
    peer = Process("peer", [sys.executable, "-u", args.peer, "--scenario-json",
                            json.dumps(scenario(case))])
    clients = []
    try:
        ports = peer.wait_line(r"^HTTP (\d+)$", STARTUP_SECONDS)
        check(ports is not None, "the server did not start: %s" % peer.snapshot())
        url = "http://127.0.0.1:%s/mobile" % ports.group(1)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        go = os.path.join(work, "both-in-lobby")
        gates = {"a": go, "b": go}
        if case.get("matchmaking"):
            # b searches only once a waits in the queue, so that the seats are known.
            gates = {"a": go, "b": go + "-b"}
        for path in set(gates.values()):
            if os.path.exists(path):
                os.remove(path)
        for name in ("a", "b"):
            home = os.path.join(work, name)
            shutil.rmtree(home, ignore_errors=True)
            os.makedirs(home)
            argv = [args.client, "--name", name, "--login-url", url, "--guest-salt", SALT,
                    "--home", home, "--seconds", str(case["seconds"]), "--join-when", gates[name]] + \
                case[name]
            clients.append(Process(name, argv, env))
            # One after the other, so that a gets the first user id.
            check(clients[-1].wait_line(r"^CLIENT %s LOBBY$" % name, STARTUP_SECONDS),
                  "%s did not reach the lobby:\n%s" % (name, "\n".join(clients[-1].snapshot())))
        with open(go, "w"):
            pass
        if gates["b"] != go:
            check(peer.wait_line(r"^FIND_GAME \d+ pool8 0 searching$", STARTUP_SECONDS),
                  "a never waited in the queue:\n%s" % "\n".join(clients[0].snapshot()[-40:]))
            with open(gates["b"], "w"):
                pass
        for c in clients:
            code = c.wait_exit(case["seconds"] + 20)
            check(code == 0, "%s ended with %s:\n%s" % (c.name, code, "\n".join(c.snapshot()[-60:])))
        sides, events = check_common(peer, clients, case)
        CHECKS[args.case](peer, clients, case, sides, events)
    except Failure as failure:
        print("FAILED: %s" % failure)
        for p in [peer] + clients:
            path = os.path.join(work, p.name + ".log")
            with open(path, "w") as f:
                f.write("\n".join(p.snapshot()) + "\n")
            print("  %s's lines: %s" % (p.name, path))
        return 1
    finally:
        for p in clients + [peer]:
            p.stop()
    print("PASSED %s: %d server lines" % (args.case, len(peer.snapshot())))
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--client", required=True)
    p.add_argument("--peer", required=True)
    p.add_argument("--case", required=True, choices=sorted(CASES))
    p.add_argument("--keep")
    return run(p.parse_args())


if __name__ == "__main__":
    sys.exit(main())
