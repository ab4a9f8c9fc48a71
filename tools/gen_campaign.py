#!/usr/bin/env python3
"""Writes Stairshot's campaign data into assets/data: enemies, waves, rewards and stars.

    python3 tools/gen_campaign.py            # writes assets/data/enemies and assets/data/maps
    python3 tools/gen_campaign.py --check    # exit 1 when the committed files differ
    python3 tools/gen_campaign.py --report   # prints the difficulty curve per map

The output depends only on this file and on the hero and bow tables already in assets/data
(tools/gen_tables.py), so the same input always gives the same bytes.

The difficulty curve
--------------------
Enemies are set against the thrifty player (thrifty_player.py): a career that earns each
stage's gold (MAP_GOLD) and buys, the way the autoplay bot does, what adds the most damage
and health per gold. An enemy level is measured against that career's hero 0 and bow a few
stages (LAG) before the first stage that fields it. A body hit deals hero attack + bow
damage; a headshot twice that.

* Map 1 (index 0) is set against the starting gear: the new hero has 320 health and hits for
  42 (84 to the head). Its enemies have 3.6 to 5 body hits of health (2 or 3 headshots),
  shoot every 3-5 s, aim about a third of the time and hit for 11-16% of the hero's health,
  so a new player wins without upgrades.
* Each later level asks for a bit more of the player it meets: 0.34 more body hits, one more
  percent of the hero's health per hit and +0.04 accuracy per map over the first four maps,
  a little less per map after, and shorter waits; MAP_PRESSURE sets a map's health and damage
  against the curve, softer where its stages bring more at once.
* Map 8 (index 7): against the thrifty player there (hero level about 63-74, the fifth bow at
  level 22-25) enemies need 6 to 7 body hits, hit for 14-21% of the hero's health, aim more
  than half of the time and shoot every 2-3 s; bosses add 1.7x health and 1.3x damage.
* Bosses close stages 5 and 10 of every map (and stage 8 from map 3, stage 3 from map 6) with
  the map's boss factors, which rise map by map. Three-arrow bosses hit softer per arrow.
  Stages have three to five rounds (the hero's health lasts a whole stage); the last stage
  of maps 6-8 has six. Obstacles start on map 1 stage 3
  (wood and rope only on map 1; the saw that deflects arrows from map 2) and grow more
  common map by map, three rounds of a stage at most (two on a boss stage).
"""

import argparse
import functools
import os
import random
import sys

from table_files import write_or_check
from thrifty_player import Tables, career

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "data")

MAPS = 8
STAGES = 10
LEVELS = 60  # enemy levels 0..59
BOW_LEVELS = 25

# Gold of a first win of every stage of a map on Normal, map by map: the thrifty player's
# purchases follow it (see thrifty_player.py), and the enemies follow the thrifty player.
MAP_GOLD = [845, 3580, 7680, 15385, 26300, 49850, 92150, 153250]
# What a career collects besides the first wins' gold (stars, coins), as a share of it.
EXTRA_INCOME = 1.05

# id, display name, behaviour class, look (the figure drawn, see app/EnemyLooks.cpp),
# health, damage, accuracy and wait factors
ENEMIES = [
    (0, "Thicket Scout", "Enemy", 0, 1.00, 1.00, 1.00, 1.00),
    (1, "Bog Poacher", "Enemy", 1, 1.12, 0.90, 0.95, 1.05),
    (2, "Reedline Sniper", "Enemy", 2, 0.90, 1.05, 1.10, 1.08),
    (3, "Cinder Lookout", "Enemy", 3, 0.95, 0.95, 1.00, 0.88),
    (4, "Ironbark Sentry", "Enemy", 5, 1.25, 0.90, 0.95, 1.10),
    (5, "Gale Harrier", "Enemy", 6, 0.92, 1.00, 1.05, 0.85),
    (6, "Frostmire Tracker", "Enemy", 4, 1.05, 1.05, 1.05, 1.00),
    (7, "Dune Skirmisher", "Enemy", 8, 1.00, 1.10, 1.00, 0.92),
    (8, "Gorrum the Threefold", "Majinbuu", 11, 1.10, 0.60, 1.00, 1.05),
    (9, "Vexa Spinebloom", "Cell", 12, 1.00, 0.62, 1.05, 1.00),
    (10, "Kaal of the Ember Pit", "Frieza1", 9, 1.00, 0.85, 1.00, 1.00),
    (11, "Grimthorn Revenant", "Janemba", 14, 1.05, 0.58, 1.00, 1.05),
    (12, "Bastion Oathkeeper", "Taopaipai", 13, 0.95, 1.00, 0.95, 1.05),
]
SPECIALS = [12, 8, 10, 9, 11]  # bosses, in the order maps bring them in

