"""Guest accounts of the reference server, kept in an SQLite file between runs.

One file, accounts.sqlite3, in the data folder ($XDG_DATA_HOME/baize-server, else
~/.local/share/baize-server; a scenario or a test names its own). Every change is one
transaction, so a server killed at any moment leaves each account as it was after the last
settled match. A file that is not ours (another application's database, or not a database at
all) is refused with AccountsError naming it and is never written to.

Python standard library only, like the server.
"""

import os
import sqlite3
import threading

FILE_NAME = "accounts.sqlite3"
# Marks the file as ours (PRAGMA application_id) and its layout (PRAGMA user_version).
APPLICATION_ID = 0x42415A45
SCHEMA_VERSION = 1
# The first user id handed out; the reference server's own seats use ids below it.
FIRST_USER_ID = 100001

SCHEMA = """
CREATE TABLE account (
  user_id INTEGER PRIMARY KEY,
  guest_id TEXT NOT NULL UNIQUE,
  coins INTEGER NOT NULL,
  gift_points INTEGER NOT NULL,
  balls_potted INTEGER NOT NULL DEFAULT 0,
  highest_break INTEGER NOT NULL DEFAULT 0,
  games_played INTEGER NOT NULL DEFAULT 0,
  total_won_coins INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE game_stats (
  user_id INTEGER NOT NULL REFERENCES account(user_id),
  game_id TEXT NOT NULL,
  xp INTEGER NOT NULL DEFAULT 0,
  games_won INTEGER NOT NULL DEFAULT 0,
  games_played INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, game_id)
);
CREATE TABLE settled (
  match_key TEXT PRIMARY KEY
);
"""


class AccountsError(Exception):
    """The accounts file cannot be used; the message names it."""


def default_folder(environ=None):
    env = os.environ if environ is None else environ
    base = env.get("XDG_DATA_HOME") or os.path.join(env.get("HOME") or os.path.expanduser("~"),
                                                     ".local", "share")
    return os.path.join(base, "baize-server")


def level_for(xp, thresholds):
    """The client's level rule: how many of the ascending "xp_req" thresholds the experience
    reaches (a new player with 0 is at level 1 when the first threshold is 0; 0 without
    thresholds)."""
    steps = []
    for key, entry in thresholds.items():
        try:
            steps.append((int(key), int(entry.get("xp_req", 0))))
        except (TypeError, ValueError, AttributeError):
            continue
    level = 0
    for _, need in sorted(steps):
        if need > xp:
            break
        level += 1
    return level


