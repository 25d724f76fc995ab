#!/usr/bin/env python3
"""Reference game server for the client's integration tests.

Speaks the server's side of the framed protocol: accept, access with the ticket, session,
registration end, ping answers, reject, dialog, close, redirect, compressed frames and game-logic
messages. It is written from the protocol description alone and shares no code with the client.

Usage: peer.py --scenario-json '{...}'  (or --scenario FILE)
The first stdout line is "PORTS p1 p2 ..." (one listener each, bound to port 0 on 127.0.0.1);
every later line reports one event, for the tests to wait on.

Scenario keys:
  listeners      number of listening sockets (default 1)
  default        behaviour of a connection
  connections    list of behaviours by connection number (global, in accept order)
Behaviour keys:
  silent         accept the socket and never send a byte
  reject         reason text: answer the ticket with a rejection
  expect_sid     reject with "bad credentials" unless the ticket carries this session id
  session        fields of the session record (id, target_id, location, sid, access, rid)
  ping_answer    answer the client's pings (default true)
  after_ready    actions run right after the registration end
  on_logic       {name: actions}: actions run when that game message arrives; or
                 {name: {"sequence": [actions, actions, ...]}}: the n-th arrival of that name on
                 the connection runs the n-th list, the last one repeating
  echo           send every game message back unchanged
  fixtures       answer "load_config", "game_state_load", "get_current_games_info" and
                 "get_progressive_bonus" with their reply files, and "set_choose_aim" with the
                 game state (before any on_logic actions of the same name)
  fixture_patch  {name: patch}: merged into that fixture reply (objects key by key), so a test
                 can give the game state its own "current_game", "extras" or flags
Actions: {"logic": [name, params], "compressed": bool}, {"close": text}, {"reject": text},
  {"disconnect": true}, {"drop": true}, {"dialog": [flags, text, data]},
  {"redirect": {"listener": i, "host": "a.b.c.d", "ports": "p,q", "group": g,
                "location": text, "gamestate": id}},
  {"bomb": inflated_size}, {"corrupt_compressed": true}, {"stop_pings": true},
  {"raw": hex}, {"delay": seconds},
  {"logic_file": [name, file], "patch": {...}, "unset": ["a.b", ...]}: a reply file sent as
      game message name, with the patch merged in (objects key by key, anything else replaced)
      and the dotted keys removed,
  {"batch": [actions]}: the game messages of the "logic" and "logic_file" actions in one write.
Reply files live in fixtures/ beside this script and are named without ".json"; a "$now" value
in them (or in a patch) becomes the current Unix time in seconds. In the actions that answer a
game message, a "$req.KEY" value (KEY may be dotted) becomes that value of the request's JSON
parameters; a request without it leaves the text as it is.
Every game message that arrives is printed as "LOGIC n name params", params as a JSON string so
that "", "{}" and "null" read apart.
Pushes at a moment the test chooses: a line "PUSH n <actions JSON>" on stdin runs those actions
on live connection n (printed "PUSHED n", or "NO_CONNECTION n").

The web side: with a scenario key "http", an HTTP server on a free loopback port is printed as
"HTTP <port>" after PORTS. It serves the web login under /mobile and prints one line per request:
"REQUEST <method> <path> <json>" with the query pairs and the form fields in order
({"query": [[k, v], ...], "form": [[k, v], ...]}). Once it has issued a session id, every
handshake must carry the last one issued (unless the behaviour names its own expect_sid).
HTTP keys:
  salt           the guest salt: the guest's request_token must be lower-hex MD5(guest_id + salt)
  sid, user_id   the session issued by a login (default "S-1", "1234")
  login          {provider: variant or [variants]}: the reply of that endpoint ("guest",
                 "facebook", "google", "apple", "sid"); a list is used in order, its last entry
                 for every later request; a provider not named gets a normal reply
  friends        variant of the friends feed
  delete_account variant of "POST /mobile/delete-account/"
  link           variant (or list) of the guest link, "POST /mobile/android-qdx-{facebook|google|
                 apple}/?r=user/linkGuest&use_new_fb_app=1" with the form guest_id, user_uid,
                 request_token = lower-hex MD5(guest_id + user_uid + salt), access_token;
                 normally {"converted":true}
Variants: {} a normal reply; {"status": n} that status with an error body;
  {"maintenance": span} the maintenance notice ending span seconds after its start
  ("maintenance": null: without "data"); {"body": text} that text as the reply;
  {"patch": {...}} merged into the reply, {"unset": [dotted keys]} removed from it;
  {"delay": seconds} (real time) before answering; they combine.

Table rooms (scenario key "rooms"): {"T1": {"game": "pool8", "seats": [user0, user1],
"first": 0, "turn_seconds": 30, "move_cap": 30, "peer_seat": null, "faults": []}}; "logic_wait"
  (seconds, default 10) bounds the wait for a shot's ball logic.
  A ticket whose location names a room sits at the seat of its user id when its sid was issued to
  that user (scenario key "issued": {user id: sid}); any other ticket with a location is rejected.
  Once READY a seat gets "game_start", "status", "ball_positions" (the room's rack) and
  "logic_status". The mover's "table_cue_move" and "table_cue_hit" reach the other seat as
  "cue_position", its "ball_position" unchanged; the other seat's are recorded, not relayed.
  After a shot the room waits up to 10 s for both seats' "ball_logic" of that move, judges the
  shooter's by simplified rules (8-ball groups and fouls; other games: a pot keeps the turn) and
  sends both "ball_positions" (only when the cue ball is re-spotted), "status", "logic_status".
  peer_seat: that side is played by the room itself (aim, then a shot at the lowest ball);
  given the ball in hand it first places the cue ball on a free spot behind the head string
  and tells the other seat with one "ball_position" {"ball_id": 0, "x", "y"}.
  faults: "offturn_shot" relays the other seat's shot too, "repeat_move" relays each shot twice,
  "logic_before_status" sends the verdict before the turn, "drop_logic:<side>" ignores that
  side's ball logic.
  Game-state side (with rooms): "get_player_profile" for a seated user id is answered with the
  profile reply file under that id (scenario "profiles": {user id: patch}) and "PROFILE n user";
  "use_trick" with the player info, one of "tricks" (default 5) fewer, or {"Error": ...} once
  none is left or when the scenario's "use_trick" variants (["ok", "error", ...], the last one
  repeating) say "error"; "TRICK n ok|error". A name the behaviour's on_logic scripts is left to
  it. The web login adds each sid it issues to "issued" under the reply's user id, and a
  handshake carrying any sid issued to its user passes (an expect_sid stays strict).
  Lines: "SEAT room side user", "START room side", "RELAY room side name",
  "OFFTURN room side name", "SENT room side name", "PEER_PLACE room move x y",
  "PEER_SHOT room move side",
  "NO_LOGIC room move side", "MISMATCH room move",
  "VERDICT room move event next_user group0 group1 points0 points1", "END room winner|-".
  Match end: "turn_seconds" is the mover's clock; a "timeout" from either seat once that much of
  the move has gone (half a second of grace), and before the move's shot, passes the turn with
  ball in hand ("status" move mode 1, "logic_status" with the game's time-out event: 22 pool8,
  42 uk8, 62 pool9, 103 snooker, with a VERDICT line); any other "timeout" is ignored. The game ends on the black or
  the move cap (more balls potted wins, a tie goes to side 0), on "surrender" (the other seat
  wins; "status" move mode 2 with "side_resigned" first) or on a seat's table connection closing
  during play (the same): both get "results" {"winner_id", "stats"} and each seat's game-state
  connection (found by its ticket's user id) gets "gs_game_results" {"xp_gained",
  "xp_gained_opponent"} from the room's "xp" [winner's, loser's] (default [150, 50]). After
  the results "rematch" on a game-state connection ("{}" or "null") tells the other seat
  "Opponent wants rematch"; the second asker starts the next game: both get "Success", then
  "ball_positions" (a new rack, move 0), "status" (move mode 0, the other seat breaks) and
  "logic_status" (event 0, the next game id). A seat leaving after the results tells the other
  "Opponent has left table".
  "achievements" (one list of {"id", "level"} per side): see achievements.py; pushed as
  "achievements_granted" before the results.
  Lines: "MOVE_TIMEOUT room move side taken|ignored", "RESULTS room winner",
  "SURRENDER room side", "REMATCH room side body".
  Rejoining a running game (room key "running"): see rejoin.py.

Local play (the scenario tests/peer/launch.py builds for scripts/run):
  accounts       {"folder": path, "start_coins": n} or true: guest accounts kept in SQLite
                 (accounts.py); a guest login then answers the account's user id and a fresh
                 sid, "game_state_load" and the profiles show its balance, experience, levels and
                 statistics, and a finished game settles the stake ("cost" paid by each seat,
                 "prize" to the winner) and pushes "game_ended" to both seats' game-state
                 connections ("SETTLED room user coins")
  peer_room      keys of the rooms "find_game" opens: one "searching", then "success" with a
                 new room "T<n>" whose second seat the server plays ("ROOM name game user",
                 "FIND_GAME n success|fail"); turn time from the configuration reply file; "fail"
                 for a game or stake it lacks or a game without a rack here
  Room keys "wire_game" (default the room's game) and "table_id" name the stake the room
  settles: its "cost" and "prize" in the configuration reply file (none without "table_id").
  peer_user      the id of that seat (default 7)
  physics, peer_spread, peer_seed
                 the server's player (player.py) of rooms with "peer_player": "real": it plans
                 on the physics library at that path ("PLAYER geometry <why>" when it cannot be
                 loaded), "PEER_PLAN room move pot|geometry|break|safety"

The analytics collector, "POST /collect" (form-urlencoded, one field "data"), answers 204 and
prints "COLLECT <json>" instead of a REQUEST line: {"raw": the body as sent, "data": the decoded
text of "data"}, the text kept as it came so that member order and duplicates can be checked;
a body of another type or without exactly one "data" field gets 400.

Matchmaking ("find_game", its pairing, "find_game_exit", the avatar pictures): matchmaking.py.
"""

