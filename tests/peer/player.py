"""The reference server's own player: picks a shot for the seat the room plays.

With the built physics library (loaded through ctypes) it tries candidate strikes from the
current layout, a ghost-ball aim at each legal ball into each pocket at a few strengths, and
keeps one that pots a legal ball without a foul; without the library it aims from the geometry
alone. The chosen aim then gets some spread, so the seat misses at times. The library is only a
planning aid: the room still judges every shot from the clients' own accounts of it.

Positions are in the library's table units (kestrum/README.md).
"""

import ctypes
import json
import math
import random
import subprocess
import sys
import threading

BALL_RADIUS = 0.028575 / 0.78
HALF_LENGTH, HALF_WIDTH = 1.27, 0.635
# Aim points of the six pockets, numbered as the library numbers them.
POCKETS = [(-HALF_LENGTH, -HALF_WIDTH), (0.0, -HALF_WIDTH - 0.02), (HALF_LENGTH, -HALF_WIDTH),
           (HALF_LENGTH, HALF_WIDTH), (0.0, HALF_WIDTH + 0.02), (-HALF_LENGTH, HALF_WIDTH)]
GAME_TYPES = {"pool8": (0, 0), "uk8": (1, 0), "pool8uk": (1, 0), "pool9": (2, 0),
              "snooker": (4, 1)}
GROUP_OPEN, GROUP_FULL, GROUP_HALF = 0, 1, 3
FORCES = (0.14, 0.22, 0.32)
BREAK_FORCE = 0.45
# Cuts thinner than this are not tried.
MAX_CUT = math.radians(70)
# Simulated seconds after which a shot is taken as finished either way.
MAX_SECONDS = 60
# The most candidate strikes simulated for one shot.
MAX_TRIES = 90


def on_table(entry):
    return bool(entry.get("on_table", 1)) and not entry.get("under_table")


def group_of(ball):
    if 1 <= ball <= 7:
        return GROUP_FULL
    if 9 <= ball <= 15:
        return GROUP_HALF
    return GROUP_OPEN


def legal_targets(game, layout, group):
    """The balls the shooter may hit first under the room's rules."""
    on = [i for i, e in enumerate(layout) if i > 0 and on_table(e)]
    if game == "pool8":
        if group == GROUP_OPEN:
            return [b for b in on if b != 8] or [b for b in on if b == 8]
        own = [b for b in on if group_of(b) == group]
        return own or [b for b in on if b == 8]
    if game == "pool9":
        return on[:1]
    return on


def is_good_pot(game, logic, legal):
    """A shot that hits a legal ball first, pots one and pots neither the cue ball nor, before
    its time, the black."""
    potted = [p.get("ball_id") for p in logic.get("potted", [])]
    if logic.get("cue_ball_potted") or 0 in potted:
        return False
    if logic.get("first_hit", -1) not in legal:
        return False
    if game == "pool8" and 8 in potted and legal != [8]:
        return False
    return any(b in legal for b in potted)


class Physics:
    """The physics library behind a lock: one table per process, shared by every room."""

    def __init__(self, path):
        lib = ctypes.CDLL(path)
        lib.init_table.argtypes = [ctypes.c_int32] * 3
        lib.init_table.restype = None
        lib.set_ball_positions.argtypes = [ctypes.c_char_p]
        lib.set_ball_positions.restype = ctypes.c_int32
        lib.strike.argtypes = [ctypes.c_double] * 6 + [ctypes.c_int32] * 3
        lib.strike.restype = ctypes.c_char_p
        lib.simulate_step.argtypes = [ctypes.c_int32]
        lib.simulate_step.restype = ctypes.c_int32
        lib.get_ball_logic.argtypes = []
        lib.get_ball_logic.restype = ctypes.c_char_p
        self.lib = lib
        self.lock = threading.Lock()
        self.table = None

    def outcome(self, game, layout, alpha, force):
        """The ball logic of one centre-ball strike from this layout (a dict), or None."""
        types = GAME_TYPES.get(game, (0, 0))
        text = json.dumps({"ball_count": len(layout), "balls": layout}).encode("utf-8")
        with self.lock:
            if self.table != (types, len(layout)):
                self.lib.init_table(types[0], types[1], 1)
                self.table = (types, len(layout))
            if not self.lib.set_ball_positions(text):
                return None
            self.lib.strike(alpha, 0.0, 0.0, 0.0, force, force, 0, 0, 0)
            for second in range(1, MAX_SECONDS + 1):
                if self.lib.simulate_step(1020 * second - 1):
                    break
            raw = self.lib.get_ball_logic()
        try:
            return json.loads(raw.decode("utf-8")) if raw else None
        except ValueError:
            return None


