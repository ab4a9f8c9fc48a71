#!/usr/bin/env python3
"""Writes the battle scenery art (saws, the wooden board, the rope, their break pieces,
the bonus item pictures and coin sparkles) as SVG files under assets/sprites/scenery/.
Uses the drawing helpers and the palette of gen_sprites.py; deterministic like it.

    python3 tools/gen_scenery.py
"""
import math
import random

from gen_sprites import (INK, Svg, P, circle, ellipse, path, pline, poly, px, rect, shade,
                         side, soft, st, star_burst, write)


def saw_svg(blade, hub, teeth, seed):
    rng = random.Random(seed)
    r0, r1 = 0.4, 0.5
    s = Svg(0.54, 0.54)
    outline = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = 2 * math.pi * (i + 0.62) / teeth
        a2 = 2 * math.pi * (i + 1) / teeth
        outline += [(r0 * math.cos(a0), r0 * math.sin(a0)), (r1 * math.cos(a1), r1 * math.sin(a1)),
                    (r0 * math.cos(a2) * 0.99, r0 * math.sin(a2) * 0.99)]
    s.add(poly(outline, st(s.radial([(0, shade(blade, 0.55)), (0.7, blade),
                                     (1, shade(blade, -0.3))], 0.4, 0.35, 0.7), INK, 0.04)))
    # Brushed rings and a few cut-outs make the turning visible.
    for rr in (0.33, 0.25):
        s.add(circle(0, 0, rr, 'fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.5"'
                     % (shade(blade, -0.35), px(0.015))))
    for i in range(3):
        a = 2 * math.pi * i / 3 + rng.uniform(0, 0.2)
        s.add(ellipse(0.19 * math.cos(a), 0.19 * math.sin(a), 0.06, 0.035, st(
            shade(blade, -0.5), INK, 0.02), math.degrees(a)))
    s.add(path("M%s A%s %s 0 0 1 %s" % (P(-0.3, 0.12), px(0.32), px(0.32), P(-0.08, 0.31)),
               'fill="none" stroke="#ffffff" stroke-width="%s" stroke-opacity="0.7" '
               'stroke-linecap="round"' % px(0.03)))
    s.add(circle(0, 0, 0.11, st(soft(s, hub), INK, 0.03)))
    for i in range(6):
        a = math.pi * i / 3
        s.add(circle(0.065 * math.cos(a), 0.065 * math.sin(a), 0.012, 'fill="%s"' % INK))
    return s


def saw_mount_svg():
    s = Svg(0, 0, -0.09, -0.05, 0.18, 2.05)
    s.add(rect(-0.045, 0, 0.09, 2.0, 0.03, st(side(s, "#7a7f8c"), INK, 0.03)))
    for y in (0.4, 0.9, 1.4):
        s.add(rect(-0.06, y, 0.12, 0.05, 0.02, st("#5b606c", INK, 0.02)))
    return s


def board_svg():
    w, h = 0.34, 1.6
    s = Svg(w / 2 + 0.03, h / 2 + 0.03)
    wood = "#c98b4e"
    s.add(rect(-w / 2, -h / 2, w, h, 0.05, st(side(s, wood), INK, 0.04)))
    rng = random.Random(5)
    for i in range(5):
        x = -w / 2 + 0.05 + i * (w - 0.1) / 4 + rng.uniform(-0.01, 0.01)
        pts = [(x + 0.012 * math.sin(t * 1.7 + i), -h / 2 + 0.06 + t * (h - 0.12) / 10)
               for t in range(11)]
        s.add(pline(pts, 'fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.6"'
                    % (shade(wood, -0.35), px(0.012))))
    s.add(ellipse(0.05, 0.42, 0.04, 0.07, st(shade(wood, -0.3), shade(wood, -0.5), 0.012)))
    for y in (h / 2 - 0.12, -h / 2 + 0.12):
        s.add(rect(-w / 2 - 0.01, y - 0.045, w + 0.02, 0.09, 0.02, st("#8d939e", INK, 0.02)))
        for x in (-w / 4, w / 4):
            s.add(circle(x, y, 0.018, 'fill="%s"' % INK))
    s.add(rect(-w / 2 + 0.03, -h / 2 + 0.05, 0.035, h - 0.1, 0.015,
               'fill="#ffffff" fill-opacity="0.25"'))
    return s


