"""Matchmaking of the reference server: "find_game" with its pairing queue, "find_game_exit",
and the avatar pictures served on the web side.

"find_game" (on a game-state connection) carries {"game_id", "table_id", "img_url",
"user_name", "country", "keep_alive"}; it is printed as "FIND_GAME n game table status". A game
id or stake that the configuration fixture (load_config "pool_tables") does not hold gets
{"status": "fail"}. Otherwise, by the scenario key "matchmaking" (default {}):
  pairing (no "outcome"): searchers wait in one queue shared by all connections, keyed by
      (game_id, table_id). A request with nobody else waiting is answered {"status":
      "searching"} (once per request) and keeps its place; the next searcher of another user
      for the same key is paired with it: room "T<n>" opens with seats [first, second] (the
      scenario's "room" settings apply; its game follows the game id) and both get
      {"status": "success", "opponent_id", "location_id": "T<n>", "opponent_name",
      "opponent_img_url", "opponent_xp", "opponent_country"}; line "PAIRED T<n> u0 u1".
  one client ("outcome": "success" or "fail", "searching": k, default 0): the first k requests of
      a connection are answered "searching", the next one "fail", or success against the
      room's own seat: room "T<n>" with seats [user, peer user] where the peer plays side 1
      ("peer": {"user_id", "name", "xp", "country"}, defaults 7, "Bo", 2750, "SE").
A scenario with "peer_room" keeps peer.py's own search against the server's player instead.
"find_game_exit" takes the connection's searcher out of the queue ("FIND_GAME_EXIT n").
"game_cancelled" is pushed by the test with a control line (PUSH n [{"logic": [...]}]).
Opponent pictures: "opponent_img_url" is http://127.0.0.1:<http port>/avatars/u<user>.png when
the scenario has "http"; GET of such a path answers a small PNG (image/png), made here with
zlib, for the users this module has seen or the scenario lists under "avatars"; any other
name gets 404. Lines: "AVATAR name 200|404".
"""

import json
import re
import struct
import threading
import zlib

# The room's game by wire id.
ROOM_GAMES = {"pool8": "pool8", "pool8uk": "uk8", "pool9": "pool9", "pool14": "pool8",
              "snooker": "snooker"}
AVATAR_PATH = re.compile(r"^/avatars/([A-Za-z0-9_-]{1,64})\.png$")
DEFAULT_PEER = {"user_id": 7, "name": "Bo", "xp": 2750, "country": "SE"}


