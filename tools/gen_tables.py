#!/usr/bin/env python3
"""Writes the long balance tables of Stairshot into assets/data.

Heroes and bows are defined below; change a curve or a row and run

    python3 tools/gen_tables.py            # writes assets/data
    python3 tools/gen_tables.py --check    # exit 1 when the committed files differ

The output depends only on this file, so the same input always gives the same bytes.

Balance anchor: an enemy of the first map has 100-200 hit points. Hero 0 at level 1 with
bow 0 at level 1 deals 30 + 12 = 42 on a body hit (a quarter to a third of that enemy) and
84 on a headshot, so the first stages are won without upgrades; later maps need them.
"""

import argparse
import os
import sys

from table_files import write_or_check

MAX_HERO_LEVEL = 99  # stored levels 0..98
MAX_BOW_LEVEL = 25  # stored levels 0..24
EVOLUTION_STEPS = MAX_HERO_LEVEL // 10 + 1  # one head look per evolution level

HERO_BASE_ATTACK = 30.0
HERO_BASE_HP = 320.0

# name, description, attack factor, health factor, crit chance, unlock gems, unlock map~stage,
# price factor
HEROES = [
    ("Pip Fletcher", "A farmhand who learned to shoot on crows. Steady and forgiving.",
     1.00, 1.00, 0.05, 0, "0~0", 1.00),
    ("Sorrel Vane", "A quick-handed scout. Hits hard and bruises easily.",
     1.15, 0.90, 0.08, 300, "1~0", 1.10),
    ("Brannoc Stoneheart", "A mountain warden who shrugs off arrows like rain.",
     0.95, 1.30, 0.04, 450, "1~5", 1.20),
    ("Ilsa Nightquill", "She shoots by moonlight and her arrows find the gaps.",
     1.25, 1.00, 0.12, 650, "2~0", 1.30),
    ("Kestrel Marr", "Tournament champion of the river towns, never misses twice.",
     1.30, 1.15, 0.10, 900, "3~0", 1.40),
    ("Old Tamsin Reed", "The archer every archer tells stories about.",
     1.45, 1.25, 0.15, 1200, "4~0", 1.50),
]

# localization key, English name, damage at level 1, arrows at level 1, effect,
# unlock price (item text), price factor
BOWS = [
    ("bow_willow_shortbow", "Willow Shortbow", 12, 30, "effect_none", "Resources:Gold:0", 1.0),
    ("bow_ashwood_longbow", "Ashwood Longbow", 18, 32, "effect_leaf", "Resources:Gold:2000", 1.4),
    ("bow_raven_recurve", "Raven Recurve", 26, 33, "effect_feather", "Resources:Gold:6000", 1.9),
    ("bow_thornback", "Thornback Composite", 36, 34, "effect_thorn", "Resources:Gem:150", 2.5),
    ("bow_emberstring", "Emberstring", 48, 35, "effect_ember", "Resources:Gold:20000", 3.2),
    ("bow_frostfang", "Frostfang", 62, 36, "effect_frost", "Resources:Gem:300", 4.0),
    ("bow_stormcaller", "Stormcaller", 80, 38, "effect_spark", "Resources:Gem:450", 5.0),
    ("bow_sunpiercer", "Sunpiercer", 100, 40, "effect_sunburst", "Resources:Gem:600", 6.2),
]


def nice(value):
    """Rounds a price to a number a player reads at a glance."""
    if value < 1000:
        step = 5
    elif value < 10000:
        step = 50
    else:
        step = 500
    return int(round(value / step)) * step


