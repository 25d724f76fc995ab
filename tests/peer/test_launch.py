"""Starting the local server as scripts/run does: ready line, guest logins against the kept
accounts, a game-state session that shows the account, the stop on every road (signal, the
parent gone) with its ports free again, and the one-line failures."""

import hashlib
import json
import os
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import peer  # noqa: E402

LAUNCH = os.path.join(HERE, "launch.py")
HELPER = os.path.join(ROOT, "scripts", "lib", "localserver.sh")
SALT = "local-test-salt-0123"
BASH = shutil.which("bash")


def wait_for(predicate, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.05)
    return predicate()


def port_free(port):
    """Nothing listens on the loopback port (connections of the past may linger in TIME_WAIT,
    as after any server)."""
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        s.bind(("127.0.0.1", port))
        s.listen(1)
        return True
    except OSError:
        return False
    finally:
        s.close()


def guest_login(url, guest_id, salt=SALT):
    token = hashlib.md5((guest_id + salt).encode()).hexdigest()
    data = urllib.parse.urlencode([("guest_id", guest_id), ("request_token", token)]).encode()
    with urllib.request.urlopen(url + "/android-qdx-guest/", data=data, timeout=5) as r:
        return json.loads(r.read().decode())


class GameState:
    """A minimal game-state client: access with the login's ticket, then game messages."""

    def __init__(self, port, user, sid):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.buf = b""
        self.sock.sendall(peer.frame(peer.IGM_CONNECT, peer.enc_int(0) + peer.enc_int(1)))
        self.read_frame()
        # The ticket: id, target, location, sid, group, client address, host, port.
        ticket = (peer.enc_int(user) + peer.enc_int(0) + peer.enc_text("") + peer.enc_text(sid) +
                  peer.enc_int(1) + peer.enc_uint(0) + peer.enc_uint(0) +
                  struct.pack("<H", 0))
        self.sock.sendall(peer.frame(peer.IGM_ACCESS, ticket))
        while self.read_frame()[0] != peer.IGM_REGISTRATION_END:
            pass

    def read_frame(self):
        while len(self.buf) < 4 or len(self.buf) < struct.unpack("<i", self.buf[:4])[0]:
            data = self.sock.recv(65536)
            if not data:
                raise EOFError
            self.buf += data
        n = struct.unpack("<i", self.buf[:4])[0]
        f, self.buf = self.buf[:n], self.buf[n:]
        return struct.unpack("<i", f[4:8])[0], f[8:]

    def ask(self, name):
        self.sock.sendall(peer.logic_frame(name, "{}"))
        while True:
            msg, body = self.read_frame()
            if msg == peer.IGM_GAME_LOGIC_MESSAGE:
                r = peer.Reader(b"\0" * 8 + body)
                r.int(), r.int()
                if r.text() == name:
                    return json.loads(r.text())

    def close(self):
        self.sock.close()


class Launcher:
    def __init__(self, tmp, data=None, salt=SALT, extra=()):
        self.ready = os.path.join(tmp, "ready-%d" % time.monotonic_ns())
        self.log = os.path.join(tmp, "server.log")
        env = dict(os.environ, BAIZE_GUEST_SALT=salt)
        self.proc = subprocess.Popen(
            [sys.executable, LAUNCH, "--ready-file", self.ready, "--log", self.log,
             "--data-dir", data or os.path.join(tmp, "data"), "--physics", ""] + list(extra),
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, text=True)

    def url(self):
        if not wait_for(lambda: os.path.exists(self.ready) or self.proc.poll() is not None):
            raise AssertionError("no ready line")
        with open(self.ready) as f:
            return f.read().strip()

    def lines(self):
        with open(self.log) as f:
            return f.read().splitlines()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(10)
        self.proc.stderr.close()


class LaunchTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_guest_keeps_its_account_over_two_runs(self):
        data = os.path.join(self.tmp.name, "data")
        seen = []
        for run in range(2):
            server = Launcher(self.tmp.name, data)
            try:
                url = server.url()
                self.assertRegex(url, r"^http://127\.0\.0\.1:\d+/mobile$")
                reply = guest_login(url, "Guest7654321")
                self.assertNotEqual(reply["sid"], "S-1")
                user = int(reply["user_id"])
                gs = GameState(int(reply["port"]), user, reply["sid"])
                state = gs.ask("game_state_load")
                gs.close()
                seen.append((user, state["player_info"]["coins"]))
                if run == 0:
                    # A settled match between the runs, as a finished room settles it.
                    srv = sqlite3.connect(os.path.join(data, "accounts.sqlite3"))
                    srv.execute("UPDATE account SET coins = coins + 80 WHERE user_id = ?",
                                (user,))
                    srv.commit()
                    srv.close()
                self.assertEqual(state["extras"]["choosed_aim"], 0)
            finally:
                server.stop()
        self.assertEqual(seen, [(100001, 1500), (100001, 1580)])

    def test_a_stopped_server_leaves_its_ports_free(self):
        for how in ("term", "parent"):
            with self.subTest(how):
                parent = subprocess.Popen(["sleep", "30"])
                server = Launcher(self.tmp.name, extra=["--parent", str(parent.pid)])
                try:
                    url = server.url()
                    web = int(url.rsplit(":", 1)[1].split("/")[0])
                    game = int(guest_login(url, "GuestP")["port"])
                    if how == "term":
                        server.proc.send_signal(signal.SIGTERM)
                    else:
                        parent.kill()
                        parent.wait()
                    self.assertEqual(server.proc.wait(10), 0)
                    self.assertTrue(wait_for(lambda: port_free(web) and port_free(game), 5))
                    self.assertEqual(server.lines()[-1], "STOPPED")
                finally:
                    parent.kill()
                    parent.wait()
                    server.stop()

    def test_two_servers_get_their_own_ports_and_share_the_accounts(self):
        a, b = Launcher(self.tmp.name), Launcher(self.tmp.name)
        try:
            self.assertNotEqual(a.url(), b.url())
            ids = [guest_login(a.url(), "G1")["user_id"], guest_login(b.url(), "G2")["user_id"],
                   guest_login(b.url(), "G1")["user_id"]]
            self.assertEqual(ids, ["100001", "100002", "100001"])
        finally:
            a.stop()
            b.stop()

    def test_a_server_that_cannot_start_says_why_in_one_line(self):
        bad = os.path.join(self.tmp.name, "bad")
        os.makedirs(bad)
        with open(os.path.join(bad, "accounts.sqlite3"), "w") as f:
            f.write("not a database, and not ours to overwrite\n")
        for name, data, salt, words in [
                ("foreign accounts file", bad, SALT, "accounts.sqlite3"),
                ("no salt", None, "", "BAIZE_GUEST_SALT")]:
            with self.subTest(name):
                server = Launcher(self.tmp.name, data, salt)
                self.assertEqual(server.proc.wait(10), 2)
                err = server.proc.stderr.read()
                server.stop()
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(words, err)
                self.assertFalse(os.path.exists(server.ready))
        with open(os.path.join(bad, "accounts.sqlite3")) as f:
            self.assertEqual(f.read(), "not a database, and not ours to overwrite\n")


