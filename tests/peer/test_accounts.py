"""The reference server's kept accounts: the same guest on every run, settled matches kept,
and a file that is not ours refused untouched."""

import hashlib
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accounts  # noqa: E402

THRESHOLDS = {"0": {"xp_req": 0}, "1": {"xp_req": 100}, "2": {"xp_req": 300}}
GAME_STATE = {"games": [{"game_id": "pool8", "xp": 3400, "level": 6, "locked": False,
                         "stats": {"games_won": 120, "games_played": 230}},
                        {"game_id": "snooker", "xp": 1250, "level": 4,
                         "stats": {"games_won": 40, "games_played": 85}}]}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class AccountsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.tmp.name, "baize-server")

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_guest_keeps_its_id_and_balance_across_reopening(self):
        a = accounts.Accounts(self.folder)
        first = a.guest("Guest1111111")
        second = a.guest("Guest2222222")
        self.assertEqual(first, accounts.FIRST_USER_ID)
        self.assertEqual(second, first + 1)
        self.assertEqual(a.guest("Guest1111111"), first)
        a.settle("run1/T1/1", "pool8", 10, 18,
                 [{"user": first, "won": True, "xp": 150, "balls": 7, "best_run": 3},
                  {"user": 7, "won": False, "xp": 50}])
        a.close()
        b = accounts.Accounts(self.folder)
        self.assertEqual(b.guest("Guest1111111"), first)
        acct = b.get(first)
        self.assertEqual(acct["coins"], 1500 - 10 + 18)
        self.assertEqual(acct["games"]["pool8"], {"xp": 150, "games_won": 1, "games_played": 1})
        self.assertEqual(b.guest("Guest3333333"), second + 1)
        b.close()

    def test_settling_pays_the_stake_and_the_prize_once(self):
        a = accounts.Accounts(self.folder, start_coins=100)
        winner, loser = a.guest("GuestW"), a.guest("GuestL")
        results = [{"user": winner, "won": True, "xp": 150, "balls": 8, "best_run": 5},
                   {"user": loser, "won": False, "xp": 50, "balls": 3, "best_run": 2}]
        self.assertTrue(a.settle("k/T1/1", "pool8", 50, 90, results))
        self.assertFalse(a.settle("k/T1/1", "pool8", 50, 90, results))
        self.assertTrue(a.settle("k/T1/2", "pool8", 50, 90, results))
        w, l = a.get(winner), a.get(loser)
        self.assertEqual((w["coins"], l["coins"]), (100 + 2 * 40, 0))  # never below 0
        self.assertEqual((w["games_played"], w["total_won_coins"], w["balls_potted"]),
                         (2, 180, 16))
        self.assertEqual((w["highest_break"], l["highest_break"]), (5, 2))
        self.assertEqual(w["games"]["pool8"], {"xp": 300, "games_won": 2, "games_played": 2})
        self.assertEqual(l["games"]["pool8"], {"xp": 100, "games_won": 0, "games_played": 2})
        a.close()

    def test_a_settlement_that_fails_half_way_changes_nothing(self):
        a = accounts.Accounts(self.folder)
        user = a.guest("GuestA")
        with self.assertRaises(ValueError):
            a.settle("k/T1/1", "pool8", 10, 18,
                     [{"user": user, "won": True, "xp": 150}, {"user": "not a number"}])
        self.assertEqual(a.get(user)["coins"], 1500)
        self.assertEqual(a.get(user)["games"], {})
        # The key was rolled back too: the match can still be settled.
        self.assertTrue(a.settle("k/T1/1", "pool8", 10, 18, [{"user": user, "won": True}]))
        a.close()

    def test_the_reply_shows_the_account_by_game(self):
        a = accounts.Accounts(self.folder, start_coins=700, start_gift_points=3)
        user = a.guest("GuestP")
        a.settle("k/T1/1", "pool8", 10, 18, [{"user": user, "won": True, "xp": 320}])
        patch = a.player_info_patch(user, GAME_STATE, {"pool8": THRESHOLDS})
        self.assertEqual(patch["player_info"]["coins"], 708)
        self.assertEqual(patch["player_info"]["gift_points"], 3)
        pool8, snooker = patch["games"]
        self.assertEqual((pool8["xp"], pool8["level"], pool8["stats"]["games_won"]), (320, 3, 1))
        self.assertFalse(pool8["locked"])  # the rest of the entry is the reply file's
        self.assertEqual((snooker["xp"], snooker["level"], snooker["stats"]["games_played"]),
                         (0, 0, 0))
        # The profile reply's list sits one level deeper; the patch keeps that shape.
        profile = a.player_info_patch(user, {"games": GAME_STATE}, {"pool8": THRESHOLDS})
        self.assertEqual(profile["games"]["games"][0]["xp"], 320)
        self.assertEqual(profile["games"]["games"][0]["level"], 3)
        self.assertIsNone(a.player_info_patch(424242, GAME_STATE, {}))
        self.assertIsNone(a.player_info_patch("x", GAME_STATE, {}))
        a.close()

    def test_levels(self):
        # As the client counts: the thresholds reached, so a new player is at level 1.
        for xp, thresholds, level in [(0, THRESHOLDS, 1), (99, THRESHOLDS, 1),
                                      (100, THRESHOLDS, 2), (5000, THRESHOLDS, 3),
                                      (-1, THRESHOLDS, 0), (50, {}, 0),
                                      (50, {"x": {"xp_req": 0}, "1": "bad"}, 0),
                                      (150, {"1": {"xp_req": 100}, "0": {"xp_req": 0}}, 2)]:
            with self.subTest(xp=xp, thresholds=thresholds):
                self.assertEqual(accounts.level_for(xp, thresholds), level)

    def test_a_file_that_is_not_ours_is_refused_and_left_as_it_is(self):
        def foreign(path):
            db = sqlite3.connect(path)
            db.execute("CREATE TABLE notes (t TEXT)")
            db.execute("INSERT INTO notes VALUES ('mine')")
            db.commit()
            db.close()

        def newer(path):
            accounts.Accounts(os.path.dirname(path)).close()
            db = sqlite3.connect(path)
            db.execute("PRAGMA user_version = 99")
            db.close()

        def garbage(path):
            with open(path, "wb") as f:
                f.write(b"SQLite format 3\x00" + os.urandom(4000))

        def text(path):
            with open(path, "w") as f:
                f.write("user_id,coins\n1,100\n")

        def empty(path):
            open(path, "wb").close()

        for name, make, words in [("foreign", foreign, "not an accounts file"),
                                  ("newer", newer, "layout 99"),
                                  ("garbage", garbage, "left as it is"),
                                  ("text", text, "left as it is"),
                                  ("empty", empty, "not an accounts file")]:
            with self.subTest(name):
                folder = os.path.join(self.tmp.name, name)
                os.makedirs(folder)
                path = os.path.join(folder, accounts.FILE_NAME)
                make(path)
                before = digest(path)
                with self.assertRaises(accounts.AccountsError) as caught:
                    accounts.Accounts(folder)
                self.assertIn(path, str(caught.exception))
                self.assertIn(words, str(caught.exception))
                self.assertEqual(digest(path), before)
                self.assertEqual(os.listdir(folder), [accounts.FILE_NAME])

    def test_the_data_folder(self):
        for env, folder in [({"XDG_DATA_HOME": "/x/data", "HOME": "/h"}, "/x/data/baize-server"),
                            ({"XDG_DATA_HOME": "", "HOME": "/h"},
                             "/h/.local/share/baize-server"),
                            ({"HOME": "/h"}, "/h/.local/share/baize-server")]:
            with self.subTest(env=env):
                self.assertEqual(accounts.default_folder(env), folder)
        self.assertIsNone(accounts.from_scenario({}))
        a = accounts.from_scenario({"accounts": {"folder": self.folder, "start_coins": 5}})
        self.assertEqual(a.get(a.guest("G"))["coins"], 5)
        a.close()


if __name__ == "__main__":
    unittest.main()