import argparse
import hashlib
import http.server
import json
import math
import os
import secrets
import socket
import struct
import sys
import threading
import time
import urllib.parse
import zlib

import achievements
import rejoin
import accounts as accounts_store
import player as shot_player
import matchmaking
import rules

IGM_CONNECT = 1
IGM_ACCEPT = 2
IGM_PING = 5
IGM_DISCONNECT = 6
IGM_ACCESS = 7
IGM_CONNECTION_CLOSE = 8
IGM_CONNECTION_REJECT = 9
IGM_MESSAGE_DIALOG = 11
IGM_SESSION = 12
IGM_REGISTRATION_END = 13
IGM_COMPRESSED_MESSAGE = 14
IGM_GAME_LOGIC_MESSAGE = 15
IGM_CONNECTION_RETRY = 18
IGM_SET_SOCKET_INACTIVITY_TIMEOUT = 19

_print_lock = threading.Lock()

FIXTURES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
# Game messages answered by the fixtures behaviour, with the reply file each gets.
FIXTURE_REPLIES = {
    "load_config": "load_config",
    "game_state_load": "game_state_load",
    "get_current_games_info": "get_current_games_info",
    "get_progressive_bonus": "get_progressive_bonus",
    "set_choose_aim": "game_state_load",
}


def emit(line):
    with _print_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


# ---- encoding -------------------------------------------------------------------------------

def enc_int(v):
    return struct.pack("<i", v)


