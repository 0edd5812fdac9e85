#!/usr/bin/env python3
"""Writes the level files of the gameplay scenes (data/levels/<Scene>.json).

The output is checked in; run this after changing a rule below and then `sniper validate`.
Levels are laid out around the scene's centre: each level's start point sits 90 m out,
looking in, and its cover groups stand one behind the other along the view, so no two
levels' sight lines meet the scene's buildings, which ring the battlefield further out.
Difficulty rises through a chapter: more enemies in more groups, more hit points, farther
away, more of them of the crouch-stand-fire type.
"""
import json
import math
import os
import random

TIPS = [
    "Take head shots to earn maximum coins...",
    "Buy high specs weapons to save yourself...",
    "Use special glasses to see hidden enemies...",
]
# Kill targets of the walker waves by level index (the walker handler's own table).
WALKER_TARGETS = [4, 6, 7, 8, 10, 11, 5, 10, 12, 15, 7, 12, 14, 15] + [20] * 6
COVERS = ["wall", "sandbags", "crate"]


def r1(v):
    return round(v, 1)


def along(start, yaw, distance, lateral=0.0, y=0.0):
    """The ground point `distance` ahead of `start` and `lateral` to the right."""
    a = math.radians(yaw)
    return [r1(start[0] + math.sin(a) * distance + math.cos(a) * lateral), y,
            r1(start[2] + math.cos(a) * distance - math.sin(a) * lateral)]


def yaw_to(frm, to):
    return r1(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])))


def start_point(map_no, i, endless):
    if endless:
        return [0.0, 0.0, -90.0], 0.0
    angle = math.radians((i * 137.5 + map_no * 40) % 360)
    pos = [r1(90 * math.sin(angle)), 4.0 if i % 5 == 2 else 0.0, r1(90 * math.cos(angle))]
    return pos, r1(yaw_to(pos, [0, 0, 0]) + (i % 3 - 1) * 8)


def split(total, parts):
    """`total` enemies over `parts` groups, later groups no smaller."""
    base, extra = divmod(total, parts)
    return [base + (1 if g >= parts - extra else 0) for g in range(parts)]


def soldier(rng, pos, start, hp, csf_share, reinforce=False):
    csf = rng.random() < csf_share
    cover = rng.choice(COVERS) if csf or rng.random() < 0.5 else "none"
    e = {"family": "soldier", "position": pos, "facing": yaw_to(pos, start), "hitPoints": hp}
    if csf:
        e["crouchStandFire"] = True
    if cover != "none":
        e["cover"] = cover
    if reinforce:
        e["callsReinforcements"] = True
    return e


def cover_groups(rng, c, i, start, yaw, sizes, npcs, reinforce, walker_chapter):
    hp = 100 + 8 * i + 20 * (c - 1)
    csf_share = min(0.9, 0.1 + 0.035 * i + 0.06 * (c - 1))
    first = 30 + 3 * i + 6 * (c - 1)
    step = 8 + 0.3 * i
    groups = []
    for g, n in enumerate(sizes):
        distance = min(145, first + g * step)
        enemies = []
        for k in range(n):
            lateral = (k - (n - 1) / 2) * 6 + rng.uniform(-1, 1)
            pos = along(start, yaw, distance + rng.uniform(-2, 2) + (k % 2) * 3, lateral)
            if g == len(sizes) - 1 and k < npcs:
                e = {"family": "npc", "position": pos, "facing": yaw_to(pos, start),
                     "hitPoints": 80 + 6 * i + 15 * (c - 1),
                     "patrol": [pos, along(start, yaw, distance + 6, lateral + 5)]}
            else:
                e = soldier(rng, pos, start, hp, csf_share, reinforce and k == 0 and
                            g < len(sizes) - 1)
            enemies.append(e)
        groups.append({"enemies": enemies})
    if c >= 3 and i in (9, 19) and not walker_chapter:
        mate = along(start, yaw, 1, 4, start[1])
        groups[-1]["enemies"].append({"family": "soldier", "position": mate, "facing": yaw,
                                      "hitPoints": 300, "companion": True, "cover": "none"})
    return groups