def path_clear(layout, start, end, skip):
    """No ball other than those in skip lies within a ball's width of the segment."""
    sx, sy = start
    ex, ey = end
    dx, dy = ex - sx, ey - sy
    length2 = dx * dx + dy * dy
    for i, e in enumerate(layout):
        if i in skip or not on_table(e):
            continue
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((e["x"] - sx) * dx +
                                                         (e["y"] - sy) * dy) / length2))
        if math.hypot(sx + t * dx - e["x"], sy + t * dy - e["y"]) < 2 * BALL_RADIUS:
            return False
    return True


def candidates(layout, legal):
    """Ghost-ball aims (cut angle, target, alpha, clear) at each legal ball into each pocket,
    the straightest first."""
    cue = (layout[0]["x"], layout[0]["y"])
    out = []
    for target in legal:
        t = (layout[target]["x"], layout[target]["y"])
        for pocket in POCKETS:
            px, py = pocket[0] - t[0], pocket[1] - t[1]
            dist = math.hypot(px, py)
            if dist < 1e-9:
                continue
            ghost = (t[0] - 2 * BALL_RADIUS * px / dist, t[1] - 2 * BALL_RADIUS * py / dist)
            ax, ay = ghost[0] - cue[0], ghost[1] - cue[1]
            if math.hypot(ax, ay) < 1e-9:
                continue
            cut = abs(math.atan2(ax * py - ay * px, ax * px + ay * py))
            if cut > MAX_CUT:
                continue
            clear = path_clear(layout, cue, ghost, {0, target}) and \
                path_clear(layout, t, pocket, {0, target})
            out.append((cut, target, math.atan2(ay, ax), clear))
    out.sort(key=lambda c: (not c[3], c[0]))
    return out


class Player:
    """Chooses shots; spread is the standard deviation of the aim error in radians."""

    def __init__(self, physics=None, spread=0.006, seed=None):
        self.physics = physics
        self.spread = float(spread)
        self.rng = random.Random(seed)
        self.last_plan = None

    def plan(self, game, layout, group, first_shot=False):
        """The intended strike before the spread: (alpha, force, how) where how is "pot",
        "geometry", "break" or "safety"."""
        legal = legal_targets(game, layout, group)
        if not layout or not on_table(layout[0]) or not legal:
            return 0.0, 0.2, "safety"
        cue = (layout[0]["x"], layout[0]["y"])
        if first_shot:
            apex = min(legal, key=lambda b: math.hypot(layout[b]["x"] - cue[0],
                                                       layout[b]["y"] - cue[1]))
            return (math.atan2(layout[apex]["y"] - cue[1], layout[apex]["x"] - cue[0]),
                    BREAK_FORCE, "break")
        aims = candidates(layout, legal)
        if self.physics is not None:
            tries = 0
            for _, _, alpha, _ in aims:
                for force in FORCES:
                    if tries >= MAX_TRIES:
                        break
                    tries += 1
                    logic = self.physics.outcome(game, layout, alpha, force)
                    if logic is not None and is_good_pot(game, logic, legal):
                        return alpha, force, "pot"
        elif aims and aims[0][3]:
            return aims[0][2], FORCES[1], "geometry"
        # Nothing goes in: hit the nearest legal ball full.
        near = min(legal, key=lambda b: math.hypot(layout[b]["x"] - cue[0],
                                                   layout[b]["y"] - cue[1]))
        return (math.atan2(layout[near]["y"] - cue[1], layout[near]["x"] - cue[0]), FORCES[1],
                "safety")

    def choose(self, game, layout, group, first_shot=False):
        """The strike to play: {"alpha", "force", "spin_force", "ang", "ball_hit_x",
        "ball_hit_y"}, the plan's aim with the spread added."""
        alpha, force, how = self.plan(game, layout, group, first_shot)
        self.last_plan = how
        alpha += self.rng.gauss(0.0, self.spread) if self.spread > 0 else 0.0
        alpha = math.atan2(math.sin(alpha), math.cos(alpha))
        return {"alpha": alpha, "force": force, "spin_force": force, "ang": 0.0,
                "ball_hit_x": 0.0, "ball_hit_y": 0.0}


def load(path, spread=0.006, seed=None):
    """A player on the library at path; on geometry alone when path is empty or the library
    cannot be loaded (the reason is returned beside it)."""
    if not path:
        return Player(None, spread, seed), "no physics library named"
    # A library built with the address sanitizer ends the process that loads it late, so it is
    # tried in a child first.
    probe = subprocess.run([sys.executable, "-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1])",
                            path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=30, check=False)
    if probe.returncode != 0:
        return Player(None, spread, seed), "physics library %s cannot be loaded here" % path
    try:
        return Player(Physics(path), spread, seed), None
    except OSError as e:
        return Player(None, spread, seed), "physics library %s: %s" % (path, e)