def bolt_svg():
    s = Svg(0.1, 0.1)
    s.add(circle(0, 0, 0.08, st(soft(s, "#b8bec8"), INK, 0.025)))
    s.add(pline([(-0.04, 0), (0.04, 0)], 'fill="none" stroke="%s" stroke-width="%s"'
                % (INK, px(0.018))))
    return s


def rope_svg(length):
    w = 0.12
    s = Svg(0, 0, -w / 2 - 0.02, -length - 0.02, w + 0.04, length + 0.04)
    fibre = "#d9b77a"
    s.add(rect(-w / 2, -length, w, length, 0.05, st(side(s, fibre), INK, 0.03)))
    y = -0.05
    while y > -length + 0.05:
        s.add(pline([(-w / 2 + 0.01, y), (w / 2 - 0.01, y - 0.09)],
                    'fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.75"'
                    % (shade(fibre, -0.4), px(0.014))))
        y -= 0.1
    return s


def rope_knot_svg():
    s = Svg(0.16, 0.22)
    s.add(ellipse(0, 0.04, 0.11, 0.09, st(soft(s, "#d9b77a"), INK, 0.03)))
    for dx in (-0.04, 0, 0.04):
        s.add(pline([(dx, -0.03), (dx * 1.6, -0.18)], 'fill="none" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="round"' % (shade("#d9b77a", -0.35), px(0.03))))
    return s


def rope_hook_svg():
    s = Svg(0.5, 0.18)
    s.add(rect(-0.45, 0.0, 0.9, 0.12, 0.04, st(side(s, "#8a5a33"), INK, 0.03)))
    s.add(circle(0, -0.04, 0.07, 'fill="none" stroke="%s" stroke-width="%s"' % (INK, px(0.05))))
    s.add(circle(0, -0.04, 0.07, 'fill="none" stroke="#b8bec8" stroke-width="%s"' % px(0.025)))
    return s


def shard_svg(col):
    s = Svg(0.1, 0.1)
    s.add(poly([(-0.08, -0.05), (0.02, 0.08), (0.08, -0.02), (0.0, -0.07)], st(col, INK, 0.02)))
    return s


def splinter_svg():
    s = Svg(0.12, 0.05)
    s.add(poly([(-0.11, -0.02), (0.1, 0.0), (-0.11, 0.03)], st("#c98b4e", INK, 0.015)))
    return s


def fibre_svg():
    s = Svg(0.1, 0.1)
    s.add(path("M%s Q%s %s" % (P(-0.07, -0.06), P(0.0, 0.08), P(0.07, -0.04)),
               'fill="none" stroke="#d9b77a" stroke-width="%s" stroke-linecap="round"' % px(0.03)))
    return s


def bubble(s):
    s.add(circle(0, 0, 0.46, 'fill="%s" stroke="#ffffff" stroke-width="%s"' % (
        s.radial([(0, "#ffffff", 0.15), (0.75, "#bfe8ff", 0.35), (1, "#7fc8f5", 0.75)]),
        px(0.035))))
    s.add(ellipse(-0.18, 0.22, 0.13, 0.07, 'fill="#ffffff" fill-opacity="0.8"', 35))


def item_heal():
    s = Svg(0.5, 0.5)
    bubble(s)
    s.add(path("M%s C%s %s %s C%s %s %s Z" % (
        P(0, -0.24), P(-0.38, 0.0), P(-0.2, 0.3), P(0, 0.12), P(0.2, 0.3), P(0.38, 0.0),
        P(0, -0.24)), st(soft(s, "#e8434f"), INK, 0.035)))
    s.add(poly([(-0.04, 0.1), (0.04, 0.1), (0.04, 0.03), (0.11, 0.03), (0.11, -0.04), (0.04, -0.04),
                (0.04, -0.11), (-0.04, -0.11), (-0.04, -0.04), (-0.11, -0.04), (-0.11, 0.03),
                (-0.04, 0.03)], 'fill="#ffffff"'))
    return s


def item_power():
    s = Svg(0.5, 0.5)
    bubble(s)
    s.add(path("M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
        P(0, 0.3), P(0.22, 0.05), P(0.16, -0.14), P(0.08, -0.26), P(0, -0.26), P(-0.08, -0.26),
        P(-0.16, -0.14), P(-0.22, 0.05), P(0, 0.3)),
        st(s.radial([(0, "#fff6c8"), (0.5, "#ffb03a"), (1, "#e0452f")], 0.5, 0.7, 0.7), INK, 0.035)))
    s.add(poly([(0, 0.1), (0.08, -0.02), (0.03, -0.02), (0.03, -0.14), (-0.03, -0.14),
                (-0.03, -0.02), (-0.08, -0.02)], st("#ffffff", INK, 0.02)))
    return s