def enc_uint(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def enc_text(s):
    if not s:
        return enc_int(0)
    raw = s.encode("utf-8")
    return enc_int(len(raw) + 1) + raw + b"\x00"


def enc_blob(b):
    return enc_int(len(b)) + b


def frame(msg_id, body=b""):
    return struct.pack("<ii", 8 + len(body), msg_id) + body


# ---- decoding -------------------------------------------------------------------------------

class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("read past end")
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def int(self):
        return struct.unpack("<i", self.take(4))[0]

    def uint(self):
        return struct.unpack("<I", self.take(4))[0]

    def ushort(self):
        return struct.unpack("<H", self.take(2))[0]

    def ulong(self):
        return struct.unpack("<Q", self.take(8))[0]

    def text(self):
        n = self.int()
        if n == 0:
            return ""
        s = self.take(n - 1).decode("utf-8", "replace")
        if self.pos < len(self.data):
            self.take(1)
        return s


def read_ticket(r):
    return {
        "id": r.int(), "target": r.int(), "location": r.text(), "sid": r.text(),
        "group": r.int(), "client_addr": r.uint(), "host": r.uint(), "port": r.ushort(),
    }


def ipv4_packed(text):
    a, b, c, d = (int(x) for x in text.split("."))
    return a | (b << 8) | (c << 16) | (d << 24)


def logic_frame(name, params):
    return frame(IGM_GAME_LOGIC_MESSAGE, enc_text(name) + enc_text(params))


def compressed(inner, corrupt=False):
    packed = zlib.compress(inner)
    if corrupt:
        packed = packed[:2] + bytes(x ^ 0x5A for x in packed[2:])
    return frame(IGM_COMPRESSED_MESSAGE, enc_int(0) + enc_int(len(packed)) + enc_blob(packed))


def bomb(size):
    # Streamed so the bomb never exists inflated in memory here either.
    z = zlib.compressobj(9)
    header = struct.pack("<ii", size, IGM_GAME_LOGIC_MESSAGE)
    parts = [z.compress(header)]
    block = bytes(1 << 20)
    left = size - len(header)
    while left > 0:
        n = min(left, len(block))
        parts.append(z.compress(block[:n]))
        left -= n
    parts.append(z.flush())
    packed = b"".join(parts)
    return frame(IGM_COMPRESSED_MESSAGE, enc_int(0) + enc_int(len(packed)) + enc_blob(packed))


# ---- reply files -----------------------------------------------------------------------------

def load_fixture(name):
    if name.endswith(".json"):
        name = name[:-5]
    if not name or "/" in name or "\\" in name or name.startswith("."):
        raise ValueError("bad fixture name: %r" % name)
    path = os.path.join(FIXTURES_DIR, name + ".json")
    if not os.path.isfile(path):
        raise ValueError("no reply file named %r" % name)
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def merge(base, patch):
    if isinstance(base, dict) and isinstance(patch, dict):
        out = dict(base)
        for key, value in patch.items():
            out[key] = merge(base[key], value) if key in base else value
        return out
    return patch


def unset(doc, path):
    parts = path.split(".")
    node = doc
    for part in parts[:-1]:
        if isinstance(node, dict):
            node = node.get(part)
        elif isinstance(node, list) and part.isdigit() and int(part) < len(node):
            node = node[int(part)]
        else:
            return
    last = parts[-1]
    if isinstance(node, dict):
        node.pop(last, None)
    elif isinstance(node, list) and last.isdigit() and int(last) < len(node):
        del node[int(last)]


def stamp_now(doc, now):
    if doc == "$now":
        return now
    if isinstance(doc, dict):
        return {k: stamp_now(v, now) for k, v in doc.items()}
    if isinstance(doc, list):
        return [stamp_now(v, now) for v in doc]
    return doc


def fixture_text(name, patch=None, removed=(), request=None):
    doc = load_fixture(name)
    if patch is not None:
        doc = merge(doc, patch)
    for path in removed:
        unset(doc, path)
    doc = stamp_now(doc, int(time.time()))
    doc = stamp_request(doc, request)
    return json.dumps(doc, separators=(",", ":"), ensure_ascii=False)


def request_params(params):
    """The parameters of an arrived game message as JSON, or None when they are not JSON."""
    try:
        return json.loads(params) if params else None
    except ValueError:
        return None


def request_value(request, path):
    node = request
    for part in path.split("."):
        if isinstance(node, dict) and part in node:
            node = node[part]
        else:
            raise KeyError(part)
    return node


def stamp_request(doc, request):
    """Replaces each "$req.KEY" value with that value of the request."""
    if isinstance(doc, str) and doc.startswith("$req."):
        try:
            return request_value(request, doc[len("$req."):])
        except KeyError:
            return doc
    if isinstance(doc, dict):
        return {k: stamp_request(v, request) for k, v in doc.items()}
    if isinstance(doc, list):
        return [stamp_request(v, request) for v in doc]
    return doc


def request_text(params, request):
    """A scripted reply text with its "$req.KEY" values filled in; other texts unchanged."""
    if request is None or "$req." not in params:
        return params
    try:
        doc = json.loads(params)
    except ValueError:
        return params
    return json.dumps(stamp_request(doc, request), separators=(",", ":"), ensure_ascii=False)


# ---- server ---------------------------------------------------------------------------------

# ---- table rooms ----------------------------------------------------------------------------
#
# Two seats share one table; the room relays the mover's aim, cue-ball and shot to the other
# seat, waits for both seats' account of each shot ("ball_logic"), judges the shooter's by the
# simplified rules below and sends both the verdict. Positions are in the physics library's table
# units (kestrum/README.md): pool table, metres per unit 0.78, ball radius 0.028575 m.

POOL_RADIUS = 0.028575 / 0.78
HEAD_SPOT = (-0.635, 0.0)
FOOT_SPOT = (0.635, 0.0)
LOGIC_WAIT_SECONDS = 10.0
GROUP_OPEN, GROUP_FULL, GROUP_HALF = 0, 1, 3
# The event of a turn that ran out, ball in hand to the other side; a seat's "timeout" counts
# from this much before the turn's end (the clients' clocks run apart).
TIMEOUT_EVENTS = {"pool8": 22, "uk8": 42, "pool9": 62, "snooker": 103}
TIMEOUT_GRACE_MS = 500
# The games whose rack and rules the rooms have.
PEER_GAMES = ("pool8", "pool9")
LOGIC_STATUS_KEYS = (
    "game_id", "game_move_id", "player_balls_0", "player_balls_1", "select_hole",
    "selected_hole_id", "points_0", "points_break_0", "points_1", "points_break_1",
    "selected_ball_id", "select_ball", "play_color_ball", "lower_ball_id",
    "last_move_was_select_ball", "white_in_hand", "event", "event_side", "can_push_out",
    "push_out", "question", "repeat_shot_locked", "free_ball", "touching_ball_map",
    "nominated_ball_id", "final_can_nominate_ball_map")


rules.emit = emit


def now_ms():
    return int(time.time() * 1000)


def rack(game):
    """The starting layout in id order: the cue ball on the head spot, the object balls in a
    triangle (9-ball: a diamond) whose apex is on the foot spot, touching by 1e-6."""
    d = 2 * POOL_RADIUS + 1e-6
    row_dx = d * math.sqrt(3) / 2
    if game == "pool9":
        rows = [[1], [2, 3], [4, 9, 5], [6, 7], [8]]
    else:
        rows = [[1], [9, 2], [10, 8, 3], [4, 11, 5, 12], [13, 6, 14, 7, 15]]
    spots = {0: HEAD_SPOT}
    for i, row in enumerate(rows):
        for j, ball in enumerate(row):
            spots[ball] = (FOOT_SPOT[0] + i * row_dx, (j - (len(row) - 1) / 2) * d)
    return [{"x": spots[b][0], "y": spots[b][1], "on_table": 1} for b in range(len(spots))]


def stake_config(wire_game, table_id):
    """The configuration reply file's table entry of a game and stake ({} when it has none)."""
    if table_id is None:
        return {}
    tables = load_fixture("load_config").get("pool_tables", [{}])
    tables = tables[0] if isinstance(tables, list) and tables else tables
    entry = tables.get(str(wire_game), {}).get(str(table_id), {})
    return entry if isinstance(entry, dict) else {}


def on_table(entry):
    return bool(entry.get("on_table", 1)) and not entry.get("under_table")


def group_of(ball):
    if 1 <= ball <= 7:
        return GROUP_FULL
    if 9 <= ball <= 15:
        return GROUP_HALF
    return GROUP_OPEN


def respot(balls, index, spot):
    """Puts a potted ball back on the spot, moving toward the head cushion past any ball."""
    x, y = spot
    while any(i != index and on_table(e) and
              math.hypot(e["x"] - x, e["y"] - y) < 2 * POOL_RADIUS for i, e in enumerate(balls)):
        x -= 2 * POOL_RADIUS
    balls[index] = {"x": x, "y": y, "on_table": 1}


def free_spot_behind_head(balls):
    """The first free place for the cue ball behind the head string, nearest the head spot."""
    hx, hy = HEAD_SPOT
    step = 2 * POOL_RADIUS + 1e-3
    for k in range(1, 12):
        for j in (0, 1, -1, 2, -2, 3, -3):
            x, y = hx - step * k, hy + step * j
            if not any(i != 0 and on_table(e) and math.hypot(e["x"] - x, e["y"] - y) < step
                       for i, e in enumerate(balls)):
                return x, y
    return hx - step, hy


def touching_map(balls):
    if not balls or not on_table(balls[0]):
        return 0
    cx, cy = balls[0]["x"], balls[0]["y"]
    mask = 0
    for i, e in enumerate(balls[1:], start=1):
        if i < 31 and on_table(e) and \
                math.hypot(e["x"] - cx, e["y"] - cy) <= 2 * POOL_RADIUS + 1e-4:
            mask |= 1 << i
    return mask


def judge_pool8(room, shooter, logic):
    """The simplified 8-ball verdict: (event, keeps_turn, white_in_hand, game_over, winner)."""
    first = logic.get("first_hit", -1)
    potted = [p.get("ball_id") for p in logic.get("potted", [])]
    cue_potted = bool(logic.get("cue_ball_potted")) or 0 in potted
    group = room.groups[shooter]
    is_open = group == GROUP_OPEN
    # The group's balls before the shot: the black is legal only once they are all down.
    own_left = [i for i, e in enumerate(room.layout) if group_of(i) == group and on_table(e)]
    foul = None
    if first is None or first < 0:
        foul = 2 if is_open else 13
    elif first == 8 and (is_open or own_left):
        foul = 4 if is_open else 10
    elif not is_open and group_of(first) != group and first != 8:
        foul = 11
    elif cue_potted:
        foul = 6 if is_open else 9
    object_pots = [b for b in potted if b not in (0, 8)]
    room.points[shooter] += len([b for b in potted if b != 0])
    if 8 in potted:
        cleared = not is_open and not own_left
        if foul is None and cleared and not cue_potted:
            return 21, False, False, True, shooter
        return (19 if cue_potted else 16), False, False, True, 1 - shooter
    if foul is not None:
        return foul, False, True, False, None
    if is_open and object_pots:
        mine = group_of(object_pots[0])
        room.groups[shooter] = mine
        room.groups[1 - shooter] = GROUP_HALF if mine == GROUP_FULL else GROUP_FULL
        return 17, True, False, False, None
    keeps = any(group_of(b) == group for b in object_pots)
    return 1, keeps, False, False, None


def judge_other(room, shooter, logic):
    potted = [p.get("ball_id") for p in logic.get("potted", [])]
    cue_potted = bool(logic.get("cue_ball_potted")) or 0 in potted
    room.points[shooter] += len([b for b in potted if b != 0])
    if cue_potted:
        return 20, False, True, False, None
    return 1, bool(potted), False, False, None


class Room:
    def __init__(self, server, name, cfg):
        self.server = server
        self.name = name
        self.game = cfg.get("game", "pool8")
        self.seats = [int(u) for u in cfg["seats"]]
        self.turn = int(cfg.get("first", 0))
        # The mover's clock: the room's key, else the stake's "turn", else 30 s.
        self.turn_seconds = int(cfg.get("turn_seconds", stake_config(
            cfg.get("wire_game", self.game), cfg.get("table_id")).get("turn", 30)))
        self.move_cap = int(cfg.get("move_cap", 30))
        self.peer_seat = cfg.get("peer_seat")
        self.faults = list(cfg.get("faults", []))
        self.logic_wait = float(cfg.get("logic_wait", LOGIC_WAIT_SECONDS))
        self.granted = achievements.per_seat(cfg)
        self.cond = threading.Condition()
        self.conns = [None, None]
        self.started = [False, False]
        self.layout = rack(self.game)
        self.move = 0
        self.groups = [GROUP_OPEN, GROUP_OPEN]
        self.points = [0, 0]
        self.event = 0
        self.event_side = 0
        self.white_in_hand = 0
        self.move_start = now_ms()
        self.shot_move = None   # the move whose ball logic is awaited
        self.logic = {}         # (move, side) -> text
        self.over = False
        self.xp = [int(v) for v in cfg.get("xp", [150, 50])]
        self.game_id = 1
        self.breaker = self.turn
        self.results_sent = False
        self.rematch_asked = set()
        self.fouls = [0, 0]
        self.runs = [0, 0]
        self.longest = [0, 0]
        self.resigned = [0, 0]
        self.running = rejoin.set_up(self, cfg)
        # "peer_player": "real": the server's player picks the peer seat's shots.
        self.real_player = cfg.get("peer_player") == "real"
        # The stake settled at the result: the room's own "cost" and "prize" when given, else
        # the configuration's for "wire_game" and "table_id".
        stake = stake_config(cfg.get("wire_game", self.game), cfg.get("table_id"))
        self.cost = int(cfg.get("cost", stake.get("cost", 0)))
        self.prize = int(cfg.get("prize", stake.get("prize", 0)))
        self.rules = rules.RoomRules(cfg)

    # -- seating

    def seat_of(self, user):
        for side, seat in enumerate(self.seats):
            if seat == user and side != self.peer_seat:
                return side
        return None

    def sit(self, side, conn):
        with self.cond:
            self.conns[side] = conn
        emit("SEAT %s %d %d" % (self.name, side, self.seats[side]))

    def leave(self, conn):
        with self.cond:
            for side in (0, 1):
                if self.conns[side] is conn:
                    self.conns[side] = None
                    if self.results_sent:
                        self.send(1 - side, "rematch", {"status": "Opponent has left table"})
                    elif self.started[side] and not self.over:
                        emit("SURRENDER %s %d" % (self.name, side))
                        self.finish(1 - side, resigned=side)

    # -- messages

    def send(self, side, name, body):
        conn = self.conns[side]
        if conn is not None:
            text = body if isinstance(body, str) else json.dumps(body, separators=(",", ":"))
            conn.send(logic_frame(name, text))
            emit("SENT %s %d %s" % (self.name, side, name))

    def send_both(self, name, body):
        for side in (0, 1):
            self.send(side, name, body)

    def status_body(self, mode):
        t = now_ms()
        return {"current_player": self.seats[self.turn], "move_mode": mode,
                "last_move_start_time": self.move_start, "server_current_time": t}

    def logic_status_body(self):
        body = dict.fromkeys(LOGIC_STATUS_KEYS, 0)
        body.update({
            "game_id": self.game_id, "game_move_id": self.move, "player_balls_0": self.groups[0],
            "player_balls_1": self.groups[1], "selected_hole_id": -1,
            "points_0": self.points[0], "points_1": self.points[1],
            "white_in_hand": self.white_in_hand, "event": self.event,
            "event_side": self.event_side, "touching_ball_map": [touching_map(self.layout)],
            "nominated_ball_id": -1, "final_can_nominate_ball_map": [0]})
        if self.game == "pool9":
            on = [i for i, e in enumerate(self.layout) if i > 0 and on_table(e)]
            body["selected_ball_id"] = min(on) if on else 9
        rules.add_verdict(self, body)
        return body

    def start(self, side):
        with self.cond:
            if self.started[side]:
                return
            if not any(self.started):
                self.move_start = now_ms()  # the first turn's clock starts with the game
            self.started[side] = True
            if self.running:
                rejoin.start(self, side, emit)
            else:
                self.send(side, "game_start", {"player_side": side})
                self.send(side, "status", self.status_body(0))
                self.send(side, "ball_positions", {"balls": self.layout, "game_move_id": self.move})
                self.send(side, "logic_status", self.logic_status_body())
                emit("START %s %d" % (self.name, side))
                rules.on_start(self, side)
            if self.peer_seat is not None and self.turn == self.peer_seat:
                self.peer_play()

    def on_message(self, side, name, params):
        with self.cond:
            if self.over:
                return
            if rules.on_message(self, side, name, params):
                return
            other = 1 - side
            to_move = side == self.turn
            if name == "timeout":
                self.on_timeout(side)
                return
            if name == "surrender":
                self.surrender(side)
                return
            if name in ("table_cue_move", "table_cue_hit", "ball_position"):
                shot_fault = name == "table_cue_hit" and "offturn_shot" in self.faults
                if not to_move and not shot_fault:
                    emit("OFFTURN %s %d %s" % (self.name, side, name))
                    return
                if name == "table_cue_hit" and self.shot_move is not None:
                    emit("OFFTURN %s %d %s" % (self.name, side, name))
                    return
                self.relay(other, name, params)
                if name == "table_cue_hit":
                    self.shot_move = self.move
                    threading.Thread(target=self.judge, args=(self.move, side),
                                     daemon=True).start()
            elif name == "ball_logic":
                try:
                    body = json.loads(params)
                    move = int(body.get("game_move_id", -1))
                except (ValueError, TypeError, AttributeError):
                    emit("BAD_LOGIC %s %d" % (self.name, side))
                    return
                if "drop_logic:%d" % side in self.faults:
                    return
                self.logic[(move, side)] = params
                self.cond.notify_all()

    def relay(self, to, name, params):
        if name == "ball_position":
            self.send(to, "ball_position", params)
        else:
            body = json.loads(params)
            if name == "table_cue_move":
                for key, value in list(body.items()):
                    if isinstance(value, str):
                        try:
                            body[key] = float(value)
                        except ValueError:
                            pass
                text = json.dumps(body, separators=(",", ":"))
            elif body.get("hit") == 1:
                text = params  # the strike text byte for byte
            else:
                body["hit"] = 1
                text = json.dumps(body, separators=(",", ":"))
            self.send(to, "cue_position", text)
            if name == "table_cue_hit" and "repeat_move" in self.faults:
                self.send(to, "cue_position", text)
        emit("RELAY %s %d %s" % (self.name, 1 - to, name))

    # -- time-outs, resignation, results and rematches

    def on_timeout(self, side):
        elapsed = now_ms() - self.move_start
        if self.shot_move is not None or elapsed + TIMEOUT_GRACE_MS < self.turn_seconds * 1000:
            emit("MOVE_TIMEOUT %s %d %d ignored" % (self.name, self.move, side))
            return
        emit("MOVE_TIMEOUT %s %d %d taken" % (self.name, self.move, side))
        self.next_move(self.turn, TIMEOUT_EVENTS.get(self.game, 22), False, True, False, False, None)

    def surrender(self, side):
        emit("SURRENDER %s %d" % (self.name, side))
        body = self.status_body(2)
        body["side_resigned"] = side
        self.send_both("status", body)
        self.finish(1 - side, resigned=side)

    def stats(self, side):
        return {"balls_potted": self.points[side], "longest_run": self.longest[side],
                "faults_count": self.fouls[side], "resigned": self.resigned[side],
                "points": self.points[side], "max_break": self.longest[side]}

    def finish(self, winner, resigned=None):
        """Ends the game: results to both seats, experience to their game-state connections."""
        self.over = True
        if resigned is not None:
            self.resigned[resigned] = 1
        body = {"winner_id": self.seats[winner],
                "stats": {str(self.seats[s]): self.stats(s) for s in (0, 1)}}
        for side, user, granted in achievements.pushes(self.game, self.seats, self.granted):
            self.server.send_gamestate(user, "achievements_granted", granted)
            emit("ACHIEVEMENTS %s %d %d" % (self.name, side, len(granted["user_achievements"])))
        self.send_both("results", body)
        self.results_sent = True
        emit("RESULTS %s %d" % (self.name, self.seats[winner]))
        self.server.settle(self, winner)
        for s in (0, 1):
            mine, theirs = (self.xp[0], self.xp[1]) if s == winner else (self.xp[1], self.xp[0])
            self.server.send_gamestate(self.seats[s], "gs_game_results",
                                       {"xp_gained": mine, "xp_gained_opponent": theirs})

    def rematch(self, side, text):
        with self.cond:
            emit("REMATCH %s %d %s" % (self.name, side, text))
            if not self.results_sent or side in self.rematch_asked:
                return
            self.rematch_asked.add(side)
            if len(self.rematch_asked) < 2:
                self.send(1 - side, "rematch", {"status": "Opponent wants rematch"})
                return
            self.send_both("rematch", {"status": "Success"})
            self.next_game()

    def next_game(self):
        self.layout = rack(self.game)
        self.move = 0
        self.groups = [GROUP_OPEN, GROUP_OPEN]
        self.points = [0, 0]
        self.fouls = [0, 0]
        self.runs = [0, 0]
        self.longest = [0, 0]
        self.resigned = [0, 0]
        self.event = 0
        self.event_side = 0
        self.white_in_hand = 0
        self.game_id += 1
        self.breaker = 1 - self.breaker
        self.turn = self.breaker
        self.move_start = now_ms()
        self.shot_move = None
        self.logic = {}
        self.over = False
        self.results_sent = False
        self.rematch_asked = set()
        self.send_both("ball_positions", {"balls": self.layout, "game_move_id": self.move})
        self.send_both("status", self.status_body(0))
        self.send_both("logic_status", self.logic_status_body())
        emit("NEXT_GAME %s %d %d" % (self.name, self.game_id, self.seats[self.turn]))
        if self.peer_seat is not None and self.turn == self.peer_seat:
            self.peer_play()

    # -- verdicts

    def waiting_sides(self):
        return [s for s in (0, 1) if s != self.peer_seat]

    def judge(self, move, shooter):
        deadline = time.time() + self.logic_wait
        with self.cond:
            sides = self.waiting_sides()
            while not all((move, s) in self.logic for s in sides):
                left = deadline - time.time()
                if left <= 0:
                    break
                self.cond.wait(left)
            texts = {s: self.logic.get((move, s)) for s in sides}
            for s, text in texts.items():
                if text is None:
                    emit("NO_LOGIC %s %d %d" % (self.name, move, s))
            present = [t for t in texts.values() if t is not None]
            if len(present) == 2 and present[0] != present[1]:
                emit("MISMATCH %s %d" % (self.name, move))
            text = texts.get(shooter) or (present[0] if present else None)
            logic = json.loads(text) if text else {}
            self.verdict(shooter, logic)

    def verdict(self, shooter, logic):
        judge = judge_pool8 if self.game == "pool8" else judge_other
        event, keeps, in_hand, over, winner = rules.judge_pocket(
            self, shooter, logic, judge(self, shooter, logic))
        if isinstance(logic.get("balls"), list) and logic["balls"]:
            self.layout = logic["balls"]
        respotted = False
        if in_hand and not on_table(self.layout[0]):
            respot(self.layout, 0, HEAD_SPOT)
            respotted = True
        potted_now = len([p for p in logic.get("potted", []) if p.get("ball_id") != 0])
        self.runs[shooter] = self.runs[shooter] + potted_now if potted_now and not in_hand else 0
        self.longest[shooter] = max(self.longest[shooter], self.runs[shooter])
        if in_hand:
            self.fouls[shooter] += 1
        self.next_move(shooter, event, keeps, in_hand, respotted, over, winner)

    def next_move(self, mover, event, keeps, in_hand, respotted, over, winner):
        """Starts the next move and tells both seats: the layout when re-spotted, the turn and
        the verdict."""
        self.move += 1
        self.shot_move = None
        self.event = event
        self.event_side = mover
        self.white_in_hand = 1 if in_hand else 0
        if not keeps:
            self.runs[mover] = 0
            self.turn = 1 - mover
        self.move_start = now_ms()
        if self.move >= self.move_cap and not over:
            over = True
        if respotted:
            self.send_both("ball_positions", {"balls": self.layout, "game_move_id": self.move})
        if "logic_before_status" in self.faults:
            self.send_both("logic_status", self.logic_status_body())
            self.send_both("status", self.status_body(1))
        else:
            self.send_both("status", self.status_body(1))
            self.send_both("logic_status", self.logic_status_body())
        emit("VERDICT %s %d %d %d %d %d %d %d" % (
            self.name, self.move, event, self.seats[self.turn], self.groups[0], self.groups[1],
            self.points[0], self.points[1]))
        if over:
            emit("END %s %s" % (self.name, "-" if winner is None else self.seats[winner]))
            if winner is None:
                winner = 0 if self.points[0] >= self.points[1] else 1
            self.finish(winner)
        elif self.peer_seat is not None and self.turn == self.peer_seat:
            self.peer_play()

    # -- the peer-played seat

    def peer_play(self):
        """Aims at the lowest ball on the table and strikes it; judged by the client's logic."""
        side = self.peer_seat
        other = 1 - side
        if self.white_in_hand:
            x, y = free_spot_behind_head(self.layout)
            self.layout[0] = dict(self.layout[0], x=x, y=y)
            self.send(other, "ball_position", {"ball_id": 0, "x": x, "y": y})
            emit("PEER_PLACE %s %d %.4f %.4f" % (self.name, self.move, x, y))
        cue = self.layout[0]
        targets = [i for i, e in enumerate(self.layout) if i > 0 and on_table(e)]
        target = self.layout[targets[0]] if targets else {"x": 0.0, "y": 0.0}
        alpha = math.atan2(target["y"] - cue["y"], target["x"] - cue["x"])
        aim = {"game_id": 1, "game_move_id": self.move, "alpha": alpha, "force": 0.3,
               "spin_force": 0.3, "ang": 0.0, "ball_hit_x": 0.0, "ball_hit_y": 0.0}
        if self.real_player:
            aim.update(self.server.player.choose(self.game, self.layout, self.groups[side],
                                                 first_shot=self.move == 0))
            emit("PEER_PLAN %s %d %s" % (self.name, self.move, self.server.player.last_plan))
        shot = dict(aim, ball_id=0, hit=1, ball_count=len(self.layout), balls=self.layout)
        self.send(other, "cue_position", aim)
        self.send(other, "cue_position", shot)
        emit("PEER_SHOT %s %d %d" % (self.name, self.move, side))
        self.shot_move = self.move
        threading.Thread(target=self.judge, args=(self.move, side), daemon=True).start()


class Server:
    def __init__(self, scenario):
        self.scenario = scenario
        self.listeners = []
        self.count = 0
        self.lock = threading.Lock()
        # Live connections by number, for the pushes.
        self.connections = {}
        # The last session id the web login issued; the handshake must carry it.
        self.issued_sid = None
        for _ in range(int(scenario.get("listeners", 1))):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind(("127.0.0.1", 0))
            s.listen(16)
            self.listeners.append(s)
        self.rooms = {name: Room(self, name, cfg)
                      for name, cfg in scenario.get("rooms", {}).items()}
        # Session ids issued by user id: the scenario's, and later the web login's.
        self.issued = {str(u): {sid} for u, sid in scenario.get("issued", {}).items()}
        # The "use_trick" replies: the scenario's variants in order, the tricks left.
        self.trick_uses = 0
        self.tricks = int(scenario.get("tricks", 5))
        # Game-state connections (no location) by the user id of their ticket.
        self.gamestate = {}
        # Kept guest accounts ("accounts") and the player of the peer seats ("physics": the
        # physics library's path, "peer_spread", "peer_seed").
        self.accounts = accounts_store.from_scenario(scenario)
        self.instance = secrets.token_hex(8)  # tells this run's settled games from earlier runs'
        self.player, why = shot_player.load(scenario.get("physics"),
                                            scenario.get("peer_spread", 0.006),
                                            scenario.get("peer_seed"))
        if why and scenario.get("physics"):
            emit("PLAYER geometry %s" % why)
        self.matchmaking = matchmaking.Matchmaking(self, scenario, emit, logic_frame,
                                                   fixture_text, Room)

    def open_peer_room(self, user, game, table_id):
        """Opens a new room "T<n>" for one user against the server's player ("peer_room" gives
        its keys, "peer_user" the player's id); the stake is the configuration's for that game
        and table id. Returns the room's name."""
        cfg = dict(self.scenario.get("peer_room", {"peer_seat": 1}), game=game,
                   seats=[int(user), int(self.scenario.get("peer_user", 7))],
                   wire_game=game, table_id=table_id)
        with self.lock:
            name = "T%d" % (len(self.rooms) + 1)
            while name in self.rooms:
                name += "x"
            self.rooms[name] = Room(self, name, cfg)
        emit("ROOM %s %s %s" % (name, game, user))
        return name

    def find_peer_game(self, conn, request):
        """"find_game" with "peer_room": one "searching", then a new room against the
        server's player; "fail" for a game or stake the configuration does not have."""
        game = request.get("game_id") if isinstance(request, dict) else None
        table_id = request.get("table_id") if isinstance(request, dict) else None
        tables = load_fixture("load_config")["pool_tables"][0]
        if game not in tables or str(table_id) not in tables[game] or game not in PEER_GAMES:
            conn.send(logic_frame("find_game", '{"status":"fail"}'))
            emit("FIND_GAME %d fail" % conn.n)
            return
        conn.send(logic_frame("find_game", '{"status":"searching"}'))
        name = self.open_peer_room(conn.ticket["id"], game, table_id)
        peer_user = int(self.scenario.get("peer_user", 7))
        conn.send(logic_frame("find_game", json.dumps(
            {"status": "success", "opponent_id": peer_user, "location_id": name,
             "opponent_name": "House", "opponent_img_url": "", "opponent_xp": 0,
             "opponent_country": "PL"}, separators=(",", ":"))))
        emit("FIND_GAME %d success %s" % (conn.n, name))

    def account_patch(self, user, file, patch):
        """The scenario's patch of a game-state or profile reply with the user's account over
        it."""
        if self.accounts is None:
            return patch
        thresholds = load_fixture("load_config").get("xp_level_config", {})
        mine = self.accounts.player_info_patch(user, load_fixture(file), thresholds)
        return patch if mine is None else merge(patch or {}, mine)

    def settle(self, room, winner):
        """Settles a finished game on the seats' accounts and tells their game-state
        connections that it ended."""
        if self.accounts is None:
            return
        results = [{"user": room.seats[s], "won": s == winner,
                    "xp": room.xp[0] if s == winner else room.xp[1],
                    "balls": room.points[s], "best_run": room.longest[s]} for s in (0, 1)]
        key = "%s/%s/%d" % (self.instance, room.name, room.game_id)
        self.accounts.settle(key, room.game, room.cost, room.prize, results)
        for s in (0, 1):
            acct = self.accounts.get(room.seats[s])
            if acct is not None:
                emit("SETTLED %s %d %d" % (room.name, room.seats[s], acct["coins"]))
                self.send_gamestate(room.seats[s], "game_ended", {"game_id": room.game})

    def issued_to(self, ticket):
        """True when the ticket's sid was issued to its user id."""
        with self.lock:
            return ticket["sid"] in self.issued.get(str(ticket["id"]), set())

    def issue(self, user, sid):
        with self.lock:
            self.issued_sid = sid
            if user is not None:
                self.issued.setdefault(str(user), set()).add(sid)

    def is_seated(self, user):
        try:
            user = int(user)
        except (TypeError, ValueError):
            return False
        return any(user in room.seats for room in self.rooms.values())

    def profile_text(self, user, request):
        """That user's profile: the reply file with the user's id and the scenario's patch."""
        patch = self.scenario.get("profiles", {}).get(str(user))
        patch = self.account_patch(user, "player_profile", patch)
        return fixture_text("player_profile", patch, (), request)

    def use_trick(self):
        """The next "use_trick" reply: the player info with one trick fewer, or the refusal."""
        with self.lock:
            variants = self.scenario.get("use_trick", ["ok"])
            variant = variants[min(self.trick_uses, len(variants) - 1)] if variants else "ok"
            self.trick_uses += 1
            if variant == "ok" and self.tricks > 0:
                self.tricks -= 1
                doc = json.loads(fixture_text("game_state_load"))
                info = dict(doc["player_info"], tricks=self.tricks)
                return "ok", json.dumps({"player_info": info}, separators=(",", ":"))
            return "error", json.dumps({"Error": "no tricks left"}, separators=(",", ":"))

    def send_gamestate(self, user, name, body):
        with self.lock:
            conn = self.gamestate.get(user)
        if conn is not None:
            conn.send(logic_frame(name, json.dumps(body, separators=(",", ":"))))
            emit("GS_SENT %d %s" % (user, name))

    def room_of(self, user):
        """The room a user has a seat at (the room-played one too), with the side."""
        for room in self.rooms.values():
            if user in room.seats:
                return room, room.seats.index(user)
        return None

    def seat(self, ticket):
        """The room and side a table ticket sits at, or None."""
        room = self.rooms.get(ticket["location"])
        if room is None:
            return None
        side = room.seat_of(ticket["id"])
        if side is None or not self.issued_to(ticket):
            return None
        return room, side

    def ports(self):
        return [s.getsockname()[1] for s in self.listeners]

    def behaviour(self, n):
        conns = self.scenario.get("connections", [])
        if n < len(conns):
            return conns[n]
        return self.scenario.get("default", {})

    def serve(self):
        for index, s in enumerate(self.listeners):
            threading.Thread(target=self.accept_loop, args=(index, s), daemon=True).start()

    def accept_loop(self, index, s):
        while True:
            conn, _ = s.accept()
            # Small frames go out at once: the tests run on a scripted clock much faster than
            # the kernel's delayed acknowledgements.
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                n = self.count
                self.count += 1
            emit("CONN %d listener=%d" % (n, index))
            connection = Connection(self, n, conn, self.behaviour(n))
            with self.lock:
                self.connections[n] = connection
            threading.Thread(target=connection.run, daemon=True).start()

    def push(self, line):
        """Runs a "PUSH n <actions>" control line."""
        _, n, actions = line.split(" ", 2)
        with self.lock:
            connection = self.connections.get(int(n))
        if connection is None or not connection.open:
            emit("NO_CONNECTION %s" % n)
            return
        connection.run_actions(json.loads(actions))
        emit("PUSHED %s" % n)


class Connection:
    def __init__(self, server, n, sock, behaviour):
        self.server = server
        self.n = n
        self.sock = sock
        self.b = behaviour
        self.ping_answer = behaviour.get("ping_answer", True)
        self.open = True
        self.ticket = None
        self.arrivals = {}
        self.room = None
        self.side = None
        # Pushes write from the control thread too.
        self.send_lock = threading.Lock()

    def send(self, data):
        if self.open:
            try:
                with self.send_lock:
                    self.sock.sendall(data)
            except OSError:
                self.open = False

    def close_socket(self):
        if self.open:
            self.open = False
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.sock.close()

    def run(self):
        buf = b""
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                buf += data
                while len(buf) >= 4:
                    length = struct.unpack("<i", buf[:4])[0]
                    if length < 8:
                        emit("MALFORMED %d length=%d" % (self.n, length))
                        return
                    if len(buf) < length:
                        break
                    f, buf = buf[:length], buf[length:]
                    self.handle(f)
                if not self.open:
                    break
        except OSError:
            pass
        except (ValueError, KeyError, TypeError) as e:  # a scenario or reply file that is wrong
            emit("ERROR %d %s" % (self.n, e))
        finally:
            if self.room is not None:
                self.room.leave(self)
            if self.ticket is not None:
                with self.server.lock:
                    if self.server.gamestate.get(self.ticket["id"]) is self:
                        del self.server.gamestate[self.ticket["id"]]
            emit("CLOSED %d" % self.n)
            self.close_socket()

    def handle(self, f):
        r = Reader(f)
        r.int()
        msg_id = r.int()
        emit("FRAME %d id=%d len=%d" % (self.n, msg_id, len(f)))
        if self.b.get("silent"):
            return
        if msg_id == IGM_CONNECT:
            r.int()
            version = r.int()
            emit("HELLO %d version=%d" % (self.n, version))
            self.send(frame(IGM_ACCEPT, enc_blob(bytes(32)) + enc_blob(bytes(64))))
        elif msg_id == IGM_ACCESS:
            t = read_ticket(r)
            self.ticket = t
            emit("ACCESS %d id=%d target=%d location=%s sid=%s group=%d host=%d port=%d" % (
                self.n, t["id"], t["target"], t["location"], t["sid"], t["group"], t["host"],
                t["port"]))
            reason = self.b.get("reject")
            expected = self.b.get("expect_sid", self.server.issued_sid)
            if reason is None and expected is not None and t["sid"] != expected and \
                    ("expect_sid" in self.b or not self.server.issued_to(t)):
                reason = "bad credentials"
            if reason is None and self.server.rooms and t["location"]:
                seat = self.server.seat(t)
                if seat is None:
                    reason = "no seat"
                else:
                    self.room, self.side = seat
                    self.room.sit(self.side, self)
            if reason is None and not t["location"]:
                with self.server.lock:
                    self.server.gamestate[t["id"]] = self
            if reason is not None:
                self.send(frame(IGM_CONNECTION_REJECT, enc_text(reason)))
                return
            s = self.b.get("session", {})
            body = (enc_int(s.get("rid", 0)) + enc_int(s.get("id", t["id"])) +
                    enc_int(s.get("target_id", t["target"])) +
                    enc_text(s.get("location", t["location"])) +
                    enc_text(s.get("sid", t["sid"])) + enc_int(0) + enc_int(0) +
                    enc_int(s.get("access", 1)) + enc_uint(0x0100007F))
            self.send(frame(IGM_SESSION, body))
            self.send(frame(IGM_REGISTRATION_END))
            emit("READY %d" % self.n)
            self.run_actions(self.b.get("after_ready", []))
            if self.room is not None:
                self.room.start(self.side)
        elif msg_id == IGM_PING:
            emit("PING %d" % self.n)
            if self.ping_answer:
                self.send(frame(IGM_PING, enc_int(0) + enc_int(0)))
        elif msg_id == IGM_SET_SOCKET_INACTIVITY_TIMEOUT:
            emit("TIMEOUT %d ms=%d" % (self.n, r.ulong()))
        elif msg_id == IGM_GAME_LOGIC_MESSAGE:
            name = r.text()
            params = r.text()
            emit("LOGIC %d %s %s" % (self.n, name, json.dumps(params, ensure_ascii=False)))
            if self.b.get("echo"):
                self.send(frame(IGM_GAME_LOGIC_MESSAGE, enc_text(name) + enc_text(params)))
            if self.b.get("fixtures") and name in FIXTURE_REPLIES:
                patch = self.b.get("fixture_patch", {}).get(name)
                if self.ticket is not None and FIXTURE_REPLIES[name] == "game_state_load":
                    patch = self.server.account_patch(self.ticket["id"], "game_state_load", patch)
                self.send(logic_frame(name, fixture_text(FIXTURE_REPLIES[name], patch)))
                emit("FIXTURE %d %s" % (self.n, name))
            scripted = name in self.b.get("on_logic", {})
            self.run_actions(self.logic_actions(name), request_params(params))
            if self.room is not None:
                self.room.on_message(self.side, name, params)
            elif name == "rematch" and self.ticket is not None:
                seat = self.server.room_of(self.ticket["id"])
                if seat is not None:
                    seat[0].rematch(seat[1], params)
            elif not scripted and not self.matchmade(name, params):
                self.game_state_reply(name, params)
        elif msg_id == IGM_MESSAGE_DIALOG:
            pass  # the filler frames of the hardcore handshake

    def matchmade(self, name, params):
        """Matchmaking's messages on a connection that does not echo (matchmaking.py); a
        scenario with "peer_room" keeps its own search against the server's player."""
        if self.b.get("echo") or "peer_room" in self.server.scenario:
            return False
        return self.server.matchmaking.on_logic(self, name, request_params(params))

    def game_state_reply(self, name, params):
        """The table's requests on the game-state connection, when the scenario has rooms."""
        request = request_params(params)
        if name == "find_game" and "peer_room" in self.server.scenario and self.ticket:
            self.server.find_peer_game(self, request)
            return
        if not self.server.rooms:
            return
        if name == "get_player_profile":
            user = request.get("user_id") if isinstance(request, dict) else None
            if not self.server.is_seated(user):
                return
            self.send(logic_frame(name, self.server.profile_text(user, request)))
            emit("PROFILE %d %s" % (self.n, user))
        elif name == "use_trick":
            variant, text = self.server.use_trick()
            self.send(logic_frame(name, text))
            emit("TRICK %d %s" % (self.n, variant))

    def logic_actions(self, name):
        """The actions for this arrival of game message name."""
        entry = self.b.get("on_logic", {}).get(name, [])
        if isinstance(entry, dict):
            lists = entry["sequence"]
            if not lists:
                raise ValueError("an empty sequence for %r" % name)
            n = self.arrivals.get(name, 0)
            self.arrivals[name] = n + 1
            return lists[min(n, len(lists) - 1)]
        return entry

    def message_bytes(self, a, request=None):
        """The frame of a game-message action ("logic" or "logic_file"), else None."""
        if "logic" in a:
            name, params = a["logic"]
            params = request_text(params, request)
        elif "logic_file" in a:
            name, file = a["logic_file"]
            params = fixture_text(file, a.get("patch"), a.get("unset", []), request)
        else:
            return None
        inner = logic_frame(name, params)
        return compressed(inner) if a.get("compressed") else inner

    def run_actions(self, actions, request=None):
        for a in actions:
            message = self.message_bytes(a, request)
            if message is not None:
                self.send(message)
            elif "batch" in a:
                parts = [self.message_bytes(b, request) for b in a["batch"]]
                if any(p is None for p in parts):
                    raise ValueError("a batch holds game messages only")
                self.send(b"".join(parts))
            elif "close" in a:
                self.send(frame(IGM_CONNECTION_CLOSE, enc_text(a["close"])))
            elif "reject" in a:
                self.send(frame(IGM_CONNECTION_REJECT, enc_text(a["reject"])))
            elif "disconnect" in a:
                self.send(frame(IGM_DISCONNECT))
            elif "drop" in a:
                self.close_socket()
            elif "dialog" in a:
                flags, text, data = a["dialog"]
                self.send(frame(IGM_MESSAGE_DIALOG, enc_int(flags) + enc_text(text) +
                                enc_int(data)))
            elif "redirect" in a:
                d = a["redirect"]
                ports = d.get("ports")
                if ports is None:
                    ports = str(self.server.ports()[d.get("listener", 0)])
                host = d.get("host", "127.0.0.1")
                body = (enc_int(d.get("gamestate", 0)) + enc_uint(ipv4_packed(host)) +
                        enc_text(ports) + enc_int(d.get("group", 1)) +
                        enc_text(d.get("location", "")))
                self.send(frame(IGM_CONNECTION_RETRY, body))
            elif "bomb" in a:
                self.send(bomb(int(a["bomb"])))
            elif "corrupt_compressed" in a:
                self.send(compressed(frame(IGM_GAME_LOGIC_MESSAGE, enc_text("x") + enc_text("{}")),
                                     corrupt=True))
            elif "stop_pings" in a:
                self.ping_answer = False
            elif "raw" in a:
                self.send(bytes.fromhex(a["raw"]))
            elif "delay" in a:
                time.sleep(float(a["delay"]))  # real seconds; tests on a scripted clock avoid it
            emit("ACTION %d %s" % (self.n, next(iter(a))))


# ---- web login ------------------------------------------------------------------------------

FRIENDS_FEED = ('[{"user_id":"55","display_name":"A\\u00f3","user_uid":"fb_55","country":"PL",'
                '"pic":"http:\\/\\/pics.example\\/55.png"}]')
AVATAR = "http://pics.example/1234.png"


def with_escaped_slashes(text):
    return text.replace("/", "\\/")


class Web:
    """The web side of the servers: web login, friends feed and account deletion."""

    PROVIDERS = {
        "/mobile/android-qdx-guest/": "guest",
        "/mobile/android-qdx-facebook/": "facebook",
        "/mobile/android-qdx-google/": "google",
        "/mobile/android-qdx-apple/": "apple",
        "/mobile/android-qdx-sid/": "sid",
    }
    # Method and required query pairs and form fields of each login endpoint.
    LOGIN_FORMAT = {
        "guest": ("POST", [], ["guest_id", "request_token"]),
        "facebook": ("GET", ["user_uid", "access_token", "new_api", "use_new_fb_app"], []),
        "google": ("POST", ["user_uid", "access_token", "new_api"], ["pic", "display_name"]),
        "apple": ("GET", ["user_uid", "access_token", "new_api"], []),
        "sid": ("GET", ["session_id", "user_id", "new_api", "use_new_fb_app"], []),
    }

    def __init__(self, server, config):
        self.server = server
        self.config = config
        self.used = {}
        self.lock = threading.Lock()
        # (method, path) -> handler(query, form) returning (status, body); extend here.
        self.routes = {("POST", "/mobile/delete-account/"): self.delete_account}
        for path, provider in self.PROVIDERS.items():
            for method in ("GET", "POST"):
                self.routes[(method, path)] = (
                    lambda q, f, m=method, p=provider: self.login(m, p, q, f))
        web = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                web.handle(self, "GET")

            def do_POST(self):
                web.handle(self, "POST")

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True

    def port(self):
        return self.httpd.server_address[1]

    def serve(self):
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def variant(self, key):
        chosen = self.config.get("login", {}).get(key) if key in self.PROVIDERS.values() \
            else self.config.get(key)
        if isinstance(chosen, list):
            with self.lock:
                i = self.used.get(key, 0)
                self.used[key] = i + 1
            return chosen[min(i, len(chosen) - 1)] if chosen else {}
        return chosen or {}

    def handle(self, request, method):
        parts = urllib.parse.urlsplit(request.path)
        query = urllib.parse.parse_qsl(parts.query, keep_blank_values=True)
        form = []
        body = ""
        length = int(request.headers.get("Content-Length") or 0)
        if length:
            body = request.rfile.read(length).decode("utf-8", "replace")
            form = urllib.parse.parse_qsl(body, keep_blank_values=True)
        if (method, parts.path) == ("POST", "/collect"):
            self.collect(request, body, form)
            return
        if method == "GET" and self.server.matchmaking.serve_avatar(request, parts.path):
            return
        emit("REQUEST %s %s %s" % (method, parts.path, json.dumps(
            {"query": query, "form": form}, ensure_ascii=False, separators=(",", ":"))))
        route = self.routes.get((method, parts.path))
        if route is None:
            status, text = 404, '{"error":"no such endpoint"}'
        else:
            try:
                status, text = route(query, form)
            except (ValueError, KeyError, TypeError) as e:  # a scenario that is wrong
                emit("ERROR http %s" % e)
                status, text = 500, '{"error":"scenario"}'
        data = text.encode("utf-8")
        try:
            request.send_response(status)
            request.send_header("Content-Type", "application/json")
            request.send_header("Content-Length", str(len(data)))
            request.end_headers()
            request.wfile.write(data)
        except OSError:
            pass  # the client gave up waiting

    def collect(self, request, body, form):
        kind = (request.headers.get("Content-Type") or "").split(";")[0].strip()
        data = [v for k, v in form if k == "data"]
        if kind != "application/x-www-form-urlencoded" or len(form) != 1 or len(data) != 1:
            emit("ERROR collect %s %s" % (kind or "-", json.dumps(body)))
            status = 400
        else:
            emit("COLLECT %s" % json.dumps({"raw": body, "data": data[0]}, ensure_ascii=False,
                                           separators=(",", ":")))
            status = 204
        try:
            request.send_response(status)
            request.send_header("Content-Length", "0")
            request.end_headers()
        except OSError:
            pass

    def answer(self, variant, reply):
        """The status and body of a variant applied to a normal reply (a dict or a text)."""
        if "delay" in variant:
            time.sleep(float(variant["delay"]))
        if "status" in variant:
            return int(variant["status"]), '{"error":"scripted"}'
        if "body" in variant:
            return 200, variant["body"]
        if isinstance(reply, str):
            return 200, reply
        if "maintenance" in variant:
            span = variant["maintenance"]
            reply = {"type": "gamesdown", "sid": "", "user_id": "0"}
            if span is not None:
                reply["data"] = {"current_time": "1000", "end_time": str(1000 + int(span))}
        reply = merge(reply, variant.get("patch", {}))
        for key in variant.get("unset", []):
            unset(reply, key)
        avatar = reply.pop("avatar_url", None)
        text = json.dumps(reply, separators=(",", ":"))
        if avatar is not None:
            text = text[:-1] + (',' if len(reply) else '') + '"avatar_url":' + \
                with_escaped_slashes(json.dumps(avatar)) + "}"
        return 200, text

    def login(self, method, provider, query, form):
        if provider == "facebook" and dict(query).get("r") == "datafeed/allfriends/":
            q = dict(query)
            if not q.get("sid") or not q.get("access_token"):
                return 400, '{"error":"missing sid or access_token"}'
            return self.answer(self.variant("friends"), FRIENDS_FEED)
        if dict(query).get("r") == "user/linkGuest":
            return self.link_guest(method, provider, query, form)
        expected_method, query_keys, form_keys = self.LOGIN_FORMAT[provider]
        if method != expected_method or [k for k, _ in query] != query_keys or \
                [k for k, _ in form] != form_keys:
            return 400, '{"error":"unexpected request format"}'
        values = dict(query)
        values.update(dict(form))
        if provider == "guest":
            salt = self.config.get("salt", "")
            token = hashlib.md5((values["guest_id"] + salt).encode("utf-8")).hexdigest()
            if values["request_token"] != token:
                return 403, '{"error":"bad request token"}'
        variant = self.variant(provider)
        sid = self.config.get("sid", "S-1")
        user_id = self.config.get("user_id", "1234")
        if provider == "guest" and self.server.accounts is not None:
            user_id = str(self.server.accounts.guest(values["guest_id"]))
            sid = secrets.token_hex(16)
        reply = {"sid": sid, "user_id": user_id,
                 "host": "127.0.0.1", "port": ",".join(str(p) for p in self.server.ports()),
                 "group_id": "1", "affiliate_id": "400315", "use_count": 3}
        if provider == "guest":
            reply.update({"user_uid": "Player" + user_id, "country": "PL"})
        elif provider in ("facebook", "sid"):
            reply.update({"display_name": "Ann Example", "avatar_url": AVATAR})
        elif provider == "apple":
            reply["display_name"] = "Ann Example"
        status, text = self.answer(variant, reply)
        if status == 200:
            try:
                reply_doc = json.loads(text)
                issued, user = reply_doc.get("sid"), reply_doc.get("user_id")
            except (ValueError, AttributeError):
                issued, user = None, None
            if issued:
                self.server.issue(user, issued)
        return status, text

    def link_guest(self, method, provider, query, form):
        if provider not in ("facebook", "google", "apple") or method != "POST" or \
                query != [("r", "user/linkGuest"), ("use_new_fb_app", "1")] or \
                [k for k, _ in form] != ["guest_id", "user_uid", "request_token", "access_token"]:
            return 400, '{"error":"unexpected request format"}'
        values = dict(form)
        salt = self.config.get("salt", "")
        token = hashlib.md5(
            (values["guest_id"] + values["user_uid"] + salt).encode("utf-8")).hexdigest()
        if values["request_token"] != token:
            return 403, '{"error":"bad request token"}'
        return self.answer(self.variant("link"), {"converted": True})

    def delete_account(self, query, form):
        if [k for k, _ in form] != ["sid", "userId"]:
            return 400, '{"error":"unexpected request format"}'
        return self.answer(self.variant("delete_account"), '{"result":"deleted"}')


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--scenario")
    p.add_argument("--scenario-json")
    args = p.parse_args()
    if args.scenario_json:
        scenario = json.loads(args.scenario_json)
    elif args.scenario:
        with open(args.scenario) as f:
            scenario = json.load(f)
    else:
        scenario = {}
    try:
        server = Server(scenario)
    except accounts_store.AccountsError as e:
        sys.stderr.write("peer: %s\n" % e)
        sys.exit(2)
    web = Web(server, scenario["http"]) if "http" in scenario else None
    emit("PORTS " + " ".join(str(x) for x in server.ports()))
    if web is not None:
        server.matchmaking.http_port = web.port()
        emit("HTTP %d" % web.port())
        web.serve()
    server.serve()
    # Control lines until the test closes our stdin or kills us.
    try:
        for line in sys.stdin:
            line = line.strip()
            if line.startswith("PUSH "):
                server.push(line)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