def png(width, height, rgb):
    """A plain RGB picture of one colour as PNG bytes."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    row = b"\x00" + bytes(rgb) * width
    raw = row * height
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                             0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Matchmaking:
    def __init__(self, server, scenario, emit, logic_frame, fixture_text, room_class):
        self.server = server
        self.cfg = scenario.get("matchmaking", {})
        self.emit = emit
        self.logic_frame = logic_frame
        self.room_class = room_class
        self.lock = threading.Lock()
        self.queue = []           # [(key, connection, request)] in arrival order
        self.requests = {}        # connection number -> find_game requests so far
        self.http_port = None
        self.avatars = set(str(a) for a in scenario.get("avatars", []))
        tables = json.loads(fixture_text("load_config"))["pool_tables"]
        tables = tables[0] if isinstance(tables, list) and tables else tables
        self.tables = tables
        self.stakes = {game: set(stakes) for game, stakes in tables.items()}

    # -- game messages

    def on_logic(self, conn, name, request):
        """True when the message was matchmaking's."""
        if name == "find_game":
            self.find_game(conn, request if isinstance(request, dict) else {})
            return True
        if name == "find_game_exit":
            with self.lock:
                self.queue = [e for e in self.queue if e[1] is not conn]
            self.emit("FIND_GAME_EXIT %d" % conn.n)
            return True
        return False

    def reply(self, conn, body):
        conn.send(self.logic_frame("find_game", json.dumps(body, separators=(",", ":"))))

    def img_url(self, user):
        if self.http_port is None:
            return ""
        return "http://127.0.0.1:%d/avatars/u%s.png" % (self.http_port, user)

    def success(self, to, opponent, location):
        self.reply(to, {"status": "success", "opponent_id": opponent["user_id"],
                        "location_id": location, "opponent_name": opponent["name"],
                        "opponent_img_url": opponent["img_url"], "opponent_xp": opponent["xp"],
                        "opponent_country": opponent["country"]})

    def open_room(self, seats, game_id, table, peer_seat=None):
        stake = self.tables.get(game_id, {}).get(table, {})
        cfg = {"cost": stake.get("cost", 0), "prize": stake.get("prize", 0),
               "turn_seconds": stake.get("turn", 30)}
        cfg.update(self.cfg.get("room", {}))
        cfg.update({"seats": seats, "game": ROOM_GAMES.get(game_id, "pool8")})
        if peer_seat is not None:
            cfg["peer_seat"] = peer_seat
        with self.server.lock:
            # The next free "T<n>" (a scenario's own rooms keep their names).
            n = len(self.server.rooms) + 1
            while "T%d" % n in self.server.rooms:
                n += 1
            name = "T%d" % n
            self.server.rooms[name] = self.room_class(self.server, name, cfg)
        return name

    def find_game(self, conn, request):
        game = str(request.get("game_id", ""))
        table = str(request.get("table_id", ""))
        user = conn.ticket["id"] if conn.ticket else 0
        with self.lock:
            self.avatars.add("u%s" % user)
            count = self.requests.get(conn.n, 0) + 1
            self.requests[conn.n] = count
        if game not in self.stakes or table not in self.stakes[game]:
            self.emit("FIND_GAME %d %s %s fail" % (conn.n, game, table))
            self.reply(conn, {"status": "fail"})
            return
        outcome = self.cfg.get("outcome")
        if outcome is not None:
            self.one_client(conn, user, game, table, count, outcome)
            return
        key = (game, table)
        me = {"user_id": user, "name": request.get("user_name", ""),
              "img_url": self.img_url(user), "xp": 0, "country": request.get("country", "")}
        with self.lock:
            waiting = next((e for e in self.queue if e[0] == key and e[1] is not conn and
                            e[2]["user_id"] != user), None)
            if waiting is not None:
                self.queue.remove(waiting)
            else:
                self.queue = [e for e in self.queue if e[1] is not conn]
                self.queue.append((key, conn, me))
        if waiting is None:
            self.emit("FIND_GAME %d %s %s searching" % (conn.n, game, table))
            self.reply(conn, {"status": "searching"})
            return
        first = waiting[2]
        location = self.open_room([first["user_id"], user], game, table)
        self.emit("FIND_GAME %d %s %s success" % (conn.n, game, table))
        self.emit("PAIRED %s %s %s" % (location, first["user_id"], user))
        self.success(waiting[1], me, location)
        self.success(conn, first, location)

    def one_client(self, conn, user, game, table, count, outcome):
        if count <= int(self.cfg.get("searching", 0)):
            self.emit("FIND_GAME %d %s %s searching" % (conn.n, game, table))
            self.reply(conn, {"status": "searching"})
            return
        if outcome == "fail":
            self.emit("FIND_GAME %d %s %s fail" % (conn.n, game, table))
            self.reply(conn, {"status": "fail"})
            return
        peer = dict(DEFAULT_PEER, **self.cfg.get("peer", {}))
        with self.lock:
            self.avatars.add("u%s" % peer["user_id"])
        peer["img_url"] = self.img_url(peer["user_id"])
        location = self.open_room([user, int(peer["user_id"])], game, table, peer_seat=1)
        self.emit("FIND_GAME %d %s %s success" % (conn.n, game, table))
        self.emit("PAIRED %s %s %s" % (location, user, peer["user_id"]))
        self.success(conn, peer, location)

    # -- web side

    def serve_avatar(self, request, path):
        """Answers GET /avatars/<name>.png; True when the path was one of ours."""
        if not path.startswith("/avatars/"):
            return False
        match = AVATAR_PATH.match(path)
        name = match.group(1) if match else None
        with self.lock:
            known = name is not None and name in self.avatars
        if known:
            seed = zlib.crc32(name.encode("utf-8"))
            data = png(16, 16, ((seed >> 16) & 0xFF, (seed >> 8) & 0xFF, seed & 0xFF))
            status, kind = 200, "image/png"
        else:
            data, status, kind = b'{"error":"no such avatar"}', 404, "application/json"
        self.emit("AVATAR %s %d" % (name or path, status))
        try:
            request.send_response(status)
            request.send_header("Content-Type", kind)
            request.send_header("Content-Length", str(len(data)))
            request.end_headers()
            request.wfile.write(data)
        except OSError:
            pass
        return True