# Regular enemies of each map; specials fight as regular enemies from map 5 on.
MAP_REGULARS = [[0, 1, 2], [0, 1, 2, 3], [1, 2, 3, 4], [2, 3, 4, 5], [3, 4, 5, 6],
                [4, 5, 6, 7, 12], [5, 6, 7, 10, 8], [6, 7, 9, 10, 11]]

# Rounds with an obstacle in one stage (one fewer on a boss stage): a stage blocked in every
# round asked twice the attempts of its neighbours.
MAX_OBSTACLES = 3

DIFFICULTY_GOLD = [1.0, 1.6, 2.4]  # Normal, Hard, Nightmare


def fmt(x):
    text = f"{x:.3f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def read_table(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    header = lines[0].split(",")
    return [dict(zip(header, line.split(","))) for line in lines[1:]]


HERO = read_table("hero_0_levels.csv")
BOWS = [read_table(f"bow_{i}_levels.csv") for i in range(8)]
BOW_UNLOCK = read_table("bow_unlock.csv")


def price(item_text):
    """Gold of a price in item text form; other currencies cost no gold."""
    kind, currency, amount = item_text.split(":")
    return int(amount) if kind == "Resources" and currency == "Gold" else 0


TABLES = Tables(HERO, BOWS, BOW_UNLOCK, price)
START_GOLD = int(read_table("create_player.csv")[0]["gold"])


@functools.cache
def thrifty_held():
    """(hero level, bow, bow level) of the thrifty player on starting each stage."""
    gold = stage_gold()
    order = [((m, s), nice(gold[(m, s)])) for m in range(MAPS) for s in range(STAGES)]
    return career(TABLES, order, START_GOLD, EXTRA_INCOME)


EARLY_MAPS = 4
# Health and damage of a map's enemies against the curve above, set from scripts/balance runs: softer
# where a map brings more at once (map 2 its first boss at full factors, map 6 a fifth round
# on its first stages and a third boss while a career saves for its next bow), harder where
# the next bow makes a map easy. The late maps are steep: 0.01 on map 8 can move it by 0.3-0.6
# attempts a stage, and 1.14 there put 8-7 at 7.6-8.9.
MAP_PRESSURE = [1.0, 0.95, 1.06, 1.18, 1.12, 1.0, 1.13, 1.13]

# Enemies follow the thrifty player a few stages late: a career that buys its next bow a
# stage or two after the model does must not meet the enemies set for that bow.
LAG = 2


def expected_player(lv):
    """Body-hit damage and health of the thrifty player LAG stages before the first stage
    built on enemy level lv (or before the last stage below it)."""
    if lv <= stage_level(0, STAGES - 1) + 1:
        # The first map's levels (its last stage draws one above) are set against the starting
        # hero and bow, so it is won without a single purchase; upgrades only make it easier.
        return TABLES.figures(0, 0, 0)
    held = thrifty_held()
    stages = sorted(held)
    at = next((i for i, k in enumerate(stages) if stage_level(*k) >= lv), len(stages) - 1)
    if stage_level(*stages[at]) > lv:
        at = max(0, at - 1)
    return TABLES.figures(*held[stages[max(0, at - LAG)]])


def stage_level(m, s):
    return min(LEVELS - 1, int(7.5 * m + 0.75 * s))


def enemy_bow(m, s):
    return min(7, m), min(BOW_LEVELS - 1, s)


def bow_damage(bow, lv):
    return int(BOWS[bow][lv]["damage"])


def strongest_bow(lv):
    """The most damaging bow carried by an entry that can draw this level."""
    best = 0
    for m in range(MAPS):
        for s in range(STAGES):
            low = stage_level(m, s)
            if low <= lv <= min(LEVELS - 1, low + 1):
                best = max(best, bow_damage(*enemy_bow(m, s)))
    return best


