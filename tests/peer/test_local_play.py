"""The real executable against the local server, started as scripts/run starts it (through
scripts/lib/localserver.sh): headless, in real time, a guest login into the lobby; the
server's transcript and the client's log are checked, and the lobby's screenshot is looked at
loosely. A second run with the same folders is the same guest with the same account. A scripted
match goes from the lobby's cards through matchmaking to the table, shoots with the strength
meter until the result screen and goes back to the lobby."""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
HELPER = os.path.join(ROOT, "scripts", "lib", "localserver.sh")
BAIZE = os.environ.get("BAIZE_EXECUTABLE", "")
LIBRARY = os.environ.get("BAIZE_PHYSICS_LIBRARY", "")
BASH = shutil.which("bash")


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG without interlace."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG: " + path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG format %r" % (header,))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) \
                    & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def run_client(tmp, script_text, seconds, screenshot, server_args=""):
    """Starts the server through the shell helper, runs baize headless against it, stops the
    server; returns (client output, server log lines)."""
    script = os.path.join(tmp, "input.txt")
    with open(script, "w") as f:
        f.write(script_text)
    out = os.path.join(tmp, "client.log")
    body = """set -euo pipefail
source "{helper}"
trap localserver_stop EXIT
localserver_start "{root}" --physics "{lib}" {server_args}
echo "LOG $LOCALSERVER_LOG"
"{baize}" --headless --realtime --seconds {seconds} --script "{script}" \\
  --screenshot "{shot}" >"{out}" 2>&1 || echo "EXIT $?"
""".format(helper=HELPER, root=ROOT, lib=LIBRARY, baize=BAIZE, seconds=seconds,
           script=script, shot=screenshot, out=out, server_args=server_args)
    env = dict(os.environ, HOME=os.path.join(tmp, "home"),
               XDG_CACHE_HOME=os.path.join(tmp, "cache"),
               XDG_DATA_HOME=os.path.join(tmp, "share"), TMPDIR=tmp)
    for name in ("XDG_CONFIG_HOME", "BAIZE_WEB_LOGIN_URL", "BAIZE_GUEST_SALT", "DISPLAY",
                 "WAYLAND_DISPLAY"):
        env.pop(name, None)
    r = subprocess.run([BASH, "-c", body], env=env, text=True, capture_output=True,
                       timeout=seconds * 4 + 60)
    if r.returncode != 0:
        raise AssertionError("the run failed: %s %s" % (r.stdout, r.stderr))
    log = re.search(r"^LOG (.*)$", r.stdout, re.M).group(1)
    with open(out, encoding="utf-8", errors="replace") as f:
        client = f.read()
    with open(log, encoding="utf-8") as f:
        server = f.read().splitlines()
    return client, server, r.stdout


# Window pixels (1280 x 720) of the scripted match. The game, mode and stake lists put their
# first card in the same place; the strength meter runs along the left edge of the table's
# screen, empty at its foot.
FIRST_CARD = (313, 385)
METER_X, METER_FOOT, METER_PULL = 22, 545, 340
CARD_TAPS = (4.0, 7.0, 10.0)
FIRST_SHOT, SHOT_EVERY, LAST_SHOT = 21.0, 3.0, 96.0
MOVE_CAP = 6


def match_script(tmp):
    """(script text, run seconds, screenshot paths by name) of the scripted match: the three
    cards, a meter pull every few seconds (the meter takes it only on our turn), the result
    screen, then back twice: results -> mode -> game list."""
    shots = {name: os.path.join(tmp, name + ".png") for name in ("lobby", "table", "results")}
    lines = ["0 focus on", "3.5 screenshot %s" % shots["lobby"]]
    for t in CARD_TAPS:
        lines += ["%.2f press %d %d" % ((t,) + FIRST_CARD),
                  "%.2f release %d %d" % ((t + 0.1,) + FIRST_CARD)]
    t = FIRST_SHOT
    while t <= LAST_SHOT:
        lines.append("%.2f press %d %d" % (t, METER_X, METER_FOOT))
        steps = 8
        for i in range(1, steps + 1):
            y = METER_FOOT - (METER_FOOT - METER_PULL) * i // steps
            lines.append("%.2f move %d %d" % (t + 0.05 * i, METER_X, y))
        lines.append("%.2f release %d %d" % (t + 0.5, METER_X, METER_PULL))
        if abs(t - (FIRST_SHOT + 8 * SHOT_EVERY)) < 1e-6:
            lines.append("%.2f screenshot %s" % (t + 1.5, shots["table"]))
        t += SHOT_EVERY
    end = LAST_SHOT + 2.0
    lines += ["%.2f screenshot %s" % (end, shots["results"]), "%.2f back" % (end + 2.0),
              "%.2f back" % (end + 4.0)]
    return "\n".join(lines) + "\n", int(end + 8.0), shots


def colour_share(rows, test, step=8):
    """The share of sampled pixels for which test(r, g, b) holds."""
    picked = [p for row in rows[::step] for p in row[::step]]
    return sum(1 for p in picked if test(*p)) / float(len(picked))