class Accounts:
    """The accounts file of one data folder. Safe to use from the server's threads."""

    def __init__(self, folder, start_coins=1500, start_gift_points=25):
        self.folder = folder
        self.path = os.path.join(folder, FILE_NAME)
        self.start_coins = int(start_coins)
        self.start_gift_points = int(start_gift_points)
        self.lock = threading.Lock()
        os.makedirs(folder, exist_ok=True)
        if not os.path.exists(self.path):
            self._create()
        self.db = self._open_checked()

    # -- opening

    def _create(self):
        """Builds the file beside its place and links it in, so a half-made file is never
        taken for an accounts file and an existing one is never replaced."""
        tmp = "%s.new-%d" % (self.path, os.getpid())
        if os.path.exists(tmp):
            os.unlink(tmp)
        db = sqlite3.connect(tmp)
        try:
            with db:
                db.executescript(SCHEMA)
                db.execute("PRAGMA application_id = %d" % APPLICATION_ID)
                db.execute("PRAGMA user_version = %d" % SCHEMA_VERSION)
        finally:
            db.close()
        try:
            os.link(tmp, self.path)
        except FileExistsError:
            pass  # another server made it first; that one is checked like any other
        finally:
            os.unlink(tmp)

    def _open_checked(self):
        uri = "file:%s?mode=rw" % self.path
        try:
            db = sqlite3.connect(uri, uri=True, check_same_thread=False, timeout=10.0)
        except sqlite3.Error as e:
            raise AccountsError("%s: cannot be opened (%s); it is left as it is" % (self.path, e))
        try:
            app = db.execute("PRAGMA application_id").fetchone()[0]
            version = db.execute("PRAGMA user_version").fetchone()[0]
            if app != APPLICATION_ID:
                raise AccountsError("%s: not an accounts file of this server; it is left as it "
                                    "is (move it away to start afresh)" % self.path)
            if version != SCHEMA_VERSION:
                raise AccountsError("%s: accounts of layout %d, this server reads %d; it is "
                                    "left as it is" % (self.path, version, SCHEMA_VERSION))
            check = db.execute("PRAGMA quick_check").fetchone()[0]
            if check != "ok":
                raise AccountsError("%s: damaged (%s); it is left as it is" % (self.path, check))
            db.execute("PRAGMA foreign_keys = ON")
        except sqlite3.DatabaseError as e:
            db.close()
            raise AccountsError("%s: not a readable accounts file (%s); it is left as it is" %
                                (self.path, e))
        except AccountsError:
            db.close()
            raise
        return db

    def close(self):
        with self.lock:
            self.db.close()

    # -- reading and changing

    def guest(self, guest_id):
        """The account of a guest id, made on its first login. Returns the user id."""
        guest_id = str(guest_id)
        with self.lock, self.db:
            row = self.db.execute("SELECT user_id FROM account WHERE guest_id = ?",
                                  (guest_id,)).fetchone()
            if row is not None:
                return row[0]
            top = self.db.execute("SELECT MAX(user_id) FROM account").fetchone()[0]
            user = max(FIRST_USER_ID, (top or 0) + 1)
            self.db.execute("INSERT INTO account (user_id, guest_id, coins, gift_points) "
                            "VALUES (?, ?, ?, ?)",
                            (user, guest_id, self.start_coins, self.start_gift_points))
            return user

    def get(self, user):
        """The account as a dict (with "games": {game_id: {...}}), or None."""
        try:
            user = int(user)
        except (TypeError, ValueError):
            return None
        with self.lock:
            row = self.db.execute(
                "SELECT user_id, guest_id, coins, gift_points, balls_potted, highest_break, "
                "games_played, total_won_coins FROM account WHERE user_id = ?",
                (user,)).fetchone()
            if row is None:
                return None
            games = {g: {"xp": xp, "games_won": won, "games_played": played}
                     for g, xp, won, played in self.db.execute(
                         "SELECT game_id, xp, games_won, games_played FROM game_stats "
                         "WHERE user_id = ?", (user,))}
        keys = ("user_id", "guest_id", "coins", "gift_points", "balls_potted", "highest_break",
                "games_played", "total_won_coins")
        out = dict(zip(keys, row))
        out["games"] = games
        return out

    def settle(self, match_key, game_id, cost, prize, results):
        """Settles one finished match in one transaction: each seat with an account pays the
        cost, the winner gets the prize, experience and statistics are added. results:
        [{"user", "won", "xp", "balls", "best_run"}]. A match key already settled changes
        nothing (returns False)."""
        cost, prize = int(cost), int(prize)
        with self.lock, self.db:
            try:
                self.db.execute("INSERT INTO settled (match_key) VALUES (?)", (str(match_key),))
            except sqlite3.IntegrityError:
                return False
            for r in results:
                user = int(r["user"])
                won = bool(r.get("won"))
                gain = (prize if won else 0) - cost
                cur = self.db.execute(
                    "UPDATE account SET coins = MAX(0, coins + ?), games_played = games_played "
                    "+ 1, balls_potted = balls_potted + ?, highest_break = MAX(highest_break, "
                    "?), total_won_coins = total_won_coins + ? WHERE user_id = ?",
                    (gain, int(r.get("balls", 0)), int(r.get("best_run", 0)),
                     prize if won else 0, user))
                if cur.rowcount == 0:
                    continue  # the server's own seat has no account
                self.db.execute(
                    "INSERT INTO game_stats (user_id, game_id, xp, games_won, games_played) "
                    "VALUES (?, ?, ?, ?, 1) ON CONFLICT (user_id, game_id) DO UPDATE SET "
                    "xp = xp + excluded.xp, games_won = games_won + excluded.games_won, "
                    "games_played = games_played + 1",
                    (user, str(game_id), int(r.get("xp", 0)), 1 if won else 0))
            return True

    # -- what the replies show

    def player_info_patch(self, user, game_state, thresholds):
        """The patch over the game-state reply file that shows this account: balances, career
        figures and, per game of the file, experience, level and statistics. None without an
        account."""
        acct = self.get(user)
        if acct is None:
            return None
        games = []
        listed = game_state.get("games", [])
        # The profile reply nests its list one level deeper: {"games": {"games": [...]}}.
        nested = isinstance(listed, dict)
        if nested:
            listed = listed.get("games", [])
        for entry in listed if isinstance(listed, list) else []:
            if not isinstance(entry, dict):
                continue
            g = dict(entry)
            mine = acct["games"].get(g.get("game_id"), {"xp": 0, "games_won": 0,
                                                         "games_played": 0})
            g["xp"] = mine["xp"]
            g["level"] = level_for(mine["xp"], thresholds.get(g.get("game_id"), {}))
            g["user_achievements"] = []
            stats = dict(g.get("stats", {}))
            stats.update({"games_won": mine["games_won"], "games_played": mine["games_played"],
                          "tournaments_won": 0, "tournaments_played": 0, "daily_won_coins": 0})
            g["stats"] = stats
            games.append(g)
        return {
            "player_info": {
                "coins": acct["coins"], "gift_points": acct["gift_points"],
                "balls_potted": acct["balls_potted"], "highest_break": acct["highest_break"],
                "games_played": acct["games_played"],
                "total_won_coins": acct["total_won_coins"], "total_play_time": 0},
            "games": {"games": games} if nested else games,
        }


def from_scenario(scenario, environ=None):
    """The accounts a scenario asks for ("accounts": {"folder": path} or true), else None."""
    cfg = scenario.get("accounts")
    if not cfg:
        return None
    cfg = cfg if isinstance(cfg, dict) else {}
    folder = cfg.get("folder") or default_folder(environ)
    return Accounts(folder, cfg.get("start_coins", 1500), cfg.get("start_gift_points", 25))