class ShellHelperTest(unittest.TestCase):
    """scripts/lib/localserver.sh, run by bash as scripts/run runs it."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.tmp.name, "cache"),
                        XDG_DATA_HOME=os.path.join(self.tmp.name, "share"),
                        TMPDIR=self.tmp.name)
        self.env.pop("BAIZE_GUEST_SALT", None)
        self.env.pop("BAIZE_WEB_LOGIN_URL", None)

    def tearDown(self):
        self.tmp.cleanup()

    def bash(self, body, env=None):
        script = 'set -euo pipefail\nsource "%s"\n%s\n' % (HELPER, body)
        return subprocess.run([BASH, "-c", script], env=env or self.env, text=True,
                              capture_output=True, timeout=60)

    def test_start_exports_the_overrides_and_stop_ends_everything(self):
        r = self.bash('localserver_start "%s" --physics ""\n'
                      'echo "URL $BAIZE_WEB_LOGIN_URL"\necho "SALT ${#BAIZE_GUEST_SALT}"\n'
                      'echo "PID $LOCALSERVER_PID"\necho "DIR $LOCALSERVER_DIR"\n'
                      'echo "LOG $LOCALSERVER_LOG"\n'
                      'python3 - "$BAIZE_WEB_LOGIN_URL" <<EOF\n'
                      'import os, sys, urllib.request\n'
                      'try:\n'
                      '    urllib.request.urlopen(sys.argv[1] + "/android-qdx-guest/", b"",'
                      ' timeout=5)\n'
                      'except urllib.error.HTTPError as e:\n'
                      '    print("ANSWER", e.code)\n'
                      'EOF\n'
                      'localserver_stop\nlocalserver_stop\n' % ROOT)
        self.assertEqual(r.returncode, 0, r.stderr)
        out = dict(line.split(" ", 1) for line in r.stdout.splitlines())
        self.assertRegex(out["URL"], r"^http://127\.0\.0\.1:\d+/mobile$")
        self.assertEqual(out["SALT"], "20")
        self.assertEqual(out["ANSWER"], "400")  # a login without its fields: the server heard
        self.assertEqual(r.stderr, "")
        pid = int(out["PID"])
        self.assertTrue(wait_for(lambda: not os.path.exists("/proc/%d" % pid), 5))
        self.assertFalse(os.path.exists(out["DIR"]))
        self.assertTrue(out["LOG"].startswith(os.path.join(self.tmp.name, "cache", "baize",
                                                           "local-server-")))
        with open(out["LOG"]) as f:
            self.assertIn("STOPPED", f.read().splitlines())
        web = int(out["URL"].rsplit(":", 1)[1].split("/")[0])
        self.assertTrue(wait_for(lambda: port_free(web), 5))

    def test_a_failed_start_is_one_line_and_leaves_nothing_running(self):
        bad = os.path.join(self.tmp.name, "share", "baize-server")
        os.makedirs(bad)
        with open(os.path.join(bad, "accounts.sqlite3"), "wb") as f:
            f.write(b"\x00garbage")
        no_python = dict(self.env, PATH=os.path.join(self.tmp.name, "empty-bin"))
        os.makedirs(no_python["PATH"])
        for name, env, words in [("foreign accounts file", self.env, "accounts.sqlite3"),
                                 ("no python", no_python, "python3 is not installed")]:
            with self.subTest(name):
                r = self.bash('if localserver_start "%s" --physics ""; then echo STARTED; '
                              'else echo "FAILED [$LOCALSERVER_PID] [$LOCALSERVER_DIR]"; fi'
                              % ROOT, env)
                self.assertEqual(r.stdout.strip(), "FAILED [] []", r.stderr)
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertIn(words, r.stderr)
                self.assertIn("baize starts without it", r.stderr)
        self.assertEqual([n for n in os.listdir(self.tmp.name) if n.startswith("baize-server")],
                         [])


if __name__ == "__main__":
    unittest.main()
