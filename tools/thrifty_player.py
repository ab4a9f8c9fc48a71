"""A career of the thrifty player, as the autoplay bot's planner (src/progression/CareerPlanner)
plays it: after each stage it buys what adds the most damage and health per gold to hero 0
and the bow in use, looking up to LOOK_AHEAD levels ahead on each line (the next levels of
the hero or bow, or a bow unlock and its first levels), and saves when the best line cannot
be paid yet. An unlock is bought only once the whole line up to its best level can be paid.

tools/gen_campaign.py sets every enemy level against the player this career has on reaching
the stages that field it, so the curve is measured against what earned gold really buys.
"""

LOOK_AHEAD = 10
MAX_HERO_STORED = 98
MAX_BOW_STORED = 24


class Tables:
    """The hero 0 and bow tables, read by gen_campaign (rows of dicts) plus a price reader."""

    def __init__(self, hero, bows, bow_unlock, price):
        self.hero, self.bows, self.bow_unlock, self.price = hero, bows, bow_unlock, price

    def figures(self, hero_lv, bow, bow_lv):
        """Body-hit damage and health, as the battle reads them (whole numbers)."""
        attack = int(float(self.hero[hero_lv]["dame"]))
        hp = int(float(self.hero[hero_lv]["hp"]))
        return attack + int(self.bows[bow][bow_lv]["damage"]), hp

    def hero_price(self, lv):
        return self.price(self.hero[lv]["itemUpgrade"])

    def bow_price(self, bow, lv):
        return self.price(self.bows[bow][lv]["itemPriceUpgrade"])

    def unlock_price(self, bow):
        return self.price(self.bow_unlock[bow]["itemPriceUnlock"])


def next_purchase(t, hero_lv, bow, bow_lv, owned, gold):
    """('hero' | 'bow' | ('unlock', id), price) to buy now, or None (nothing, or saving)."""
    d0, h0 = t.figures(hero_lv, bow, bow_lv)
    best = None  # value, paid, action, price

    def offer(action, first, bill, after, whole):
        nonlocal best
        d, h = t.figures(*after)
        gain = d / d0 + h / h0 - 2
        if gain <= 0 or bill <= 0:
            return
        value = gain / bill
        if best is None or value > best[0]:
            best = (value, gold >= (bill if whole else first), action, first)

    bill = 0
    for lv in range(hero_lv + 1, min(MAX_HERO_STORED, hero_lv + LOOK_AHEAD) + 1):
        bill += t.hero_price(lv)
        offer("hero", t.hero_price(hero_lv + 1), bill, (lv, bow, bow_lv), False)
    bill = 0
    for lv in range(bow_lv + 1, min(MAX_BOW_STORED, bow_lv + LOOK_AHEAD) + 1):
        bill += t.bow_price(bow, lv)
        offer("bow", t.bow_price(bow, bow_lv + 1), bill, (hero_lv, bow, lv), False)
    for other in range(len(t.bows)):
        unlock = t.unlock_price(other)
        if other in owned or unlock <= 0:
            continue
        bill = unlock
        for lv in range(0, LOOK_AHEAD + 1):
            if lv > 0:
                bill += t.bow_price(other, lv)
            offer(("unlock", other), unlock, bill, (hero_lv, other, lv), True)
    if best and best[1]:
        return best[2], best[3]
    return None


def career(t, stage_gold, start_gold, income=1.0):
    """{stage key: (hero level, bow, bow level)} held on starting each stage; stage_gold is a
    list of (key, gold of a first win) in playing order, income the share of it a career
    really collects (stars and coins add a little)."""
    hero_lv, bow, bow_lv, owned, gold = 0, 0, 0, {0}, start_gold
    held = {}
    for key, reward in stage_gold:
        held[key] = (hero_lv, bow, bow_lv)
        gold += reward * income
        while True:
            buy = next_purchase(t, hero_lv, bow, bow_lv, owned, gold)
            if not buy:
                break
            action, price = buy
            gold -= price
            if action == "hero":
                hero_lv += 1
            elif action == "bow":
                bow_lv += 1
            else:
                bow, bow_lv = action[1], 0
                owned.add(bow)
    return held