def level_row(lv, kind):
    _, _, _, _, hp_f, dmg_f, acc_f, rate_f = kind
    # Set against the player expected at that point of the campaign, so the late stages of a
    # map ask for the upgrades its early stages paid for.
    x_map = lv / 7.5
    damage, health = expected_player(lv)
    # Steeper over the first maps, where upgrades are cheap; gentler later, where the stages
    # already bring more rounds and bosses.
    early, late = min(x_map, EARLY_MAPS), max(0.0, x_map - EARLY_MAPS)
    pressure = MAP_PRESSURE[min(MAPS - 1, int(x_map))]
    hits = (3.6 + 0.34 * early + 0.26 * late) * pressure
    share = (0.11 + 0.011 * early + 0.008 * late) * pressure
    hp = hits * damage * hp_f
    hero_damage = share * health * dmg_f
    # The bow's damage comes on top; count the strongest one, so no entry hits harder.
    attack = max(1.0, hero_damage - strongest_bow(lv))
    accuracy = min(0.95, (0.33 + 0.04 * early + 0.025 * late) * acc_f)
    lo = (3.0 - 0.14 * x_map) * rate_f
    hi = (5.0 - 0.28 * x_map) * rate_f
    return [fmt(round(attack, 1)), fmt(round(hp, 1)), "1.5", fmt(0.05 + 0.002 * lv),
            f"{fmt(round(lo, 2))}~{fmt(round(hi, 2))}", fmt(round(accuracy, 3)),
            fmt(0.1 + 0.003 * lv)]


def csv_text(header, rows):
    for row in [header] + rows:
        for cell in row:
            assert "," not in cell and "\n" not in cell, cell
    return "".join(",".join(r) + "\n" for r in [header] + rows)


def boss_stages(m):
    stages = {4, 9}
    if m >= 2:
        stages.add(7)
    if m >= 5:
        stages.add(2)
    return sorted(stages)


def round_count(m, s, rng):
    n = 3 + (s >= 3) + (s >= 7) + (m >= 2) + (m >= 5)
    if m >= 1 and rng.random() < 0.3:
        n += 1
    # Five duels at most: the hero's health lasts the whole stage, so a sixth one would
    # double the toll of a bad round. Only the last stage of the late maps asks for six.
    return max(3, min(6 if m >= 5 and s == STAGES - 1 else 5, n))


def obstacle(m, s, rng):
    if m == 0 and s < 2:
        return 0
    chance = 0.25 if m == 0 else min(0.8, 0.3 + 0.07 * m + 0.01 * s)
    if rng.random() >= chance:
        return 0
    if m == 0:
        return 2 + int(rng.random() * 2)  # wood or rope: they catch arrows, nothing bounces
    return 1 + int(rng.random() * 3)


def waves():
    """Per stage: the text of its wave file, and the enemy ids it uses."""
    out = {}
    boss_turn = 0
    for m in range(MAPS):
        for s in range(STAGES):
            rng = random.Random(1000 * m + s)
            level = stage_level(m, s)
            bow, bow_lv = enemy_bow(m, s)
            n = round_count(m, s, rng)
            boss = s in boss_stages(m)
            lines = ["round,turn,enemyId,isSpecial,level,count,obstacle,bow"]
            used = []
            blocked = 0
            for r in range(n):
                last = r == n - 1
                if boss and last:
                    enemy = SPECIALS[boss_turn % len(SPECIALS)]
                    boss_turn += 1
                    levels = str(min(LEVELS - 1, level + 1))
                else:
                    pool = MAP_REGULARS[m]
                    enemy = pool[int(rng.random() * len(pool))]
                    hi = min(LEVELS - 1, level + 1)
                    levels = str(level) if s == 0 or hi == level else f"{level}~{hi}"
                used.append(enemy)
                # Drawn every round, so the rounds' enemies do not depend on the cap.
                kind = obstacle(m, s, rng)
                if kind and blocked >= (MAX_OBSTACLES - 1 if boss else MAX_OBSTACLES):
                    kind = 0
                blocked += kind != 0
                lines.append(",".join([str(r + 1), "1", str(enemy), "true" if boss and last
                                       else "false", levels, "1", str(kind),
                                       f"{bow}~{bow_lv}"]))
            out[(m, s)] = ("\n".join(lines) + "\n", used)
    return out


def nice(value):
    step = 5 if value < 1000 else 50 if value < 10000 else 500
    return max(step, int(round(value / step)) * step)


def stage_gold():
    gold = {}
    for m in range(MAPS):
        total = MAP_GOLD[m]
        weights = [(1 + 0.08 * s) * (1.6 if s in boss_stages(m) else 1.0) for s in range(STAGES)]
        for s in range(STAGES):
            gold[(m, s)] = total * weights[s] / sum(weights)
    return gold


def stage_rewards(m, s, d):
    if s not in boss_stages(m):
        return ""
    items = [f"Resources:Gem:{(3 + m) * (d + 1)}"]
    if s == STAGES - 1:
        items.append(f"Resources:SpinTicket:{d + 1}")
    return "~".join(items)


