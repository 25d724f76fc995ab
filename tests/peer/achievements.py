"""Achievements a table room grants at the end of its game.

A room's scenario entry may carry "achievements": one list per seat (index = side), each entry
{"id": achievement id, "level": granted level}. When the game ends, before the room sends
"results", each seat with a non-empty list gets "achievements_granted"
{"game_id": the room's game, "user_achievements": [{"id", "level"}, ...]} on its game-state
connection, with the line "ACHIEVEMENTS room side count".
"""


def per_seat(cfg):
    """The granted lists of the two seats, from a room's scenario entry."""
    lists = cfg.get("achievements") or []
    seats = []
    for side in (0, 1):
        entries = lists[side] if side < len(lists) and lists[side] else []
        seats.append([{"id": int(e["id"]), "level": int(e.get("level", 0))} for e in entries])
    return seats


def pushes(game, seats, granted):
    """(side, user id, message body) for every seat that was granted something."""
    out = []
    for side, entries in enumerate(granted):
        if entries:
            out.append((side, seats[side], {"game_id": game, "user_achievements": entries}))
    return out
