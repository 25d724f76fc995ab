"""The real executable against the local server, started as scripts/run starts it (through
scripts/lib/localserver.sh): headless, in real time, a guest login into the lobby; the
server's transcript and the client's log are checked, and the lobby's screenshot is looked at
loosely. A second run with the same folders is the same guest with the same account. A match
goes from the lobby's cards through matchmaking to the table, shoots with the strength meter on
each of our turns until the result screen and goes back to the lobby.

The client reads its script live from standard input: the test waits for what the client logs
(its states, the table's turn statuses) and sends the next steps then, so a slow build or a
loaded machine only makes the run longer. Every wait is bounded in real time."""

import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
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


class Client:
    """The server started through the shell helper and baize headless in real time against it,
    driven step by step: the test follows the client's log and the server's transcript as they
    are written and feeds the client's live script (its standard input) from what they show.
    Every wait is bounded by real time, never by a fixed script."""

    POLL = 0.05

    def __init__(self, tmp, server_args="", bound=900, limit=600):
        self.tmp = tmp
        # The whole run's real-time bound, over every wait.
        self.deadline = time.monotonic() + limit
        self.out = os.path.join(tmp, "client.log")
        body = """set -euo pipefail
source "{helper}"
trap localserver_stop EXIT
localserver_start "{root}" --physics "{lib}" {server_args}
echo "LOG $LOCALSERVER_LOG"
"{baize}" --headless --realtime --seconds {bound} --script - \\
  --screenshot "{shot}" >"{out}" 2>&1 || echo "EXIT $?"
""".format(helper=HELPER, root=ROOT, lib=LIBRARY, baize=BAIZE, bound=bound,
           shot=os.path.join(tmp, "last.png"), out=self.out, server_args=server_args)
        env = dict(os.environ, HOME=os.path.join(tmp, "home"),
                   XDG_CACHE_HOME=os.path.join(tmp, "cache"),
                   XDG_DATA_HOME=os.path.join(tmp, "share"), TMPDIR=tmp)
        for name in ("XDG_CONFIG_HOME", "BAIZE_WEB_LOGIN_URL", "BAIZE_GUEST_SALT", "DISPLAY",
                     "WAYLAND_DISPLAY"):
            env.pop(name, None)
        self.proc = subprocess.Popen([BASH, "-c", body], env=env, text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, start_new_session=True)
        first = self.proc.stdout.readline()
        found = re.match(r"^LOG (.*)$", first)
        if not found:
            self.kill()
            raise AssertionError("the server did not start: %r %s" % (
                first, self.proc.stderr.read()))
        self.server_log = found.group(1)
        self.finished = None

    def client_text(self):
        try:
            with open(self.out, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def server_lines(self):
        with open(self.server_log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def send(self, *steps):
        """Steps of the live script; times with "+" count from when the client reads them."""
        self.proc.stdin.write("".join(step + "\n" for step in steps))
        self.proc.stdin.flush()

    def wait(self, what, seconds=180.0):
        """Polls until what() gives a true value, which it returns; fails with both logs after
        `seconds` of real time (or at the run's bound) or when the client has ended."""
        deadline = min(time.monotonic() + seconds, self.deadline)
        while True:
            value = what()
            if value:
                return value
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("waited %.0f s in vain (%s); client log:\n%s\nserver:\n%s" % (
                    seconds, "ended" if self.proc.poll() is not None else "still running",
                    self.client_text()[-6000:], "\n".join(self.server_lines()[-60:])))
            time.sleep(self.POLL)

    def wait_client(self, pattern, seconds=180.0, start=0):
        """The first match of pattern in the client's log at or after offset start."""
        rx = re.compile(pattern, re.M)
        return self.wait(lambda: rx.search(self.client_text(), start), seconds)

    def finish(self, seconds=120.0):
        """Quits the client, waits for the script and the server to end; (client log, server
        lines, the script's output)."""
        if self.finished is None:
            try:
                self.send("+0.5 quit")
            except BrokenPipeError:
                pass
            try:
                out, err = self.proc.communicate(timeout=seconds)
            except subprocess.TimeoutExpired:
                self.kill()
                raise AssertionError("the run did not end within %.0f s" % seconds)
            if self.proc.returncode != 0:
                raise AssertionError("the run failed: %s %s" % (out, err))
            self.finished = (self.client_text(), self.server_lines(), out)
        return self.finished

    def kill(self):
        """Ends this run's own process group (the script's traps stop the server)."""
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                stream.close()
            except (BrokenPipeError, ValueError):
                pass


# Window pixels (1280 x 720) of the scripted match. The game, mode and stake lists put their
# first card in the same place; the strength meter runs along the left edge of the table's
# screen, empty at its foot.
FIRST_CARD = (313, 385)
METER_X, METER_FOOT, METER_PULL = 22, 545, 340
MOVE_CAP = 6
STATE = r"AppState Changed \w+ ---> %s\b"


def tap(x, y, after=1.5):
    return ["+%.2f press %d %d" % (after, x, y), "+0.10 release %d %d" % (x, y)]


def pull(after=1.5):
    """A pull of the strength meter from its foot and the release that shoots."""
    steps = ["+%.2f press %d %d" % (after, METER_X, METER_FOOT)]
    for i in range(1, 9):
        steps.append("+0.05 move %d %d" % (METER_X, METER_FOOT - (METER_FOOT - METER_PULL)
                                           * i // 8))
    return steps + ["+0.10 release %d %d" % (METER_X, METER_PULL)]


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
            c = Client(self.tmp.name)
            try:
                c.send("0 focus on")
                c.wait_client(STATE % "GAME_SELECT")
                c.send("+1.0 screenshot " + shot)
                client, server, out = c.finish()
            finally:
                c.kill()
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
                self.assertRegex(client, STATE % "GAME_SELECT")
                self.assertNotIn("FATAL_ERROR", client)
                # The lobby drawn: a full frame, not one flat colour.
                width, height, rows = read_png(shot)
                self.assertEqual((width, height), (1280, 720))
                colours = {rows[y][x] for y in range(0, height, 16) for x in range(0, width, 16)}
                self.assertGreater(len(colours), 20)
        self.assertEqual(users, [users[0], users[0]])
        self.assertGreaterEqual(int(users[0]), 100001)

    def play_match(self, c, shots):
        """Drives the match: the three cards, a meter pull on each of our turns as the table
        names them, screenshots, a pull on the result screen, back twice. Returns the turn
        statuses ([current player], in order) the client received."""
        c.send("0 focus on")
        c.wait_client(STATE % "GAME_SELECT")
        c.send("+1.50 screenshot " + shots["lobby"], *tap(*FIRST_CARD))
        for state in ("GAME_MODE_SELECT", "TABLE_SELECT", "PLAYING_GAME"):
            c.wait_client(STATE % state)
            if state != "PLAYING_GAME":
                c.send(*tap(*FIRST_CARD))
        user = int(c.wait(lambda: [re.search(r" id=(\d+) ", line).group(1)
                                   for line in c.server_lines()
                                   if line.startswith("ACCESS ")])[0])
        # Each turn starts with a status naming the player to move; the game ends with the
        # results. Our turns get a pull once the table had time to hand us the cue.
        turn = re.compile(r"Table: (status|results) : (\{.*\})$", re.M)
        offset, movers = 0, []
        while True:
            found = c.wait(lambda: turn.search(c.client_text(), offset), 240)
            offset = found.end()
            if found.group(1) == "results":
                break
            movers.append(json.loads(found.group(2)).get("current_player"))
            if len(movers) == 2:
                # After the break, whoever is to move: the balls spread, both avatars.
                c.send("+2.00 screenshot " + shots["table"])
            if movers[-1] == user:
                c.send(*pull())
        c.wait_client(STATE % "GAME_RESULTS", start=offset)
        # The result screen, and a pull where the meter was: the game is over, no shot.
        c.send("+2.50 screenshot " + shots["results"], *pull(0.5))
        at = c.wait_client(STATE % "GAME_RESULTS", start=offset).end()
        c.send("+1.50 back")
        at = c.wait_client(STATE % "GAME_MODE_SELECT", start=at).end()
        c.send("+1.50 back")
        c.wait_client(STATE % "GAME_SELECT", start=at)
        return movers

    def test_a_guest_plays_a_match_from_the_lobby_cards_and_comes_back_to_the_lobby(self):
        shots = {name: os.path.join(self.tmp.name, name + ".png")
                 for name in ("lobby", "table", "results")}
        c = Client(self.tmp.name, "--move-cap %d" % MOVE_CAP)
        try:
            movers = self.play_match(c, shots)
            client, server, out = c.finish()
        finally:
            c.kill()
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
        self.assertEqual(movers[0], int(user))  # we break
        # Moves by both seats. Every turn of ours was struck by the meter, none ran out: the
        # last status names the mover of a move the game's end leaves unplayed.
        results_at = [i for i, w in enumerate(words) if w[:2] == ["RESULTS", "T1"]]
        self.assertEqual(len(results_at), 1, server)
        before, after = words[:results_at[0]], words[results_at[0]:]
        hits = [w for w in before if w[:4] == ["RELAY", "T1", "0", "table_cue_hit"]]
        self.assertEqual(len(hits), movers[:-1].count(int(user)), (movers, server))
        self.assertNotIn("timeout", requests, server)
        self.assertTrue(any(w[0] == "PEER_PLAN" for w in words), server)
        verdicts = [w for w in words if w[0] == "VERDICT" and w[1] == "T1"]
        # The game ends at the move cap, or before it on the black.
        self.assertLessEqual(int(verdicts[-1][2]), MOVE_CAP, verdicts)
        self.assertEqual(len([w for w in words if w[:2] == ["END", "T1"]]), 1, server)
        self.assertEqual({w[4] for w in verdicts[:-1]} >= {user, "7"}, True, verdicts)
        # Once the results are in, the table takes no more shots.
        self.assertEqual([w for w in after if "table_cue_hit" in w], [], server)
        # The stake settled on the kept account: 10 paid, 18 to a winner.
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
