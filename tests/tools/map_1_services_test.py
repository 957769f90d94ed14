#!/usr/bin/env python3
"""The main level's guards of its market and farm island: the shipped layout passes, and each
kind of mistake a designer could make is caught (a building off the market, one shutting
ground in against the shore, zones on top of each other, the portal's return inside a zone,
the farm's landing in the sea, a stall trading a kind the level never gives)."""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_map_1 as m  # noqa: E402  (its import checks the first region)
import guard_cases  # noqa: E402

m.enable_monster_region()  # checks the whole level, services included
shipped = {k: copy.deepcopy(getattr(m, k)) for k in ("SERVICE_BUILDINGS", "STALL_TRADES", "FARM_ENTER", "FARM_EXIT")}


def moved(index, pos=None, facing=None):
    b = list(shipped["SERVICE_BUILDINGS"][index])
    if pos:
        b[2] = pos
    if facing:
        b[3] = facing
    out = list(shipped["SERVICE_BUILDINGS"])
    out[index] = tuple(b)
    return out


# Where the pine stall's and the well's zones lie in the shipped layout.
(_, _, (px, pz), pf, *_), (_, _, (wx, wz), wf, *_) = shipped["SERVICE_BUILDINGS"][0], shipped["SERVICE_BUILDINGS"][2]
pine_zone = m.zone_at(px, pz, pf, m.SERVICE_ZONE_DEPTH["Building_ExchangeStall"])
well_zone = m.zone_at(wx, wz, wf, m.SERVICE_ZONE_DEPTH["Building_WishingWell"])
well_depth = m.SERVICE_ZONE_DEPTH["Building_WishingWell"]

CASES = [
    ("a stall in the sea", {"SERVICE_BUILDINGS": moved(0, pos=(-40.0, 29.0))}, "off the market"),
    ("the well's zone on a stall's",
     {"SERVICE_BUILDINGS": moved(2, pos=(pine_zone[0], pine_zone[1] - well_depth - 0.5), facing="north")},
     "zone crowds"),
    ("the barn near the west shore, ground shut in behind it",
     {"SERVICE_BUILDINGS": moved(3, pos=(-31.0, 26.0))}, "shuts in ground"),
    ("the return inside the well's zone", {"FARM_EXIT": well_zone}, "the return stands in the zone of"),
    ("the landing in the sea", {"FARM_ENTER": (-40.0, 10.0)}, "the landing lies off the farm island"),
    ("a stall trading a kind that does not exist",
     {"STALL_TRADES": dict(shipped["STALL_TRADES"], **{"Pine Stall": (12, 3, 0.5, 30)})}, "trade"),
]

sys.exit(guard_cases.run(m, shipped, CASES, m.check_services, "the shipped layout"))
