"""The real executable against the local server, started as scripts/run starts it (through
scripts/lib/localserver.sh): headless, in real time, a guest login into the lobby; the
server's transcript and the client's log are checked, and the lobby's screenshot is looked at
loosely. A second run with the same folders is the same guest with the same account."""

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


def run_client(tmp, script_text, seconds, screenshot):
    """Starts the server through the shell helper, runs baize headless against it, stops the
    server; returns (client output, server log lines)."""
    script = os.path.join(tmp, "input.txt")
    with open(script, "w") as f:
        f.write(script_text)
    out = os.path.join(tmp, "client.log")
    body = """set -euo pipefail
source "{helper}"
trap localserver_stop EXIT
localserver_start "{root}" --physics "{lib}"
echo "LOG $LOCALSERVER_LOG"
"{baize}" --headless --realtime --seconds {seconds} --script "{script}" \\
  --screenshot "{shot}" >"{out}" 2>&1 || echo "EXIT $?"
""".format(helper=HELPER, root=ROOT, lib=LIBRARY, baize=BAIZE, seconds=seconds,
           script=script, shot=screenshot, out=out)
    env = dict(os.environ, HOME=os.path.join(tmp, "home"),
               XDG_CACHE_HOME=os.path.join(tmp, "cache"),
               XDG_DATA_HOME=os.path.join(tmp, "share"), TMPDIR=tmp)
    for name in ("XDG_CONFIG_HOME", "BAIZE_WEB_LOGIN_URL", "BAIZE_GUEST_SALT", "DISPLAY",
                 "WAYLAND_DISPLAY"):
        env.pop(name, None)
    r = subprocess.run([BASH, "-c", body], env=env, text=True, capture_output=True,
                       timeout=seconds + 60)
    if r.returncode != 0:
        raise AssertionError("the run failed: %s %s" % (r.stdout, r.stderr))
    log = re.search(r"^LOG (.*)$", r.stdout, re.M).group(1)
    with open(out, encoding="utf-8", errors="replace") as f:
        client = f.read()
    with open(log, encoding="utf-8") as f:
        server = f.read().splitlines()
    return client, server, r.stdout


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


if __name__ == "__main__":
    unittest.main()