def walkers(rng, i, start, yaw):
    target = WALKER_TARGETS[i]
    lanes = [-12, 0, 12]
    paths = [{"points": [along(start, yaw, d, lane * d / 70) for d in (70, 50, 35, 25)],
              "attackAt": [2, 3]} for lane in lanes]
    spawns = []
    for s in range(target + 2):
        lane = s % 3
        d = min(120, 85 + (s // 3) * 4)
        spawns.append({"position": along(start, yaw, d, lanes[lane] * 1.2 + rng.uniform(-2, 2)),
                       "path": lane})
    return {"alreadyCreated": 2 if i < 5 else 3, "spawnPoints": spawns, "paths": paths}


def level(rng, scene, map_no, c, i):
    endless = map_no == 7
    walker_scene = scene["walkers"]
    start, yaw = start_point(map_no, i, endless)
    if walker_scene:
        target = WALKER_TARGETS[i]
        n_groups = 2 if endless else 1 + i // 7
        sizes = [2 + i // 8] * n_groups if endless else [1 + i // 10] * n_groups
    else:
        target = round(3 + i * (0.45 + 0.08 * c) + (c - 1))
        n_groups = min(target, 1 + i // 5 + (1 if c >= 3 else 0))
        sizes = split(target, n_groups)
    npcs = 1 + i // 8 if scene.get("npcs") and i >= 3 else 0
    groups = cover_groups(rng, c, i, start, yaw, sizes, min(npcs, sizes[-1]),
                          scene.get("desert") and i >= 5, walker_scene)
    props = [{"kind": "monsterTrigger", "size": [12, 4, 12],
              "position": along(start, yaw, 30 + 3 * i + 6 * (c - 1))}]
    if not endless:
        props.append({"kind": "gameOverZone", "size": [6, 3, 2], "facing": yaw,
                      "position": along(start, yaw, -5, 0, start[1])})
    if i % 3 == 1:
        props.append({"kind": "coin", "position": along(start, yaw, -1, 1, start[1])})
    for kind in scene.get("levelProps", []):
        if kind == "barrel":
            first = groups[0]["enemies"][0]["position"]
            props.append({"kind": "barrel", "position": along(first, yaw, 0, 2)})
        elif kind == "rocketSounds":
            props.append({"kind": "rocketSounds", "size": [3, 3, 3], "position": start})
        elif kind == "climbEdge":
            props.append({"kind": "climbEdge", "size": [2, 2, 2],
                          "position": along(start, yaw, -2, 3, start[1])})
    out = {"start": {"position": start, "facing": yaw}, "killTarget": target,
           "hitPoints": 150 + 10 * i + 25 * (c - 1), "claimWeapon": i in (4, 14),
           "covers": groups}
    if walker_scene:
        out["walkers"] = walkers(rng, i, start, yaw)
    out["props"] = props
    return out


def ring(kind, count, radius, size, seed):
    rng = random.Random(seed)
    blocks = [{"kind": "ground", "position": [0, -1, 0], "size": [700, 1, 700]}]
    for k in range(count):
        a = 2 * math.pi * k / count
        w, h, d = (r1(s * rng.uniform(0.7, 1.3)) for s in size)
        blocks.append({"kind": kind, "position": [r1(radius * math.sin(a)), 0,
                                                  r1(radius * math.cos(a))],
                       "size": [w, h, d], "facing": r1(math.degrees(a))})
    return blocks


SCENES = {
    "DustEnvironment": {"maps": [(0, 1), (2, 3), (4, 5)], "walkers": False, "npcs": False,
                        "geometry": ring("building", 14, 280, (24, 12, 18), 1),
                        "props": [{"kind": "windmill", "position": [0, 14, 292]},
                                  {"kind": "flag", "position": [40, 10, 285]}],
                        "tip": "Enemies behind walls stand up to shoot: wait for them..."},
    "DockYard": {"maps": [(1, 2)], "walkers": False, "npcs": True,
                 "geometry": ring("container", 18, 260, (12, 5, 5), 2),
                 "props": [{"kind": "water", "position": [0, -0.5, 330], "size": [400, 1, 60]},
                           {"kind": "breakableCrate", "position": [20, 0, 0]},
                           {"kind": "fallingProp", "position": [-20, 0, 10]},
                           {"kind": "mine", "position": [0, 0, 20]}],
                 "levelProps": ["barrel"],
                 "tip": "Shoot the red barrels to blow up the enemies around them..."},
    "Dust2": {"maps": [(3, 4)], "walkers": False, "npcs": True, "desert": True,
              "geometry": ring("building", 12, 270, (20, 10, 20), 3),
              "props": [{"kind": "drone", "position": [0, 8, 0]},
                        {"kind": "turret", "position": [0, 6, 250]},
                        {"kind": "gong", "position": [-30, 0, 40]}],
              "levelProps": ["rocketSounds", "climbEdge"],
              "tip": "When their officer falls, the next squad comes at once..."},
    "GamePlay": {"maps": [(5, 6)], "walkers": True, "npcs": False,
                 "geometry": ring("building", 16, 280, (18, 14, 18), 4),
                 "props": [{"kind": "hazard", "position": [60, 0, 60]},
                           {"kind": "windmill", "position": [0, 16, -292]}],
                 "tip": "The last walker falls only to the bullet camera..."},
    "Endless_Mode": {"maps": [(7, 6)], "walkers": True, "npcs": False,
                     "geometry": ring("rock", 20, 250, (20, 8, 14), 5),
                     "props": [{"kind": "extractionZone", "position": [0, 0, -97],
                                "size": [4, 3, 3]}],
                     "tip": "Walk back into the extraction zone to end the fight with your coins..."},
}


def compact(value, indent=0, column=0, width=110):
    """JSON with every object or array on one line when it fits from `column` on."""
    flat = json.dumps(value, separators=(", ", ": "))
    if column + len(flat) <= width or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + compact(v, indent + 2, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = []
    for k, v in value.items():
        key = inner + json.dumps(k) + ": "
        items.append(key + compact(v, indent + 2, len(key), width))
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, scene in SCENES.items():
        rng = random.Random(name)
        doc = {"scene": name}
        if scene.get("desert"):
            doc["desertLevelHandler"] = True
        if scene["walkers"]:
            doc["enemiesHandler"] = True
            doc["bulletMover"] = True
        doc["tips"] = TIPS + [scene["tip"]]
        doc["geometry"] = scene["geometry"]
        doc["props"] = scene["props"]
        doc["groups"] = [{"map": m, "levels": [level(rng, scene, m, c, i) for i in range(20)]}
                         for m, c in scene["maps"]]
        with open(os.path.join(here, name + ".json"), "w") as f:
            f.write(compact(doc) + "\n")


if __name__ == "__main__":
    main()