def item_shield():
    s = Svg(0.5, 0.5)
    bubble(s)
    s.add(path("M%s L%s Q%s %s Q%s %s L%s Q%s %s Z" % (
        P(-0.22, 0.22), P(0.22, 0.22), P(0.24, -0.08), P(0, -0.3), P(-0.24, -0.08), P(-0.22, 0.22),
        P(-0.22, 0.22), P(-0.22, 0.22), P(-0.22, 0.22)), st(soft(s, "#3fa7f5"), INK, 0.035)))
    s.add(path("M%s L%s Q%s %s Z" % (P(0, 0.17), P(0.15, 0.17), P(0.15, -0.1), P(0, -0.22)),
               'fill="#ffffff" fill-opacity="0.35"'))
    s.add(poly(star_burst(s, 5, 0.045, 0.1, "#fff", math.pi / 2), st("#ffe45c", INK, 0.015)))
    return s


def item_three():
    s = Svg(0.5, 0.5)
    bubble(s)
    for ang in (-22, 0, 22):
        a = math.radians(90 + ang)
        ca, sa = math.cos(a), math.sin(a)
        tail = (-0.22 * ca, -0.22 * sa)
        tip = (0.26 * ca, 0.26 * sa)
        s.add(pline([tail, tip], 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                    % (INK, px(0.06))))
        s.add(pline([tail, tip], 'fill="none" stroke="#c98b4e" stroke-width="%s" '
                    'stroke-linecap="round"' % px(0.03)))
        nx, ny = -sa, ca
        head = [(tip[0] + 0.07 * ca, tip[1] + 0.07 * sa), (tip[0] + 0.045 * nx, tip[1] + 0.045 * ny),
                (tip[0] - 0.045 * nx, tip[1] - 0.045 * ny)]
        s.add(poly(head, st("#d8dde6", INK, 0.02)))
    return s


def item_glow():
    s = Svg(1.0, 1.0)
    s.add(circle(0, 0, 0.98, 'fill="%s"' % s.radial([(0, "#fff6c8", 0.0), (0.45, "#fff6c8", 0.55),
                                                      (0.7, "#ffe45c", 0.3), (1, "#ffe45c", 0.0)])))
    for i in range(8):
        a = math.pi * i / 4
        s.add(poly([(0.42 * math.cos(a - 0.08), 0.42 * math.sin(a - 0.08)),
                    (0.95 * math.cos(a), 0.95 * math.sin(a)),
                    (0.42 * math.cos(a + 0.08), 0.42 * math.sin(a + 0.08))],
                   'fill="#fff6c8" fill-opacity="0.45"'))
    return s


def sparkle_svg():
    s = Svg(0.15, 0.15)
    s.add(poly(star_burst(s, 4, 0.025, 0.13, "#fff"), 'fill="%s"' % s.radial(
        [(0, "#ffffff"), (0.6, "#fff6c8"), (1, "#ffd84a")])))
    return s


def main():
    write("scenery/saw_0.svg", saw_svg("#c4cad4", "#e0452f", 14, 1))
    write("scenery/saw_1.svg", saw_svg("#d9a441", "#3b3450", 12, 2))
    write("scenery/saw_2.svg", saw_svg("#9aa7c4", "#f5c542", 18, 3))
    write("scenery/saw_mount.svg", saw_mount_svg())
    write("scenery/board.svg", board_svg())
    write("scenery/bolt.svg", bolt_svg())
    write("scenery/rope.svg", rope_svg(3.0))
    write("scenery/rope_knot.svg", rope_knot_svg())
    write("scenery/rope_hook.svg", rope_hook_svg())
    write("scenery/shard_metal.svg", shard_svg("#c4cad4"))
    write("scenery/splinter.svg", splinter_svg())
    write("scenery/fibre.svg", fibre_svg())
    write("scenery/item_heal.svg", item_heal())
    write("scenery/item_power.svg", item_power())
    write("scenery/item_shield.svg", item_shield())
    write("scenery/item_three.svg", item_three())
    write("scenery/item_glow.svg", item_glow())
    write("scenery/sparkle.svg", sparkle_svg())


if __name__ == "__main__":
    main()