def all_files():
    files = {}
    files["enemies/enemies.csv"] = csv_text(
        ["id", "name", "class", "look", "fireArrows", "template", "avatar"],
        [[str(i), name, cls, str(look), "false", f"Enemies/enemy_{i}", f"enemies/enemy_{i}_avatar"]
         for i, name, cls, look, *_ in ENEMIES])
    header = ["dame", "hp", "critDame", "critChance", "attackRate", "accuracyRate",
              "headshotRate"]
    for kind in ENEMIES:
        files[f"enemies/enemy_{kind[0]}_levels.csv"] = csv_text(
            header, [level_row(lv, kind) for lv in range(LEVELS)])

    stage_waves = waves()
    map_rows = []
    spawn_rows = []
    for m in range(MAPS):
        used = sorted({e for s in range(STAGES) for e in stage_waves[(m, s)][1]})
        map_rows.append([str(m), "~".join(str(e) for e in used)])
        for s in range(STAGES):
            path = f"maps/map{m + 1}/stage{s + 1}.txt"
            files[path] = stage_waves[(m, s)][0]
            spawn_rows.append([str(m), str(s), path])
    files["enemies/map_enemies.csv"] = csv_text(["mapId", "enemyIds"], map_rows)
    files["enemies/boss_ids.csv"] = csv_text(["id"], [[str(e)] for e in SPECIALS])
    files["maps/spawn_maps.csv"] = csv_text(["mapId", "stageId", "file"], spawn_rows)

    gold = stage_gold()
    level_rows = []
    for m in range(MAPS):
        for s in range(STAGES):
            # The last row of a stage names it, so Normal comes last: "Stage Normal_3".
            for d in (2, 1, 0):
                level_rows.append([str(m), str(s), str(d),
                                   str(nice(gold[(m, s)] * DIFFICULTY_GOLD[d])),
                                   stage_rewards(m, s, d)])
    files["maps/level_data.csv"] = csv_text(
        ["mapId", "stageId", "difficulty", "goldReward", "stageRewardList"], level_rows)

    boss_rows = []
    for m in range(MAPS):
        accuracy, cap = 0.4 + 0.03 * m, 0.48 + 0.025 * m
        # Gentle enough that a map's last boss is a test, not a wall (see docs/balance.md).
        boss_rows.append([fmt(1.35 + 0.05 * m), fmt(1.1 + 0.025 * m),
                          f"{fmt(accuracy)}~{fmt(cap)}", str(m)])
    files["maps/boss_properties.csv"] = csv_text(
        ["increaseHP", "increaseDamage", "increaseAccuracyRate", "mapId"], boss_rows)

    star_lines = []
    for m in range(MAPS):
        map_gold = sum(gold[(m, s)] for s in range(STAGES))
        for d in range(3):
            scale = DIFFICULTY_GOLD[d]
            star_lines.append(f"{m},{d},10,Resources:Gold:{nice(0.15 * map_gold * scale)},")
            star_lines.append(f"{m},{d},20,Resources:Gem:{(10 + 5 * m) * (d + 1)}~"
                              f"Resources:Healing_Booster:{1 + d},")
            star_lines.append(f"{m},{d},30,Resources:Gem:{(20 + 10 * m) * (d + 1)}~"
                              f"Resources:Three_Arrow_Booster:{2 + d},{(m + d) % 5}:1")
    files["maps/star_reward.txt"] = "\n".join(star_lines) + "\n"
    return files


def report():
    levels = {kind[0]: [level_row(lv, kind) for lv in range(LEVELS)] for kind in ENEMIES}
    held = thrifty_held()
    print("Thicket Scout against the thrifty player on starting the stage")
    print("stage hero bow    dmg/hp     enemy hp: body hits  enemy hit: % hero hp  accuracy  wait s")
    for m in range(MAPS):
        for s in (0, 4, 9):
            hero_lv, bow, bow_lv = held[(m, s)]
            damage, health = TABLES.figures(hero_lv, bow, bow_lv)
            lv = stage_level(m, s)
            row = levels[0][lv]
            hp = float(row[1])
            hit = int(float(row[0])) + bow_damage(*enemy_bow(m, s))
            print(f"{m + 1}.{s + 1:<3} {hero_lv + 1:4d} {bow}:{bow_lv + 1:<3} {damage:4d}/{health:<5d}  "
                  f"{hp:6.0f}: {hp / damage:4.1f}      {hit:5d}: {100 * hit / health:4.1f}%       "
                  f"{row[5]:>5}  {row[4]}")
    print("map gold (Normal, all stages):",
          [int(sum(nice(stage_gold()[(m, s)]) for s in range(STAGES))) for m in range(MAPS)])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DATA)
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    parser.add_argument("--report", action="store_true", help="print the difficulty curve")
    args = parser.parse_args()
    if args.report:
        report()
        return 0
    return write_or_check(args.out, all_files(), args.check)


if __name__ == "__main__":
    sys.exit(main())