@unittest.skipUnless(BAIZE and os.path.exists(BAIZE), "BAIZE_EXECUTABLE names no client")
class LocalPlayTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_guest_reaches_the_lobby_and_comes_back_as_the_same_guest(self):
        users = []
        for run in range(2):
            shot = os.path.join(self.tmp.name, "lobby-%d.png" % run)
            client, server, out = run_client(self.tmp.name, "0 focus on\n", 12, shot)
            self.assertNotIn("EXIT", out, client)
            with self.subTest(run=run):
                logins = [line for line in server
                          if line.startswith("REQUEST POST /mobile/android-qdx-guest/ ")]
                self.assertEqual(len(logins), 1, server)
                access = [re.search(r" id=(\d+) ", line).group(1) for line in server
                          if line.startswith("ACCESS ")]
                self.assertTrue(access, server)
                users.append(access[0])
                # The session's first requests, each answered.
                for name in ("load_config", "game_state_load"):
                    self.assertTrue(any(line.startswith("FIXTURE ") and line.endswith(name)
                                        for line in server), name)
                self.assertIn("STOPPED", server)
                self.assertRegex(client, r"AppState Changed \w+ ---> GAME_SELECT")
                self.assertNotIn("FATAL_ERROR", client)
                # The lobby drawn: a full frame, not one flat colour.
                width, height, rows = read_png(shot)
                self.assertEqual((width, height), (1280, 720))
                colours = {rows[y][x] for y in range(0, height, 16) for x in range(0, width, 16)}
                self.assertGreater(len(colours), 20)
        self.assertEqual(users, [users[0], users[0]])
        self.assertGreaterEqual(int(users[0]), 100001)

    def test_a_guest_plays_a_match_from_the_lobby_cards_and_comes_back_to_the_lobby(self):
        script, seconds, shots = match_script(self.tmp.name)
        client, server, out = run_client(self.tmp.name, script, seconds,
                                         os.path.join(self.tmp.name, "last.png"),
                                         "--move-cap %d" % MOVE_CAP)
        self.assertNotIn("EXIT", out, client)
        words = [line.split() for line in server if line.strip()]
        requests = [w[2] for w in words if w[0] == "LOGIC" and len(w) > 2]
        # The guest's login and the session's first requests, in order, before the search.
        self.assertEqual(len([line for line in server
                              if line.startswith("REQUEST POST /mobile/android-qdx-guest/ ")]), 1)
        user = [re.search(r" id=(\d+) ", line).group(1) for line in server
                if line.startswith("ACCESS ")][0]
        self.assertEqual(requests[:3], ["session_started", "load_config", "game_state_load"],
                         server)
        searches = [json.loads(json.loads(line.split(" find_game ", 1)[1])) for line in server
                    if line.startswith("LOGIC ") and " find_game " in line]
        self.assertEqual([(f["game_id"], f["table_id"]) for f in searches], [("pool8", 0)])
        self.assertEqual([line for line in server if line.startswith("ERROR ")], [])
        # Paired with the server's seat: our user and seat 0 (the break), then the game.
        room = [w for w in words if w[0] == "ROOM"]
        self.assertEqual(room, [["ROOM", "T1", "pool8", user]], server)
        self.assertIn(["FIND_GAME", "0", "success", "T1"], words)
        self.assertIn(["SEAT", "T1", "0", user], words)
        self.assertIn(["START", "T1", "0"], words)
        # Moves by both seats: our strikes reached the room, and the server's player planned.
        self.assertIn("table_cue_hit", requests)
        self.assertTrue(any(w[0] == "PEER_PLAN" for w in words), server)
        verdicts = [w for w in words if w[0] == "VERDICT" and w[1] == "T1"]
        self.assertEqual(int(verdicts[-1][2]), MOVE_CAP, verdicts)
        self.assertEqual({w[4] for w in verdicts[:-1]} >= {user, "7"}, True, verdicts)
        # The result, and the stake settled on the kept account: 10 paid, 18 to a winner.
        self.assertTrue(any(w[:2] == ["RESULTS", "T1"] for w in words), server)
        settled = [w for w in words if w[0] == "SETTLED"]
        self.assertEqual(len(settled), 1, server)
        self.assertEqual(settled[0][2], user)
        self.assertIn(int(settled[0][3]), (1490, 1508))
        self.assertIn("STOPPED", server)
        # The client's road: cards, matchmaking, table, results, back to the game list.
        road = re.findall(r"AppState Changed (\w+) ---> (\w+)", client)
        self.assertEqual([b for _, b in road], [
            "GAME_SELECT", "GAME_MODE_SELECT", "TABLE_SELECT", "MATCHING_PLAYERS",
            "CONNECTING_TO_TABLE", "PLAYING_GAME", "GAME_RESULTS", "GAME_MODE_SELECT",
            "GAME_SELECT"], client)
        self.assertNotIn("FATAL_ERROR", client)
        # The pictures, loosely: the lobby's dark blue cards on green, the table's blue cloth
        # with its brown rails, the result screen dimmed around its panel.
        pictures = {name: read_png(path)[2] for name, path in shots.items()}
        cards = colour_share(pictures["lobby"], lambda r, g, b: b > 60 and b > r + 30 and g < 50)
        self.assertGreater(cards, 0.08)
        cloth = colour_share(pictures["table"], lambda r, g, b: b > 150 and b > r + 50)
        rails = colour_share(pictures["table"], lambda r, g, b: r > 90 and r > b + 40 and g > 40)
        self.assertGreater(cloth, 0.3)
        self.assertGreater(rails, 0.05)
        dim = colour_share(pictures["results"], lambda r, g, b: max(r, g, b) < 70)
        self.assertGreater(dim, 0.4)
        self.assertLess(colour_share(pictures["results"], lambda r, g, b: b > 150 and
                                     b > r + 50), cloth / 2)


if __name__ == "__main__":
    unittest.main()
