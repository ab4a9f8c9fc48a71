#!/usr/bin/env python3
"""Writes Stairshot's campaign data into assets/data: enemies, waves, rewards and stars.

    python3 tools/gen_campaign.py            # writes assets/data/enemies and assets/data/maps
    python3 tools/gen_campaign.py --check    # exit 1 when the committed files differ
    python3 tools/gen_campaign.py --report   # prints the difficulty curve per map

The output depends only on this file and on the hero and bow tables already in assets/data
(tools/gen_tables.py), so the same input always gives the same bytes.

The difficulty curve
--------------------
Enemies are tuned against an "expected player" per map (PLAYER below: hero 0's level and the
bow a player who upgrades steadily has on reaching that map), read from the real hero and bow
tables. A body hit deals hero attack + bow damage; a headshot twice that.

* Map 1 (index 0): the new hero has 320 health and hits for 42 (84 to the head). Its enemies
  have 3.6 to 5 body hits of health (2 or 3 headshots), shoot every 3-5 s, aim about a third
  of the time and hit for 11-16% of the hero's health, so a new player wins without upgrades.
* Each later level asks for a bit more: about 0.34 more body hits per map, one more percent of
  the hero's health per hit, +0.04 accuracy and shorter waits, all measured against the
  expected player at that point (interpolated within a map). So the last stages of a map are
  clearly harder for a player who has not upgraded, and each map pays (with its coins, replays
  and video bonus) roughly the gold its upgrades cost.
* Map 8 (index 7): against a well-upgraded hero (level 61, the seventh bow at level 17)
  enemies need 6 to 8 body hits, hit for 15-23% of the hero's health, aim about 60% of the
  time and shoot every 2-3 s; bosses add 1.9x health and 1.3x damage. It needs boosters and
  good aim.
* Bosses close stages 5 and 10 of every map (and stage 8 from map 3, stage 3 from map 6, stage 7
  on map 8) with the map's boss factors, which rise map by map. Three-arrow bosses hit softer
  per arrow. Obstacles start on map 1 stage 3 (wood and rope only on map 1; the saw that
  deflects arrows from map 2) and grow more common map by map.
"""

import argparse
import os
import random
import sys

from table_files import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "data")

MAPS = 8
STAGES = 10
LEVELS = 60  # enemy levels 0..59
BOW_LEVELS = 25

# Hero 0 stored level, bow id and bow level of the expected player on reaching each map; the
# last row is the end of the last map.
PLAYER = [(0, 0, 0), (5, 0, 3), (14, 1, 5), (22, 2, 7), (31, 3, 9), (40, 4, 11), (50, 5, 13),
          (60, 6, 16), (70, 7, 18)]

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

DIFFICULTY_GOLD = [1.0, 1.6, 2.4]  # Normal, Hard, Nightmare
GOLD_SHARE = 0.55  # of the next map's upgrades paid as stage gold; coins, replays, videos do the rest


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


def player_figures(anchor):
    hero_lv, bow, bow_lv = anchor
    attack = int(float(HERO[hero_lv]["dame"]))
    hp = int(float(HERO[hero_lv]["hp"]))
    return attack + int(BOWS[bow][bow_lv]["damage"]), hp


def lerp(a, b, t):
    return a + (b - a) * t


def expected_player(x):
    """Body-hit damage and health of the expected player at map position x (0..8)."""
    i = min(int(x), len(PLAYER) - 2)
    t = x - i
    d0, h0 = player_figures(PLAYER[i])
    d1, h1 = player_figures(PLAYER[i + 1])
    return lerp(d0, d1, t), lerp(h0, h1, t)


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
    damage, health = expected_player(x_map)
    hits = 3.6 + 0.34 * x_map
    share = 0.11 + 0.011 * x_map
    hp = hits * damage * hp_f
    hero_damage = share * health * dmg_f
    # The bow's damage comes on top; count the strongest one, so no entry hits harder.
    attack = max(1.0, hero_damage - strongest_bow(lv))
    accuracy = min(0.95, (0.33 + 0.04 * x_map) * acc_f)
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
    if m >= 7:
        stages.add(6)
    return sorted(stages)


def round_count(m, s, rng):
    n = 3 + (s >= 3) + (s >= 7) + (m >= 2) + (m >= 5)
    if m >= 1 and rng.random() < 0.3:
        n += 1
    return max(3, min(6, n))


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
                lines.append(",".join([str(r + 1), "1", str(enemy), "true" if boss and last
                                       else "false", levels, "1", str(obstacle(m, s, rng)),
                                       f"{bow}~{bow_lv}"]))
            out[(m, s)] = ("\n".join(lines) + "\n", used)
    return out


def upgrade_gold(a, b):
    """Gold the expected player spends going from anchor a to anchor b."""
    (h0, w0, l0), (h1, w1, l1) = a, b
    gold = sum(price(HERO[lv]["itemUpgrade"]) for lv in range(h0 + 1, h1 + 1))
    if w1 == w0:
        gold += sum(price(BOWS[w1][lv]["itemPriceUpgrade"]) for lv in range(l0 + 1, l1 + 1))
    else:
        gold += price(BOW_UNLOCK[w1]["itemPriceUnlock"])
        gold += sum(price(BOWS[w1][lv]["itemPriceUpgrade"]) for lv in range(1, l1 + 1))
    return gold


def nice(value):
    step = 5 if value < 1000 else 50 if value < 10000 else 500
    return max(step, int(round(value / step)) * step)


def stage_gold():
    gold = {}
    total = 0
    for m in range(MAPS):
        # Never less than the map before: gem-priced bows make some steps cheap in gold.
        total = max(1.15 * total, GOLD_SHARE * upgrade_gold(PLAYER[m], PLAYER[m + 1]))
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
        accuracy, cap = 0.42 + 0.055 * m, 0.5 + 0.04 * m
        # Gentle enough that a map's last boss is a test, not a wall (see docs/balance.md).
        boss_rows.append([fmt(1.35 + 0.08 * m), fmt(1.1 + 0.03 * m),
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
    print("Thicket Scout against the player on reaching the map (and the expected one there)")
    print("stage player dmg/hp  enemy hp: body hits   enemy hit: % hero hp   accuracy  wait s")
    for m in range(MAPS):
        for s in (0, 9):
            damage, health = player_figures(PLAYER[m])
            lv = stage_level(m, s)
            exp_damage, exp_health = expected_player(lv / 7.5)
            row = levels[0][lv]
            hp = float(row[1])
            hit = int(float(row[0])) + bow_damage(*enemy_bow(m, s))
            print(f"{m + 1}.{s + 1:<3} {damage:4d}/{health:<5d}  {hp:6.0f}: {hp / damage:4.1f} "
                  f"({hp / exp_damage:3.1f})   {hit:5d}: {100 * hit / health:4.1f}% "
                  f"({100 * hit / exp_health:4.1f}%)   {row[5]:>5}  {row[4]}")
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