def fmt(x):
    """Short, stable text for a float (no trailing zeros, no exponent)."""
    text = f"{x:.2f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def hero_levels(attack_f, hp_f, crit, price_f):
    rows = []
    gold = 0
    for lv in range(MAX_HERO_LEVEL):
        attack = HERO_BASE_ATTACK * attack_f * (1 + 0.045 * lv + 0.00035 * lv * lv)
        hp = HERO_BASE_HP * hp_f * (1 + 0.05 * lv + 0.0004 * lv * lv)
        exp = nice(100 * (lv + 1) ** 1.35)
        crit_chance = crit + 0.001 * lv
        stamina = 1 if lv > 0 and lv % 10 == 0 else 0
        shown = lv + 1
        if lv == 0:
            price = "Resources:Gold:0"  # the starting level is never bought
        else:
            # Every level is bought with gold, so a career is finished on earned gold alone;
            # an evolution step costs half as much again.
            gold = max(gold, nice(150 * price_f * 1.065 ** (lv - 1)))
            step = nice(gold * 1.5) if shown % 10 == 0 else gold
            price = f"Resources:Gold:{step}"
        rows.append([str(exp), fmt(attack), fmt(hp), "1.5", fmt(crit_chance), "1",
                     str(stamina), price])
    return ["exp", "dame", "hp", "critDame", "critChance", "attackSpeed", "maxStaminaIncrease",
            "itemUpgrade"], rows


def bow_levels(base_damage, base_arrows, price_f, tier):
    rows = []
    gold = 0
    for lv in range(MAX_BOW_LEVEL):
        damage = int(round(base_damage * (1 + 0.08 * lv + 0.002 * lv * lv)))
        # A stage of up to six duels needs a quiver to match; upgrades add a few more.
        arrows = base_arrows + lv // 2
        shown = lv + 1
        if lv == 0:
            price = "Resources:Gold:0"
        else:
            # Gold only, as for heroes; a glory step costs half as much again.
            gold = max(gold, nice(200 * price_f * 1.12 ** (lv - 1)))
            step = nice(gold * 1.5) if shown % 5 == 0 else gold
            price = f"Resources:Gold:{step}"
        rows.append([str(damage), str(arrows), price])
    return ["damage", "arrowNumber", "itemPriceUpgrade"], rows


def csv_text(header, rows):
    for row in [header] + rows:
        for cell in row:
            # the table dialect has no escaping: a comma must be written as '|'
            assert "," not in cell and "\n" not in cell, cell
    return "".join(",".join(r) + "\n" for r in [header] + rows)


def all_tables():
    tables = {}
    hero_rows, unlock_rows = [], []
    for i, (name, desc, atk, hp, crit, gems, stage, price_f) in enumerate(HEROES):
        hair = "~".join(f"Hero/hero_{i}_hair_{e}" for e in range(EVOLUTION_STEPS))
        hero_rows.append([str(i), name, desc.replace(",", "|"), f"heroes/hero_{i}_banner",
                          f"heroes/hero_{i}_banner_off", f"heroes/hero_{i}_slot",
                          f"Hero/hero_{i}", hair])
        unlock_rows.append([str(i), str(gems), stage])
        tables[f"hero_{i}_levels.csv"] = csv_text(*hero_levels(atk, hp, crit, price_f))
    tables["heroes.csv"] = csv_text(
        ["id", "name", "description", "bannerAva", "bannerOffAva", "slotCharImg", "fullBody",
         "hairList"], hero_rows)
    tables["hero_unlock.csv"] = csv_text(["id", "priceGem", "unlockStage"], unlock_rows)

    bow_rows, bow_unlock_rows = [], []
    for i, (key, name, dmg, arrows, effect, unlock, price_f) in enumerate(BOWS):
        bow_rows.append([str(i), key, name, f"bows/bow_{i}", f"bows/bow_{i}_icon",
                         f"arrows/arrow_{i}"])
        bow_unlock_rows.append([str(i), effect, unlock])
        tables[f"bow_{i}_levels.csv"] = csv_text(*bow_levels(dmg, arrows, price_f, i))
    tables["bows.csv"] = csv_text(
        ["bowID", "bowName", "nameEn", "bowImage", "bowAvatarOnUI", "arrowImage"], bow_rows)
    tables["bow_unlock.csv"] = csv_text(["bowID", "bowEffect", "itemPriceUnlock"],
                                        bow_unlock_rows)
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..",
                                                      "assets", "data"))
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    args = parser.parse_args()
    return write_or_check(args.out, all_tables(), args.check)


if __name__ == "__main__":
    sys.exit(main())
