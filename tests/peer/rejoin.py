"""Rejoining a running game at a table room of the reference server.

Room key "running" (scenario "rooms"): the game has been going on since before the test, for
example {"move": 7, "turn": 1, "balls": [...], "groups": [1, 2], "points": [3, 1]}; every key is
optional: "move" (default 1), "turn" (the side to move, default the room's "first"), "balls"
(the layout in id order, default the room's rack), "groups" and "points" (per side, default
open and 0). A seat that sits down in such a room has come back to it: instead of
"game_start" and the rack it gets "table_to_player_after_reconnect_data" {"balls",
"player_side"}, then "status" (move mode 0, the side to move), "ball_positions" (the running
layout and move) and "logic_status", and the line "REJOIN room side move". The room plays on
from there as from any other move; a seat sitting down a second time is not sent anything
again, as with a fresh start.
"""


def set_up(room, cfg):
    """Puts the room into its running game; False when the room starts fresh."""
    running = cfg.get("running")
    if running is None:
        return False
    room.move = int(running.get("move", 1))
    room.turn = int(running.get("turn", room.turn))
    if "balls" in running:
        room.layout = [dict(entry) for entry in running["balls"]]
    if "groups" in running:
        room.groups = [int(g) for g in running["groups"]]
    if "points" in running:
        room.points = [int(p) for p in running["points"]]
    return True


def start(room, side, emit):
    """Sends the seat what it needs to go on with the running game (called under the room's
    lock, once per seat)."""
    room.send(side, "table_to_player_after_reconnect_data",
              {"balls": room.layout, "player_side": side})
    room.send(side, "status", room.status_body(0))
    room.send(side, "ball_positions", {"balls": room.layout, "game_move_id": room.move})
    room.send(side, "logic_status", room.logic_status_body())
    emit("REJOIN %s %d %d" % (room.name, side, room.move))
