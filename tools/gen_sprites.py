#!/usr/bin/env python3
"""Writes the battle art (bows, arrows, archer figures, headgear, platforms, sky, effects)
as SVG files under assets/sprites/. Deterministic: run it again and the files come out the
same. Figure parts use 100 px per template unit and put the part's joint at the centre of
the canvas, so the default sprite pivot is the joint.

    python3 tools/gen_sprites.py
"""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
INK = "#2b2137"
U = 100.0  # px per template unit


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pc(v):
    """Gradient coordinates as percentages (the rasteriser reads bare fractions wrongly)."""
    return f(v * 100) + "%"


def px(v):
    return f(v * U)


class Svg:
    """A canvas of (2*hw) x (2*hh) units centred on the joint; y grows downwards."""

    def __init__(self, hw, hh, x0=None, y0=None, w=None, h=None):
        self.defs = []
        self.body = []
        self.gid = 0
        if x0 is None:
            x0, y0, w, h = -hw, -hh, 2 * hw, 2 * hh
        self.box = (x0, y0, w, h)

    def grad(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.gid += 1
        gid = "g%d" % self.gid
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in
            [(s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, pc(x1), pc(y1), pc(x2), pc(y2), st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.gid += 1
        gid = "g%d" % self.gid
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
            f(s[0]), s[1], f(s[2] if len(s) > 2 else 1)) for s in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, pc(cx), pc(cy), pc(r), st))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def text(self):
        x0, y0, w, h = self.box
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="%s %s %s %s">\n<defs>%s</defs>\n%s\n</svg>\n' % (
                    px(w), px(h), px(x0), px(y0), px(w), px(h), "".join(self.defs),
                    "\n".join(self.body)))


def st(fill, stroke=INK, sw=0.08, extra=""):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, px(sw))
    return s + extra


def pts(points):
    return " ".join("%s,%s" % (px(x), px(-y)) for x, y in points)


def poly(points, style):
    return '<polygon points="%s" %s/>' % (pts(points), style)


def pline(points, style):
    return '<polyline points="%s" %s/>' % (pts(points), style)


def circle(cx, cy, r, style):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (px(cx), px(-cy), px(r), style)


def ellipse(cx, cy, rx, ry, style, rot=0):
    t = (' transform="rotate(%s %s %s)"' % (f(-rot), px(cx), px(-cy))) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
        px(cx), px(-cy), px(rx), px(ry), style, t)


def rect(x, y, w, h, r, style):
    """Rectangle by its bottom-left corner in y-up units."""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        px(x), px(-(y + h)), px(w), px(h), px(r), style)


def path(d, style):
    return '<path d="%s" %s/>' % (d, style)


def P(x, y):
    return "%s %s" % (px(x), px(-y))


def shade(c, k):
    """Lightens (k > 0) or darkens (k < 0) a #rrggbb colour."""
    c = c.lstrip("#")
    r, g, b = int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)
    if k >= 0:
        r, g, b = [int(v + (255 - v) * k) for v in (r, g, b)]
    else:
        r, g, b = [int(v * (1 + k)) for v in (r, g, b)]
    return "#%02x%02x%02x" % (r, g, b)


def soft(svg, base):
    """Top-lit gradient of a base colour."""
    return svg.grad([(0, shade(base, 0.25)), (0.55, base), (1, shade(base, -0.28))])


def side(svg, base):
    """Left-lit gradient."""
    return svg.grad([(0, shade(base, 0.22)), (0.6, base), (1, shade(base, -0.3))], 0, 0, 1, 0)


def write(rel, svg):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    data = svg if isinstance(svg, str) else svg.text()
    with open(full, "w") as fh:
        fh.write(data)


# ---------------------------------------------------------------- characters

# Skeleton of a figure, in template units, facing right (+x), y up. Mirrors ArcherFigure.cpp.
HEAD_C = (0.08, 1.3)   # head centre relative to the neck joint
HEAD_R = (1.28, 1.24)
ARM_LEN = 2.14         # bow shoulder to the bow grip
UARM_LEN = 1.0         # string arm: shoulder to elbow
FARM_LEN = 1.0         # elbow to wrist
LEG_LEN = 2.75


def leg_svg(c):
    s = Svg(0.72, 2.9)
    s.add(rect(-0.31, -1.95, 0.62, 2.15, 0.24, st(side(s, c["pants"]))))
    boot = c["boots"]
    d = "M%s L%s L%s Q%s %s Q%s %s L%s Z" % (
        P(-0.31, -1.72), P(0.3, -1.72), P(0.32, -2.4), P(0.68, -2.42), P(0.66, -2.62),
        P(0.64, -2.78), P(0.3, -2.78), P(-0.31, -2.78))
    s.add(path(d, st(soft(s, boot))))
    s.add(rect(-0.35, -1.86, 0.7, 0.24, 0.1, st(shade(boot, 0.3))))
    s.add(rect(-0.26, -2.78, 0.9, 0.09, 0.04, st(shade(boot, -0.45), None)))
    return s


def torso_svg(c):
    s = Svg(1.05, 2.2)
    # Quiver on the back, fletchings above the shoulder.
    s.add('<g transform="rotate(-24 %s %s)">' % (px(-0.45), px(-0.8)))
    for i, col in enumerate([c["fletch"], shade(c["fletch"], 0.3), c["fletch"]]):
        x = -0.62 + i * 0.16
        s.add(poly([(x, 1.55), (x - 0.1, 2.05), (x + 0.1, 2.1), (x + 0.12, 1.55)],
                   st(col, INK, 0.05)))
    s.add(rect(-0.75, -0.25, 0.58, 1.85, 0.14, st(side(s, c["leather"]))))
    s.add(rect(-0.78, 1.35, 0.64, 0.2, 0.06, st(shade(c["leather"], 0.35))))
    s.add('</g>')
    tun = c["tunic"]
    d = "M%s C%s %s %s C%s %s %s C%s %s %s Q%s %s Q%s %s Z" % (
        P(-0.62, 1.62), P(-0.74, 1.0), P(-0.86, 0.1), P(-0.95, -0.95),
        P(-0.3, -1.12), P(0.3, -1.12), P(0.95, -0.95),
        P(0.86, 0.1), P(0.76, 1.0), P(0.62, 1.62),
        P(0.35, 1.82), P(0.0, 1.8), P(-0.35, 1.82), P(-0.62, 1.62))
    s.add(path(d, st(s.grad([(0, shade(tun, 0.28)), (0.5, tun), (1, shade(tun, -0.3))],
                            0, 0, 1, 1))))
    # Trim at the hem and the collar.
    trim = c["trim"]
    s.add(path("M%s C%s %s %s" % (P(-0.93, -0.82), P(-0.3, -1.0), P(0.3, -1.0), P(0.93, -0.82)),
               'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (trim, px(0.12))))
    s.add(poly([(-0.3, 1.74), (0.12, 1.05), (0.45, 1.72)], st(trim, INK, 0.06)))
    # Chest strap and belt.
    s.add(poly([(-0.62, 1.35), (-0.45, 1.55), (0.78, 0.2), (0.62, 0.02)],
               st(shade(c["leather"], -0.1), INK, 0.05)))
    s.add(rect(-0.82, -0.05, 1.64, 0.26, 0.06, st(shade(c["leather"], -0.2))))
    s.add(rect(0.12, -0.1, 0.34, 0.36, 0.06, st("#f2c14e", INK, 0.05)))
    s.add(ellipse(-0.25, 1.0, 0.22, 0.35, 'fill="#ffffff" fill-opacity="0.18"'))
    return s


def arm_svg(c, glove):
    """Bow arm: shoulder at the joint, extends along -y to the fist at ARM_LEN."""
    s = Svg(0.4, ARM_LEN + 0.35)
    s.add(rect(-0.18, -(ARM_LEN - 0.1), 0.36, ARM_LEN - 0.5, 0.16, st(side(s, c["skin"]))))
    s.add(rect(-0.21, -(ARM_LEN - 0.12), 0.42, 0.55, 0.1, st(side(s, c["leather"]))))
    s.add(rect(-0.25, -1.05, 0.5, 1.3, 0.24, st(side(s, c["tunic"]))))
    s.add(rect(-0.26, -1.1, 0.52, 0.16, 0.06, st(c["trim"], INK, 0.05)))
    s.add(circle(0, -ARM_LEN, 0.24, st(soft(s, glove))))
    return s


def uarm_svg(c):
    s = Svg(0.34, UARM_LEN + 0.3)
    s.add(rect(-0.24, -(UARM_LEN + 0.12), 0.48, UARM_LEN + 0.36, 0.22, st(side(s, c["tunic"]))))
    s.add(rect(-0.25, -(UARM_LEN + 0.12), 0.5, 0.16, 0.06, st(c["trim"], INK, 0.05)))
    return s


def farm_svg(c, glove):
    s = Svg(0.34, FARM_LEN + 0.3)
    s.add(rect(-0.17, -(FARM_LEN - 0.05), 0.34, FARM_LEN + 0.1, 0.15, st(side(s, c["skin"]))))
    s.add(rect(-0.2, -(FARM_LEN - 0.1), 0.4, 0.5, 0.1, st(side(s, c["leather"]))))
    s.add(circle(0, -FARM_LEN, 0.22, st(soft(s, glove))))
    return s


def fingers_svg(c, glove):
    """Fingers wrapped over the bow grip, in the bow's frame (bow along y)."""
    s = Svg(0.3, 0.3)
    s.add(rect(-0.1, -0.2, 0.3, 0.4, 0.12, st(soft(s, glove), INK, 0.06)))
    for y in (-0.07, 0.07):
        s.add(pline([(0.0, y), (0.18, y)], 'fill="none" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="round"' % (shade(glove, -0.45), px(0.04))))
    return s


def nock_hand_svg(c, glove):
    """The string hand's fingers at the nocking point."""
    s = Svg(0.3, 0.3)
    s.add(ellipse(0.02, 0, 0.2, 0.17, st(soft(s, glove), INK, 0.06)))
    s.add(pline([(0.05, -0.08), (0.05, 0.08)], 'fill="none" stroke="%s" stroke-width="%s" '
                'stroke-linecap="round"' % (shade(glove, -0.45), px(0.04))))
    return s


def eye(s, x, y, col="#1f1a2e", big=1.0, angry=False):
    s.add(ellipse(x, y, 0.13 * big, 0.2 * big, 'fill="%s"' % col))
    s.add(circle(x + 0.04, y + 0.07, 0.05 * big, 'fill="#ffffff"'))
    if angry:
        s.add(pline([(x - 0.17, y + 0.33), (x + 0.15, y + 0.22)],
                    'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                    % (INK, px(0.08))))
    else:
        s.add(pline([(x - 0.14, y + 0.3), (x + 0.02, y + 0.35), (x + 0.15, y + 0.3)],
                    'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                    'stroke-linejoin="round"' % (INK, px(0.06))))


def head_svg(c):
    s = Svg(1.62, 2.82)
    cx, cy = HEAD_C
    rx, ry = HEAD_R
    skin = c["skin"]
    face = c.get("face", "human")
    s.add(rect(-0.2, -0.05, 0.4, 0.4, 0.1, st(shade(skin, -0.15))))
    # Ear behind the face.
    if c.get("ears") == "pointy":
        s.add(poly([(-0.5, 1.45), (-1.25, 2.0), (-0.55, 0.95)], st(soft(s, skin))))
    elif face not in ("pumpkin", "helm", "bandage"):
        s.add(ellipse(-0.55, 1.18, 0.21, 0.28, st(soft(s, skin))))
    sk = s.radial([(0, shade(skin, 0.25)), (0.7, skin), (1, shade(skin, -0.18))], 0.62, 0.4, 0.62)
    if face == "pumpkin":
        for dx, k in ((-0.6, -0.12), (0.6, -0.12), (0, 0.0)):
            s.add(ellipse(cx + dx * 0.9, cy, rx * 0.62, ry, st(shade(skin, k))))
        s.add(rect(cx - 0.1, cy + ry - 0.1, 0.2, 0.4, 0.06, st("#4f7a2a")))
        s.add(poly([(cx + 0.25, cy + 0.15), (cx + 0.55, cy + 0.5), (cx + 0.7, cy + 0.1)],
                   'fill="#ffd84a" stroke="%s" stroke-width="%s"' % (INK, px(0.05))))
        s.add(poly([(cx + 0.85, cy + 0.15), (cx + 1.0, cy + 0.5), (cx + 1.15, cy + 0.12)],
                   'fill="#ffd84a" stroke="%s" stroke-width="%s"' % (INK, px(0.05))))
        s.add(poly([(cx + 0.15, cy - 0.35), (cx + 0.4, cy - 0.2), (cx + 0.6, cy - 0.38),
                    (cx + 0.8, cy - 0.2), (cx + 1.05, cy - 0.35), (cx + 0.6, cy - 0.65)],
                   'fill="#ffd84a" stroke="%s" stroke-width="%s"' % (INK, px(0.05))))
        return s
    s.add(ellipse(cx, cy, rx, ry, st(sk)))
    ex1, ex2, ey = cx + 0.3, cx + 0.82, cy - 0.05
    if face == "skull":
        s.add(ellipse(ex1, ey, 0.2, 0.24, 'fill="#2b2137"'))
        s.add(ellipse(ex2, ey, 0.17, 0.22, 'fill="#2b2137"'))
        s.add(circle(ex1, ey, 0.06, 'fill="#7ff0ff"'))
        s.add(circle(ex2, ey, 0.05, 'fill="#7ff0ff"'))
        s.add(poly([(cx + 0.58, cy - 0.3), (cx + 0.5, cy - 0.45), (cx + 0.66, cy - 0.45)],
                   'fill="#2b2137"'))
        for i in range(5):
            x = cx + 0.25 + i * 0.14
            s.add(rect(x, cy - 0.85, 0.1, 0.2, 0.03, st("#f4f0e4", INK, 0.03)))
        return s
    if face == "bandage":
        for i in range(6):
            y = cy - ry + 0.3 + i * 0.38
            s.add(path("M%s Q%s %s" % (P(cx - rx + 0.1, y - 0.1), P(cx, y + 0.12),
                                         P(cx + rx - 0.05, y)),
                       'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                       % (shade(skin, -0.25), px(0.07))))
        s.add(ellipse(ex1, ey, 0.12, 0.08, 'fill="#ffe45c"'))
        s.add(ellipse(ex2, ey, 0.1, 0.07, 'fill="#ffe45c"'))
        return s
    if face == "helm":
        metal = c["helm"]
        s.add(ellipse(cx, cy, rx, ry, st(s.radial([(0, shade(metal, 0.5)), (0.7, metal),
                                                    (1, shade(metal, -0.3))], 0.55, 0.35, 0.6))))
        s.add(rect(cx + 0.05, cy - 0.15, 1.15, 0.28, 0.1, st("#1e1a28", INK, 0.05)))
        s.add(ellipse(ex1 + 0.1, cy - 0.01, 0.08, 0.05, 'fill="#ff6a4a"'))
        s.add(ellipse(ex2, cy - 0.01, 0.07, 0.05, 'fill="#ff6a4a"'))
        s.add(pline([(cx, cy + ry - 0.05), (cx, cy - ry + 0.1)],
                    'fill="none" stroke="%s" stroke-width="%s"' % (shade(metal, -0.4), px(0.07))))
        for i in range(3):
            s.add(circle(cx + 0.5 + i * 0.22, cy - 0.55, 0.05, 'fill="%s"' % shade(metal, -0.5)))
        return s
    eyec = c.get("eyes", "#1f1a2e")
    angry = c.get("angry", False)
    eye(s, ex1, ey, eyec, 1.0, angry)
    eye(s, ex2, ey, eyec, 0.9, angry)
    s.add(ellipse(cx + 0.12, cy - 0.4, 0.17, 0.1, 'fill="#ff7b8a" fill-opacity="0.45"'))
    s.add(ellipse(cx + 1.0, cy - 0.4, 0.13, 0.09, 'fill="#ff7b8a" fill-opacity="0.45"'))
    s.add(path("M%s Q%s %s" % (P(cx + 0.58, cy - 0.22), P(cx + 0.72, cy - 0.32),
                                 P(cx + 0.64, cy - 0.4)),
               'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
               % (shade(skin, -0.4), px(0.05))))
    mouth = c.get("mouth", "smile")
    if mouth == "smile":
        s.add(path("M%s Q%s %s" % (P(cx + 0.45, cy - 0.62), P(cx + 0.62, cy - 0.75),
                                     P(cx + 0.82, cy - 0.6)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (INK, px(0.06))))
    elif mouth == "grin":
        s.add(path("M%s Q%s %s Z" % (P(cx + 0.38, cy - 0.58), P(cx + 0.62, cy - 0.95),
                                       P(cx + 0.92, cy - 0.56)), st("#ffffff", INK, 0.05)))
    elif mouth == "frown":
        s.add(path("M%s Q%s %s" % (P(cx + 0.45, cy - 0.75), P(cx + 0.62, cy - 0.62),
                                     P(cx + 0.82, cy - 0.75)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (INK, px(0.06))))
    if c.get("tusks"):
        for x in (cx + 0.42, cx + 0.86):
            s.add(poly([(x - 0.07, cy - 0.7), (x, cy - 0.4), (x + 0.07, cy - 0.7)],
                       st("#fff7e0", INK, 0.04)))
    if c.get("mask"):
        m = c["mask"]
        s.add(path("M%s Q%s %s L%s Q%s %s Z" % (
            P(cx - 0.35, cy - 0.2), P(cx + 0.6, cy - 0.12), P(cx + rx + 0.02, cy - 0.25),
            P(cx + rx - 0.15, cy - 0.8), P(cx + 0.5, cy - 1.35), P(cx - 0.3, cy - 0.9)),
            st(soft(s, m))))
    if c.get("wrinkles"):
        for y in (cy + 0.55, cy + 0.68):
            s.add(path("M%s Q%s %s" % (P(cx + 0.3, y), P(cx + 0.6, y + 0.06), P(cx + 0.9, y)),
                       'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                       % (shade(skin, -0.3), px(0.035))))
    if c.get("beard"):
        b = c["beard"]
        d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
            P(cx - 0.35, cy - 0.05), P(cx - 0.25, cy - 1.2), P(cx + 0.45, cy - 1.55),
            P(cx + 1.0, cy - 1.4), P(cx + 1.2, cy - 0.55), P(cx + 0.95, cy - 0.25),
            P(cx + 0.65, cy - 0.5), P(cx + 0.1, cy - 0.5), P(cx - 0.35, cy - 0.05))
        s.add(path(d, st(soft(s, b))))
        s.add(path("M%s Q%s %s" % (P(cx + 0.42, cy - 0.35), P(cx + 0.65, cy - 0.25),
                                     P(cx + 0.95, cy - 0.38)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (shade(b, -0.35), px(0.1))))
    if c.get("mustache"):
        b = c["mustache"]
        s.add(path("M%s Q%s %s Q%s %s" % (P(cx + 0.25, cy - 0.75), P(cx + 0.55, cy - 0.4),
                                             P(cx + 0.68, cy - 0.5), P(cx + 0.85, cy - 0.38),
                                             P(cx + 1.15, cy - 0.75)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (b, px(0.1))))
    if c.get("spots"):
        for (x, y, r) in ((-0.5, 1.9, 0.14), (-0.1, 2.25, 0.1), (-0.75, 1.4, 0.1), (0.2, 2.0, 0.08)):
            s.add(circle(x, y, r, 'fill="%s"' % shade(skin, -0.35)))
    return s


# Headgear kinds, drawn around the head centre (0, 0), y up.
def hair_cap(s, hair, fringe=True):
    d = "M%s C%s %s %s C%s %s %s C%s %s %s Z" % (
        P(-1.34, -0.2), P(-1.5, 1.2), P(-0.4, 1.55), P(0.35, 1.42),
        P(1.0, 1.32), P(1.45, 0.85), P(1.38, 0.18),
        P(1.0, 0.6), P(0.4, 0.45), P(-1.34, -0.2))
    s.add(path(d, st(soft(s, hair))))
    if fringe:
        d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
            P(1.4, 0.3), P(1.25, 0.95), P(0.2, 1.05), P(0.25, 0.55), P(0.45, 0.5),
            P(0.55, 0.72), P(0.68, 0.62), P(0.82, 0.4), P(1.0, 0.5), P(1.05, 0.68),
            P(1.22, 0.42), P(1.3, 0.25), P(1.4, 0.3))
        s.add(path(d, st(soft(s, shade(hair, 0.05)), INK, 0.06)))
    s.add(ellipse(-0.1, 1.05, 0.45, 0.16, 'fill="#ffffff" fill-opacity="0.22"', 10))


def add_feather(s, x, y, col, rot=30, scale=1.0):
    s.add('<g transform="rotate(%s %s %s)">' % (f(-rot), px(x), px(-y)))
    d = "M%s Q%s %s Q%s %s Z" % (P(x, y), P(x - 0.28 * scale, y + 0.9 * scale),
                                  P(x, y + 1.6 * scale), P(x + 0.28 * scale, y + 0.9 * scale),
                                  P(x, y))
    s.add(path(d, st(soft(s, col), INK, 0.05)))
    s.add(pline([(x, y), (x, y + 1.5 * scale)], 'fill="none" stroke="%s" stroke-width="%s"'
                % (shade(col, -0.45), px(0.035))))
    s.add('</g>')


def gem(s, x, y, r, col):
    s.add(poly([(x, y + r), (x + r * 0.8, y), (x, y - r), (x - r * 0.8, y)],
               st(s.grad([(0, shade(col, 0.6)), (1, shade(col, -0.2))]), INK, 0.04)))
    s.add(circle(x - r * 0.2, y + r * 0.3, r * 0.18, 'fill="#ffffff" fill-opacity="0.8"'))


def crown(s, x, y, w, h, col="#f5c542"):
    p = [(x - w / 2, y), (x - w / 2, y + h), (x - w / 4, y + h * 0.55), (x, y + h * 1.15),
         (x + w / 4, y + h * 0.55), (x + w / 2, y + h), (x + w / 2, y)]
    s.add(poly(p, st(soft(s, col))))
    for gx, gc in ((x - w / 4, "#e8434f"), (x, "#3fa7f5"), (x + w / 4, "#4fd07a")):
        s.add(circle(gx, y + h * 0.28, h * 0.12, st(gc, INK, 0.03)))


def halo(s, y, col="#ffe680"):
    s.add(ellipse(0.1, y, 0.95, 0.22, 'fill="none" stroke="%s" stroke-width="%s" '
                  'stroke-opacity="0.9"' % (col, px(0.14))))
    s.add(ellipse(0.1, y, 0.95, 0.22, 'fill="none" stroke="#ffffff" stroke-width="%s" '
                  'stroke-opacity="0.7"' % px(0.05)))


def sparkle(s, x, y, r, col="#fff6b0"):
    d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
        P(x, y + r), P(x, y), P(x + r, y), P(x, y), P(x, y - r), P(x, y), P(x - r, y), P(x, y),
        P(x, y + r))
    s.add(path(d, 'fill="%s" stroke="%s" stroke-width="%s"' % (col, shade(col, -0.4), px(0.02))))


def headgear(kind, c, level, s):
    """Draws headgear of a kind at an evolution level (0 plain .. 9 grandest)."""
    hair = c["hair"]
    accent = c.get("accent", "#d94f4f")
    gold = "#f5c542"
    royal = level >= 6
    if level >= 8:
        s.add(ellipse(0.1, 0.3, 1.75, 1.7, 'fill="%s"' % s.radial(
            [(0, "#fff4b0", 0.0), (0.7, "#fff4b0", 0.0), (0.85, "#ffe27a", 0.45),
             (1, "#ffe27a", 0.0)])))
    if kind == "straw":
        hair_cap(s, hair)
        brim = "#e9c46a" if not royal else "#f3d98a"
        s.add(ellipse(0.05, 0.75, 1.85, 0.42, st(soft(s, brim)), -6))
        d = "M%s Q%s %s Q%s %s Z" % (P(-0.9, 0.85), P(-0.7, 1.95), P(0.15, 2.0),
                                      P(0.95, 1.9), P(0.95, 0.95))
        s.add(path(d, st(soft(s, brim))))
        band = accent if level >= 1 else shade(brim, -0.3)
        s.add(path("M%s Q%s %s" % (P(-0.92, 1.1), P(0.0, 1.25), P(0.98, 1.15)),
                   'fill="none" stroke="%s" stroke-width="%s"' % (band, px(0.2))))
        for i in range(5):
            x = -1.5 + i * 0.7
            s.add(pline([(x, 0.6), (x + 0.25, 0.78)], 'fill="none" stroke="%s" stroke-width="%s"'
                        % (shade(brim, -0.25), px(0.03))))
        top = 2.0
    elif kind == "hood":
        hc = c["hood"]
        d = "M%s C%s %s %s C%s %s %s C%s %s %s L%s Z" % (
            P(-1.42, -0.6), P(-1.7, 1.3), P(-0.5, 1.85), P(0.3, 1.68),
            P(1.2, 1.5), P(1.55, 0.8), P(1.48, 0.1),
            P(1.1, 0.75), P(0.2, 0.7), P(-0.6, 0.2), P(-1.0, -0.9))
        hair_cap(s, hair)
        s.add(path(d, st(soft(s, hc))))
        s.add(poly([(-1.3, 0.3), (-2.0, -0.3), (-1.75, 0.45)], st(shade(hc, -0.1))))
        s.add(path("M%s Q%s %s" % (P(-0.6, 0.22), P(0.4, 0.8), P(1.45, 0.15)),
                   'fill="none" stroke="%s" stroke-width="%s"' % (
                       gold if level >= 3 else shade(hc, 0.35), px(0.12))))
        top = 1.7
    elif kind == "fur":
        fc = c["hood"]
        hair_cap(s, hair, False)
        s.add(ellipse(0.05, 1.05, 1.25, 0.75, st(soft(s, fc))))
        s.add(rect(-1.3, 0.45, 2.7, 0.5, 0.25, st(soft(s, shade(fc, 0.35)))))
        for i in range(7):
            x = -1.15 + i * 0.4
            s.add(pline([(x, 0.55), (x + 0.1, 0.85)], 'fill="none" stroke="%s" stroke-width="%s"'
                        % (shade(fc, 0.1), px(0.04))))
        if level >= 2:
            for sx in (-1, 1):
                s.add(path("M%s Q%s %s Q%s %s Z" % (
                    P(0.05 + sx * 0.75, 1.35), P(0.05 + sx * 1.55, 1.6), P(0.05 + sx * 1.5, 2.4),
                    P(0.05 + sx * 1.1, 1.75), P(0.05 + sx * 0.45, 1.6)),
                    st(soft(s, "#f0e6d0"))))
        top = 1.8
    elif kind == "moonhood":
        hc = c["hood"]
        hair_cap(s, hair)
        d = "M%s C%s %s %s Q%s %s Q%s %s C%s %s %s Z" % (
            P(-1.45, -0.5), P(-1.7, 1.5), P(-0.3, 1.95), P(0.6, 1.9),
            P(1.2, 2.3), P(1.5, 2.5), P(1.2, 1.6), P(1.45, 1.0),
            P(1.55, 0.5), P(1.0, 0.8), P(0.2, 0.9))
        s.add(path(d, st(soft(s, hc))))
        s.add(path("M%s A%s %s 0 1 0 %s A%s %s 0 1 1 %s Z" % (
            P(0.05, 1.65), px(0.32), px(0.32), P(0.05, 1.05), px(0.24), px(0.24), P(0.05, 1.65)),
            st("#f3f0ff" if level < 3 else gold, INK, 0.04)))
        top = 2.3
    elif kind == "cap":
        hair_cap(s, hair)
        cc = c["hood"]
        d = "M%s Q%s %s L%s Q%s %s Z" % (P(-1.1, 0.8), P(-0.6, 1.9), P(0.5, 1.75),
                                          P(1.9, 1.05), P(0.6, 0.95), P(-1.1, 0.8))
        s.add(path(d, st(soft(s, cc))))
        s.add(path("M%s Q%s %s" % (P(-1.1, 0.85), P(0.3, 1.05), P(1.8, 1.05)),
                   'fill="none" stroke="%s" stroke-width="%s"' % (
                       gold if level >= 3 else shade(cc, -0.3), px(0.12))))
        add_feather(s, -0.45, 1.2, accent, 35, 1.0 + 0.05 * level)
        top = 2.2
    elif kind == "sage":
        hair_cap(s, hair, False)
        s.add(circle(-0.95, 0.6, 0.45, st(soft(s, hair))))
        hc = c["hood"]
        s.add(ellipse(0.1, 0.8, 1.95, 0.38, st(soft(s, hc)), -4))
        d = "M%s Q%s %s Q%s %s L%s Q%s %s Z" % (
            P(-0.95, 0.9), P(-0.5, 1.8), P(0.2, 2.1), P(0.9, 2.6), P(1.1, 2.9),
            P(0.55, 2.2), P(0.9, 1.5), P(0.95, 0.95))
        s.add(path(d, st(soft(s, hc))))
        s.add(path("M%s Q%s %s" % (P(-0.9, 1.08), P(0.0, 1.22), P(0.94, 1.1)),
                   'fill="none" stroke="%s" stroke-width="%s"' % (
                       gold if level >= 3 else accent, px(0.16))))
        top = 2.4
    elif kind == "bandana":
        hair_cap(s, hair)
        bc = c["hood"]
        s.add(path("M%s Q%s %s Q%s %s Q%s %s Z" % (
            P(-1.3, 0.45), P(-0.2, 1.55), P(1.3, 0.75), P(0.0, 1.05), P(-1.2, 0.35),
            P(-1.3, 0.45), P(-1.3, 0.45)), st(soft(s, bc))))
        s.add(poly([(-1.25, 0.45), (-1.9, 0.05), (-1.7, 0.5), (-2.0, 0.75), (-1.3, 0.7)],
                   st(shade(bc, -0.1))))
        top = 1.5
    elif kind == "horned":
        metal = c.get("helm", "#9aa3b5")
        hair_cap(s, hair, False)
        s.add(path("M%s Q%s %s Q%s %s Z" % (P(-1.3, 0.35), P(-1.2, 1.6), P(0.1, 1.6),
                                             P(1.4, 1.55), P(1.35, 0.35)),
                   st(s.radial([(0, shade(metal, 0.5)), (0.7, metal), (1, shade(metal, -0.3))],
                               0.55, 0.3, 0.7))))
        s.add(rect(-1.38, 0.25, 2.8, 0.3, 0.1, st(shade(metal, -0.2))))
        horn = c.get("horn", "#f3ead2")
        for sx in (-1, 1):
            s.add(path("M%s Q%s %s Q%s %s Z" % (
                P(0.05 + sx * 1.0, 1.0), P(0.05 + sx * 1.9, 1.2), P(0.05 + sx * 1.75, 2.3),
                P(0.05 + sx * 1.35, 1.4), P(0.05 + sx * 0.6, 1.35)), st(soft(s, horn))))
        top = 2.3
    elif kind == "knight":
        plume = c.get("accent", "#d94f4f")
        for i in range(4):
            s.add(ellipse(-0.3 - i * 0.22, 1.45 + i * 0.08, 0.45, 0.2, st(shade(plume, i * 0.08)),
                          20))
        top = 1.7
    elif kind == "witch":
        hc = c["hood"]
        hair_cap(s, hair)
        s.add(ellipse(0.1, 0.85, 1.9, 0.35, st(soft(s, hc)), -5))
        d = "M%s Q%s %s L%s Q%s %s Z" % (P(-0.9, 0.95), P(-0.4, 2.0), P(-0.9, 3.0),
                                          P(0.2, 2.2), P(0.9, 1.6), P(0.95, 1.0))
        s.add(path(d, st(soft(s, hc))))
        s.add(rect(-0.92, 0.95, 1.9, 0.25, 0.08, st(accent, INK, 0.05)))
        top = 2.9
    elif kind == "jester":
        hc = c["hood"]
        hair_cap(s, hair, False)
        for i, (tx, ty, col) in enumerate(((-1.8, 1.3, hc), (0.1, 2.5, accent), (1.8, 1.4, hc))):
            s.add(path("M%s Q%s %s L%s Q%s %s Z" % (
                P(-1.0 + i * 0.9, 0.9), P(tx * 0.6, ty * 0.9), P(tx, ty),
                P(-0.3 + i * 0.9, 1.0), P(-0.6 + i * 0.9, 1.1), P(-1.0 + i * 0.9, 0.9)),
                st(soft(s, col))))
            s.add(circle(tx, ty, 0.18, st("#ffd84a", INK, 0.04)))
        s.add(rect(-1.35, 0.4, 2.8, 0.45, 0.2, st(soft(s, shade(hc, 0.25)))))
        top = 2.6
    elif kind == "antenna":
        hc = c["skin"]
        d = "M%s Q%s %s Q%s %s" % (P(-0.3, 1.1), P(-0.9, 2.2), P(-1.6, 1.9), P(-2.0, 1.6),
                                    P(-1.7, 1.3))
        s.add(path(d, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (INK, px(0.38))))
        s.add(path(d, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (hc, px(0.24))))
        top = 2.0
    elif kind == "crest":
        hc = c["hood"]
        for sx in (-1, 1):
            s.add(path("M%s Q%s %s Q%s %s Z" % (
                P(0.05 + sx * 0.4, 1.0), P(0.05 + sx * 1.3, 1.6), P(0.05 + sx * 1.2, 2.6),
                P(0.05 + sx * 0.75, 1.75), P(0.05 + sx * 0.05, 1.3)), st(soft(s, hc))))
        s.add(ellipse(0.1, 1.35, 0.6, 0.3, st(soft(s, shade(hc, -0.15)))))
        top = 2.5
    elif kind == "dome":
        hc = c["hood"]
        s.add(ellipse(0.2, 0.85, 1.05, 0.7, st(s.radial([(0, "#ffffff"), (0.6, hc),
                                                          (1, shade(hc, -0.3))], 0.4, 0.3, 0.7))))
        horn = "#2b2137"
        for sx in (-1, 1):
            s.add(path("M%s Q%s %s Q%s %s Z" % (
                P(0.2 + sx * 0.85, 0.9), P(0.2 + sx * 1.6, 1.2), P(0.2 + sx * 1.5, 2.0),
                P(0.2 + sx * 1.15, 1.3), P(0.2 + sx * 0.6, 1.25)), st(soft(s, "#4a3f5c"))))
        s.add(horn and "")
        top = 2.0
    elif kind == "pigtail":
        hair_cap(s, hair, False)
        s.add(path("M%s Q%s %s Q%s %s" % (P(-1.1, 0.5), P(-1.9, 0.2), P(-1.8, -0.6),
                                           P(-1.7, -1.3), P(-2.0, -1.8)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (INK, px(0.34))))
        s.add(path("M%s Q%s %s Q%s %s" % (P(-1.1, 0.5), P(-1.9, 0.2), P(-1.8, -0.6),
                                           P(-1.7, -1.3), P(-2.0, -1.8)),
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                   % (hair, px(0.2))))
        s.add(circle(-2.0, -1.85, 0.15, st(accent, INK, 0.04)))
        top = 1.5
    elif kind == "leather":
        hc = c["hood"]
        hair_cap(s, hair, False)
        s.add(path("M%s Q%s %s Q%s %s Z" % (P(-1.3, 0.5), P(-1.1, 1.5), P(0.15, 1.5),
                                             P(1.3, 1.4), P(1.3, 0.5)), st(soft(s, hc))))
        s.add(rect(-1.35, 0.35, 2.75, 0.28, 0.1, st(shade(hc, -0.2))))
        top = 1.6
    elif kind == "none":
        top = 1.4
    else:  # plain hair
        hair_cap(s, hair)
        top = 1.5

    # Evolution ornaments stack up with the level.
    if level >= 2 and kind not in ("cap", "knight"):
        add_feather(s, -0.75, top - 0.55, accent if not royal else "#8a5cf0", 40, 0.7)
    if level >= 4:
        gem(s, 0.25, min(top, 1.9) - 0.65, 0.17, "#3fa7f5" if not royal else "#e8434f")
    if level >= 5:
        add_feather(s, -0.95, top - 0.7, "#ffffff", 62, 0.55)
    if level >= 7:
        crown(s, 0.15, top - 0.05, 0.9, 0.45)
    if level >= 9:
        halo(s, top + 0.75)
        for (x, y, r) in ((-1.4, top + 0.2, 0.2), (1.35, top - 0.2, 0.16), (0.9, top + 0.9, 0.12)):
            sparkle(s, x, y, r)


def hair_file(kind, c, level):
    s = Svg(2.2, 3.0)
    headgear(kind, c, level, s)
    return s


HEROES = [
    dict(name="pip", skin="#f6cfa8", hair="#e0803a", tunic="#5aa64a", trim="#f2d16b",
         pants="#8a5a3b", boots="#6b4430", leather="#a86f3f", fletch="#f4f4f4",
         glove="#c98c55", hood="#e9c46a", accent="#d94f4f", gear="straw", bow=0),
    dict(name="sorrel", skin="#e9b48a", hair="#9c3b26", tunic="#d9573b", trim="#2f2a3b",
         pants="#4b3a52", boots="#3b2c2b", leather="#7a4b2e", fletch="#ffcf3f",
         glove="#5a3b2a", hood="#c9332c", accent="#ffcf3f", gear="bandana", bow=1,
         mouth="grin"),
    dict(name="brannoc", skin="#f1c29e", hair="#5b3a28", tunic="#4f7fb3", trim="#cfd6e0",
         pants="#5c5046", boots="#3f332d", leather="#8c6a4a", fletch="#b9c6d4",
         glove="#7a5c44", hood="#8c6b4f", accent="#3fa7f5", gear="fur", bow=3,
         beard="#6e4630", mouth="none", angry=True),
    dict(name="ilsa", skin="#f7dcd0", hair="#e6e3f7", tunic="#5b3f8c", trim="#c9c3f2",
         pants="#2f2742", boots="#241d33", leather="#4a3a63", fletch="#a6f0ff",
         glove="#3b2f52", hood="#3d2c66", accent="#a6f0ff", gear="moonhood", bow=2,
         eyes="#5b4bd6", mouth="smile"),
    dict(name="kestrel", skin="#d9a37c", hair="#f2c94c", tunic="#1f9e8f", trim="#f5c542",
         pants="#f1efe6", boots="#7a3e2a", leather="#8a4f2f", fletch="#e8434f",
         glove="#f1efe6", hood="#1d6f84", accent="#e8434f", gear="cap", bow=6, mouth="grin"),
    dict(name="tamsin", skin="#f3c9ad", hair="#cfcfd6", tunic="#7d8b45", trim="#e9d9a6",
         pants="#6b5a44", boots="#4b3b2b", leather="#8a6a44", fletch="#9fd36b",
         glove="#8a6a44", hood="#5a4a7a", accent="#9fd36b", gear="sage", bow=7,
         wrinkles=True, mouth="smile"),
]

ENEMIES = [
    dict(name="goblin", skin="#8fc25a", hair="#3b2a1f", tunic="#7b5a3a", trim="#c8a66a",
         pants="#4a3b2a", boots="#2f261d", leather="#5a4030", fletch="#d9d9d9", glove="#5a4030",
         hood="#6b4b2e", gear="leather", ears="pointy", angry=True, mouth="grin", bow=0),
    dict(name="bandit", skin="#d8a57c", hair="#2b2222", tunic="#3b3f4f", trim="#c9332c",
         pants="#2f2a2a", boots="#1f1a1a", leather="#5b4032", fletch="#c9332c", glove="#2f2a2a",
         hood="#262232", mask="#c9332c", gear="bandana", angry=True, bow=1),
    dict(name="skeleton", skin="#efe9d6", hair="#efe9d6", tunic="#55506a", trim="#9a93b5",
         pants="#3c3850", boots="#2b283a", leather="#4a4560", fletch="#7ff0ff", glove="#efe9d6",
         hood="#4a4560", face="skull", gear="hood", bow=2),
    dict(name="orc", skin="#5f8a3a", hair="#1f1a12", tunic="#6a4a3a", trim="#b8b0a0",
         pants="#3a2e25", boots="#2a2019", leather="#4a3528", fletch="#e8434f", glove="#3a2e25",
         helm="#8d94a3", gear="horned", tusks=True, angry=True, mouth="frown", bow=3),
    dict(name="troll", skin="#7fa3b8", hair="#4f7a3a", tunic="#5d6b4a", trim="#a7c48a",
         pants="#4a4a3a", boots="#33332a", leather="#5a5a45", fletch="#a7c48a", glove="#5a7a8c",
         gear="plain", ears="pointy", tusks=True, mouth="frown", bow=0),
    dict(name="knight", skin="#f0c6a0", hair="#3a2a22", tunic="#b8c0cf", trim="#d94f4f",
         pants="#6a7080", boots="#4a505e", leather="#7a5a44", fletch="#d94f4f", glove="#8d94a3",
         helm="#aeb6c6", face="helm", gear="knight", accent="#d94f4f", bow=1),
    dict(name="ninja", skin="#e5b58f", hair="#1d1b26", tunic="#2a2838", trim="#c9332c",
         pants="#23212f", boots="#1a1824", leather="#3a3648", fletch="#c9332c", glove="#23212f",
         hood="#c9332c", mask="#2a2838", gear="bandana", angry=True, bow=2),
    dict(name="viking", skin="#f3c6a3", hair="#d8762f", tunic="#3f6a8a", trim="#e9d9a6",
         pants="#5a4632", boots="#3a2e22", leather="#7a5a3a", fletch="#f4f4f4", glove="#7a5a3a",
         helm="#9aa3b5", gear="horned", beard="#d8762f", mouth="none", angry=True, bow=3),
    dict(name="mummy", skin="#e8dcc0", hair="#e8dcc0", tunic="#cfc1a0", trim="#6bb0a0",
         pants="#bfb190", boots="#8a7e62", leather="#9a8a6a", fletch="#6bb0a0", glove="#e8dcc0",
         face="bandage", gear="none", bow=4),
    dict(name="imp", skin="#d9483b", hair="#3b1f2a", tunic="#2f2a3b", trim="#ffb03a",
         pants="#2a2030", boots="#1f1824", leather="#4a2f3a", fletch="#ffb03a", glove="#a8352c",
         helm="#3b2f3f", horn="#3b2f3f", gear="horned", ears="pointy", angry=True, mouth="grin",
         bow=4),
    dict(name="pumpkin", skin="#f08a24", hair="#4f7a2a", tunic="#4a3a5a", trim="#9fd36b",
         pants="#3a2e48", boots="#2a2236", leather="#5a4030", fletch="#9fd36b", glove="#3a2e48",
         face="pumpkin", gear="none", bow=5),
    dict(name="bubblebrute", skin="#f3a0c4", hair="#f3a0c4", tunic="#2f2a48", trim="#f5c542",
         pants="#f4f0ff", boots="#f5c542", leather="#f5c542", fletch="#f3a0c4", glove="#f4f0ff",
         gear="antenna", mouth="grin", angry=True, bow=6),
    dict(name="mantis", skin="#8fd06b", hair="#2f4a2a", tunic="#3a6a3a", trim="#c8f08a",
         pants="#2f3f2a", boots="#1f2a1c", leather="#2f4a2a", fletch="#c8f08a", glove="#8fd06b",
         hood="#3a5a2a", gear="crest", spots=True, angry=True, eyes="#d94fd9", mouth="frown",
         bow=6),
    dict(name="frosttyrant", skin="#f1eef8", hair="#f1eef8", tunic="#7a5cc0", trim="#e8e4f8",
         pants="#f1eef8", boots="#7a5cc0", leather="#5b3f8c", fletch="#a6f0ff", glove="#f1eef8",
         hood="#b9a6f0", gear="dome", eyes="#d9334a", angry=True, mouth="frown", bow=5),
    dict(name="jesterdemon", skin="#e05a3a", hair="#3b1f2a", tunic="#f5c542", trim="#2b2137",
         pants="#e05a3a", boots="#2b2137", leather="#a8352c", fletch="#f5c542", glove="#2b2137",
         hood="#e05a3a", accent="#f5c542", gear="jester", angry=True, mouth="grin", bow=7),
    dict(name="cranemerc", skin="#f0c09a", hair="#2b2222", tunic="#f08ab0", trim="#ffffff",
         pants="#2f2a3b", boots="#1f1a26", leather="#5b3f32", fletch="#f08ab0", glove="#2f2a3b",
         accent="#f08ab0", gear="pigtail", mustache="#2b2222", angry=True, mouth="none", bow=7),
]


def write_figure(prefix, c):
    write("figure/%s_head.svg" % prefix, head_svg(c))
    write("figure/%s_torso.svg" % prefix, torso_svg(c))
    write("figure/%s_leg.svg" % prefix, leg_svg(c))
    write("figure/%s_arm.svg" % prefix, arm_svg(c, c["glove"]))
    write("figure/%s_uarm.svg" % prefix, uarm_svg(c))
    write("figure/%s_farm.svg" % prefix, farm_svg(c, c["glove"]))
    write("figure/%s_fingers.svg" % prefix, fingers_svg(c, c["glove"]))
    write("figure/%s_nockhand.svg" % prefix, nock_hand_svg(c, c["glove"]))


def characters():
    for i, c in enumerate(HEROES):
        write_figure("hero_%d" % i, c)
        for k in range(10):
            write("hair/hero_%d_hair_%d.svg" % (i, k), hair_file(c["gear"], c, k))
    for i, c in enumerate(ENEMIES):
        write_figure("enemy_%d" % i, c)
        write("hair/enemy_%d_gear.svg" % i, hair_file(c["gear"], c, 0))


# ---------------------------------------------------------------- bows and arrows

BOWS = [
    dict(wood="#d9a35b", grip="#5aa64a", tip="#f2d16b", kind="simple", string="#f5efe0"),
    dict(wood="#a8693a", grip="#6b4430", tip="#e0b25a", kind="long", string="#f5efe0"),
    dict(wood="#2f2a3b", grip="#8a5cf0", tip="#b9a6f0", kind="recurve", string="#d9d3f0"),
    dict(wood="#c9b58f", grip="#8a2f2f", tip="#f4f0e4", kind="thorn", string="#f5efe0"),
    dict(wood="#e0452f", grip="#3b1f1a", tip="#ffd84a", kind="fire", string="#ffe9a0"),
    dict(wood="#7fd3f5", grip="#2f5a8a", tip="#e8fbff", kind="frost", string="#e8fbff"),
    dict(wood="#2f3f7a", grip="#1f2a4a", tip="#ffe45c", kind="storm", string="#fff6b0"),
    dict(wood="#f5c542", grip="#b5651d", tip="#fff6c8", kind="sun", string="#fff6c8"),
]
BOW_TIP = (-0.35, 1.35)


def limb_polygon(kind):
    """Outline of both limbs: centreline from tip to tip with a width profile."""
    left, right = [], []
    n = 40
    for i in range(n + 1):
        t = -1 + 2 * i / n
        a = abs(t)
        y = 1.35 * t
        x = 0.12 - 0.47 * a ** 1.8
        if kind in ("recurve", "fire", "sun"):
            x += 0.22 * max(0, a - 0.78) / 0.22 * (a ** 2)
        w = 0.16 * (1 - a) + 0.05 * a
        if kind == "long":
            w *= 0.85
        if kind in ("frost", "thorn"):
            w *= 1.15
        left.append((x - w / 2, y))
        right.append((x + w / 2, y))
    return left + right[::-1], right


def draw_bow(s, b):
    outline, back = limb_polygon(b["kind"])
    wood = b["wood"]
    s.add(poly(outline, st(s.grad([(0, shade(wood, 0.35)), (0.5, wood), (1, shade(wood, -0.35))],
                                  0, 0, 1, 0), INK, 0.07)))
    kind = b["kind"]
    if kind == "thorn":
        for i in range(3, 38, 5):
            x, y = back[i]
            if abs(y) < 0.3:
                continue
            s.add(poly([(x, y + 0.07), (x + 0.16, y + 0.02), (x, y - 0.06)],
                       st(b["tip"], INK, 0.03)))
    if kind == "fire":
        for i in range(4, 38, 6):
            x, y = back[i]
            if abs(y) < 0.3:
                continue
            s.add(path("M%s Q%s %s Q%s %s Z" % (P(x, y - 0.08), P(x + 0.28, y + 0.05),
                                                 P(x + 0.12, y + 0.26), P(x + 0.1, y + 0.05),
                                                 P(x, y + 0.08)),
                       st("#ffb03a", INK, 0.03)))
    if kind == "frost":
        for i in range(5, 38, 7):
            x, y = back[i]
            if abs(y) < 0.3:
                continue
            s.add(poly([(x, y + 0.09), (x + 0.24, y + 0.02), (x, y - 0.09)],
                       st("#e8fbff", INK, 0.03)))
    if kind == "storm":
        for sy in (1, -1):
            s.add(pline([(0.04, 0.35 * sy), (-0.04, 0.6 * sy), (0.03, 0.66 * sy),
                         (-0.08, 0.95 * sy)],
                        'fill="none" stroke="#ffe45c" stroke-width="%s" stroke-linejoin="round"'
                        % px(0.05)))
    if kind == "recurve":
        for sy in (1, -1):
            add_feather(s, -0.2, 1.05 * sy - (0.35 if sy > 0 else -0.05), "#8a5cf0", 150 if sy > 0 else 30, 0.3)
    # Tips and grip.
    for sy in (1, -1):
        s.add(circle(BOW_TIP[0], BOW_TIP[1] * sy, 0.07, st(b["tip"], INK, 0.04)))
    s.add(rect(0.0, -0.26, 0.2, 0.52, 0.06, st(soft(s, b["grip"]), INK, 0.06)))
    if kind == "sun":
        s.add(circle(0.1, 0, 0.22, st(s.radial([(0, "#fffbe0"), (0.6, "#ffd84a"), (1, "#f08a24")]),
                                       INK, 0.05)))
        for i in range(8):
            a = i * math.pi / 4
            s.add(pline([(0.1 + 0.27 * math.cos(a), 0.27 * math.sin(a)),
                         (0.1 + 0.38 * math.cos(a), 0.38 * math.sin(a))],
                        'fill="none" stroke="#ffd84a" stroke-width="%s" stroke-linecap="round"'
                        % px(0.05)))
    if kind in ("fire", "frost", "storm"):
        col = {"fire": "#ffb03a", "frost": "#bff4ff", "storm": "#ffe45c"}[kind]
        s.add(circle(0.1, 0, 0.11, st(col, INK, 0.04)))


def bow_svg(b):
    s = Svg(0.62, 1.5)
    draw_bow(s, b)
    return s


RARITY = ["#8fa0b5", "#6cbf5a", "#4a90d9", "#4a90d9", "#a35cd9", "#a35cd9", "#e0902f", "#e0c22f"]


def bow_icon_svg(i, b):
    s = Svg(0, 0, -0.64, -0.64, 1.28, 1.28)
    bg = RARITY[i]
    s.add(rect(-0.6, -0.6, 1.2, 1.2, 0.22, st(s.radial([(0, shade(bg, 0.45)), (1, shade(bg, -0.2))],
                                                       0.5, 0.35, 0.75), INK, 0.05)))
    s.add(rect(-0.52, 0.12, 1.04, 0.4, 0.16, 'fill="#ffffff" fill-opacity="0.18"'))
    s.add('<g transform="translate(%s %s) rotate(-45) scale(0.38)">' % (px(0.05), px(-0.05)))
    s.add(pline([BOW_TIP, (BOW_TIP[0], -BOW_TIP[1])],
                'fill="none" stroke="%s" stroke-width="%s"' % (b["string"], px(0.06))))
    draw_bow(s, b)
    s.add('</g>')
    return s


ARROW_LEN = 2.4


def arrow_svg(i, b):
    s = Svg(ARROW_LEN + 0.15, 0.3)
    shaft = {"simple": "#c99a5b", "long": "#a8693a", "recurve": "#3b3450", "thorn": "#c9b58f",
             "fire": "#5a2a1f", "frost": "#bfe9f8", "storm": "#2f3f7a", "sun": "#f5c542"}[b["kind"]]
    fl = [b["grip"], b["tip"]]
    # Fletching at the nock end (x = 0).
    for sy in (1, -1):
        s.add(poly([(0.05, 0.0), (0.2, 0.2 * sy), (0.65, 0.2 * sy), (0.55, 0.0)],
                   st(soft(s, fl[0]), INK, 0.04)))
    s.add(rect(0.0, -0.045, ARROW_LEN - 0.3, 0.09, 0.04, st(shaft, INK, 0.04)))
    s.add(rect(0.0, -0.05, 0.1, 0.1, 0.03, st(fl[1], INK, 0.03)))
    head = {"fire": "#ffb03a", "frost": "#e8fbff", "storm": "#ffe45c", "sun": "#fff1a0"}.get(
        b["kind"], "#b9c2cf")
    x0 = ARROW_LEN - 0.38
    s.add(poly([(x0, 0.13), (ARROW_LEN, 0.0), (x0, -0.13), (x0 + 0.08, 0.0)],
               st(s.grad([(0, shade(head, 0.5)), (1, shade(head, -0.3))]), INK, 0.04)))
    if b["kind"] == "fire":
        s.add(ellipse(ARROW_LEN - 0.2, 0, 0.18, 0.08, 'fill="#fff1a0" fill-opacity="0.6"'))
    return s


def bows():
    for i, b in enumerate(BOWS):
        write("bows/bow_%d.svg" % i, bow_svg(b))
        write("bows/bow_%d_icon.svg" % i, bow_icon_svg(i, b))
        write("arrows/arrow_%d.svg" % i, arrow_svg(i, b))


# ---------------------------------------------------------------- platforms

STEP_W = 0.5
STEP_H = 0.4
BASE_HALF = 3.8
BASE_T = 0.34
M = 0.04  # outline margin


def stone_blocks(s, x0, x1, y0, y1, rows, rng, base):
    h = (y1 - y0) / rows
    for r in range(rows):
        y = y0 + r * h
        x = x0 - rng.uniform(0, 0.25)
        while x < x1:
            w = rng.uniform(0.28, 0.5)
            k = rng.uniform(-0.08, 0.06)
            xa, xb = max(x, x0), min(x + w, x1)
            if xb - xa > 0.05:
                s.add(rect(xa + 0.015, y + 0.015, xb - xa - 0.03, h - 0.03, 0.04,
                           'fill="%s"' % shade(base, k)))
            x += w


def base_svg():
    s = Svg(0, 0, -BASE_HALF - M, -M, 2 * (BASE_HALF + M), BASE_T + 2 * M)
    rng = random.Random(11)
    stone = "#d8d2c8"
    s.add(rect(-BASE_HALF, -BASE_T, 2 * BASE_HALF, BASE_T, 0.06, st("#a69d92", INK, 0.05)))
    stone_blocks(s, -BASE_HALF + 0.03, BASE_HALF - 0.03, -BASE_T + 0.03, -0.1, 2, rng, stone)
    s.add(rect(-BASE_HALF, -0.1, 2 * BASE_HALF, 0.1, 0.03, st("#f4f0ea", INK, 0.04)))
    for i in range(14):
        x = rng.uniform(-BASE_HALF + 0.2, BASE_HALF - 0.3)
        h = rng.uniform(0.1, 0.26)
        s.add(path("M%s Q%s %s Q%s %s Z" % (P(x, -BASE_T + 0.02), P(x + 0.06, -BASE_T - h),
                                             P(x + 0.12, -BASE_T - h * 0.4),
                                             P(x + 0.16, -BASE_T - h), P(x + 0.22, -BASE_T + 0.02)),
                   'fill="#bfc9a8" stroke="%s" stroke-width="%s"' % (INK, px(0.02))))
    return s


def step_svg(k):
    h = STEP_H * k
    s = Svg(0, 0, -STEP_W - M, -M, STEP_W + 2 * M, h + 2 * M)
    rng = random.Random(100 + k)
    s.add(rect(-STEP_W, -h, STEP_W, h, 0.04, st("#a69d92", INK, 0.05)))
    stone_blocks(s, -STEP_W + 0.03, -0.03, -h + 0.03, -0.1, max(1, int(round(h / 0.2))), rng,
                 "#d8d2c8")
    s.add(rect(-STEP_W, -0.1, STEP_W, 0.1, 0.03, st("#f4f0ea", INK, 0.04)))
    s.add(rect(-0.09, -h, 0.07, h - 0.1, 0.02, 'fill="#ffffff" fill-opacity="0.25"'))
    return s


def platforms():
    write("platform/base.svg", base_svg())
    for k in range(1, 6):
        write("platform/step_%d.svg" % k, step_svg(k))


# ---------------------------------------------------------------- sky

def mountains_svg(seed, col, snow, height, peaks, width=14.0):
    s = Svg(0, 0, -width / 2, -height, width, height)
    rng = random.Random(seed)
    top = [(-width / 2, 0)]
    xs = sorted(rng.uniform(-width / 2, width / 2) for _ in range(peaks))
    ptsl = [(-width / 2, height * 0.35)]
    for x in xs:
        ptsl.append((x - rng.uniform(0.4, 0.8), height * rng.uniform(0.25, 0.45)))
        ptsl.append((x, height * rng.uniform(0.7, 0.98)))
    ptsl.append((width / 2, height * 0.35))
    outline = top + ptsl + [(width / 2, 0)]
    s.add(poly(outline, 'fill="%s"' % s.grad([(0, shade(col, 0.15)), (1, shade(col, -0.1))])))
    if snow:
        for i in range(2, len(ptsl) - 1, 2):
            x, y = ptsl[i]
            s.add(poly([(x, y), (x - 0.35, y - 0.5), (x - 0.1, y - 0.4), (x + 0.05, y - 0.55),
                        (x + 0.3, y - 0.45)], 'fill="%s" fill-opacity="0.85"' % snow))
    return s


def towers_svg():
    w, h = 12.0, 4.0
    s = Svg(0, 0, -w / 2, -h, w, h)
    col = "#8fa7c9"
    rng = random.Random(5)
    s.add(poly([(-w / 2, 0), (-w / 2, 0.9), (w / 2, 0.7), (w / 2, 0)], 'fill="%s"' % col))
    for x in (-4.4, -1.3, 2.2, 4.8):
        tw = rng.uniform(0.45, 0.7)
        th = rng.uniform(2.0, 3.4)
        s.add(rect(x - tw / 2, 0, tw, th, 0.02, 'fill="%s"' % col))
        s.add(poly([(x - tw / 2 - 0.12, th), (x, th + 0.7), (x + tw / 2 + 0.12, th)],
                   'fill="%s"' % shade(col, -0.12)))
        s.add(rect(x - 0.06, th * 0.6, 0.12, 0.22, 0.05, 'fill="#fff3c4" fill-opacity="0.8"'))
        s.add(pline([(x, th + 0.7), (x, th + 1.0)], 'stroke="%s" stroke-width="%s"'
                    % (shade(col, -0.2), px(0.03))))
        s.add(poly([(x, th + 1.0), (x + 0.3, th + 0.92), (x, th + 0.84)], 'fill="#e8707a"'))
    return s


def hills_svg():
    w, h = 12.0, 2.6
    s = Svg(0, 0, -w / 2, -h, w, h)
    d = "M%s " % P(-w / 2, 0)
    d += "L%s C%s %s %s C%s %s %s C%s %s %s L%s Z" % (
        P(-w / 2, 1.3), P(-4, 2.2), P(-2.5, 1.9), P(-1.2, 1.3),
        P(0.2, 0.8), P(1.5, 2.3), P(3.2, 1.8), P(4.5, 1.4), P(5.2, 1.6), P(w / 2, 1.5),
        P(w / 2, 0))
    s.add(path(d, 'fill="%s"' % s.grad([(0, "#8fd36b"), (1, "#5aa64a")])))
    rng = random.Random(9)
    for i in range(16):
        x = rng.uniform(-5.6, 5.6)
        y = rng.uniform(0.5, 1.2)
        r = rng.uniform(0.22, 0.4)
        s.add(rect(x - 0.04, y - 0.25, 0.08, 0.3, 0.02, 'fill="#6b4b2e"'))
        s.add(circle(x, y + r * 0.6, r, 'fill="%s"' % shade("#3f8f4a", rng.uniform(-0.1, 0.15))))
    return s


def cloud_svg(seed):
    rng = random.Random(seed)
    w, h = 2.6, 1.1
    s = Svg(0, 0, -w / 2, -h, w, h)
    g = s.grad([(0, "#ffffff"), (1, "#dbe9f7")])
    blobs = [(-0.7, 0.35, 0.32), (-0.25, 0.55, 0.42), (0.3, 0.5, 0.38), (0.75, 0.33, 0.28)]
    for x, y, r in blobs:
        r *= rng.uniform(0.9, 1.1)
        s.add(circle(x, y, r, 'fill="%s"' % g))
    s.add(rect(-1.0, 0.05, 2.0, 0.35, 0.17, 'fill="%s"' % g))
    return s


def sun_svg():
    s = Svg(1.6, 1.6)
    # A tight glow: every pixel of it is blended on each frame.
    s.add(circle(0, 0, 1.1, 'fill="%s"' % s.radial([(0, "#fff6c8", 0.9), (0.55, "#ffe9a0", 0.5),
                                                      (1, "#ffe9a0", 0.0)])))
    s.add(circle(0, 0, 0.6, 'fill="%s"' % s.radial([(0, "#ffffff"), (0.7, "#fff2a8"),
                                                     (1, "#ffd84a")])))
    return s


def sky():
    write("sky/mountains_far.svg", mountains_svg(3, "#b9cdea", "#ffffff", 3.2, 7))
    write("sky/mountains_mid.svg", mountains_svg(8, "#94b3dc", None, 2.4, 6))
    write("sky/towers.svg", towers_svg())
    write("sky/hills.svg", hills_svg())
    for i in range(3):
        write("sky/cloud_%d.svg" % i, cloud_svg(20 + i))
    write("sky/sun.svg", sun_svg())


# ---------------------------------------------------------------- effects

SEG = {  # seven-segment digits: a b c d e f g
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
    "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcfgd"}


def digit_svg(ch):
    s = Svg(0.36, 0.5)
    w, h = 0.22, 0.36
    segs = {"a": ((-w, h), (w, h)), "b": ((w, h), (w, 0)), "c": ((w, 0), (w, -h)),
            "d": ((-w, -h), (w, -h)), "e": ((-w, 0), (-w, -h)), "f": ((-w, h), (-w, 0)),
            "g": ((-w, 0), (w, 0))}
    if ch == "3":
        segs["g"] = ((-w * 0.25, 0), (w, 0))  # a short middle bar reads as 3, not E
    for pass_col, width in ((INK, 0.2), ("#ffffff", 0.11)):
        for k in SEG[ch]:
            a, b = segs[k]
            s.add(pline([a, b], 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
                        % (pass_col, px(width))))
    return s


def star_burst(s, n, r0, r1, col, rot=0):
    p = []
    for i in range(2 * n):
        a = math.pi * i / n + rot
        r = r1 if i % 2 == 0 else r0
        p.append((r * math.cos(a), r * math.sin(a)))
    return p


def effects():
    s = Svg(0.3, 0.3)
    s.add(circle(0, 0, 0.22, st("#ffffff", INK, 0.07)))
    write("fx/dot.svg", s)
    s = Svg(0.3, 0.3)
    s.add(circle(0, 0, 0.2, 'fill="none" stroke="%s" stroke-width="%s"' % (INK, px(0.12))))
    s.add(circle(0, 0, 0.2, 'fill="none" stroke="#ffe45c" stroke-width="%s"' % px(0.06)))
    write("fx/dot_end.svg", s)

    s = Svg(1.05, 1.05)
    s.add(circle(0, 0, 1.0, 'fill="%s" stroke="#bff4ff" stroke-width="%s" stroke-opacity="0.9"' % (
        s.radial([(0, "#7fd3f5", 0.05), (0.7, "#7fd3f5", 0.18), (1, "#bff4ff", 0.55)]), px(0.05))))
    s.add(ellipse(-0.35, 0.45, 0.35, 0.18, 'fill="#ffffff" fill-opacity="0.55"', 35))
    write("fx/shield.svg", s)

    s = Svg(0.5, 0.5)
    s.add(poly(star_burst(s, 6, 0.12, 0.46, "#fff"), 'fill="%s"' % s.radial(
        [(0, "#ffffff"), (0.5, "#fff1a0"), (1, "#ffb03a")])))
    write("fx/spark.svg", s)

    s = Svg(1.1, 1.1)
    s.add(poly(star_burst(s, 10, 0.55, 1.05, "#fff", 0.1), st(s.radial(
        [(0, "#fff6c8"), (0.55, "#ffb03a"), (1, "#e0452f")]), INK, 0.06)))
    s.add(circle(0, 0, 0.42, st("#ffffff", INK, 0.06)))
    s.add(circle(0, 0, 0.26, 'fill="none" stroke="#e0452f" stroke-width="%s"' % px(0.08)))
    for a in range(4):
        ang = a * math.pi / 2
        s.add(pline([(0.12 * math.cos(ang), 0.12 * math.sin(ang)),
                     (0.5 * math.cos(ang), 0.5 * math.sin(ang))],
                    'fill="none" stroke="#e0452f" stroke-width="%s" stroke-linecap="round"'
                    % px(0.07)))
    write("fx/headshot.svg", s)

    s = Svg(1.0, 1.0)
    s.add(circle(0, 0, 0.98, 'fill="%s"' % s.radial([(0, "#b8ffb0", 0.7), (0.6, "#6fe07a", 0.35),
                                                      (1, "#6fe07a", 0.0)])))
    write("fx/heal_glow.svg", s)
    s = Svg(0.25, 0.25)
    s.add(poly([(-0.07, 0.2), (0.07, 0.2), (0.07, 0.07), (0.2, 0.07), (0.2, -0.07), (0.07, -0.07),
                (0.07, -0.2), (-0.07, -0.2), (-0.07, -0.07), (-0.2, -0.07), (-0.2, 0.07),
                (-0.07, 0.07)], st("#7df08a", "#1f6a3a", 0.04)))
    write("fx/plus.svg", s)

    s = Svg(1.0, 1.0)
    s.add(circle(0, 0, 0.98, 'fill="%s"' % s.radial([(0, "#ffd84a", 0.0), (0.55, "#ffb03a", 0.15),
                                                      (0.8, "#ff8a24", 0.55), (1, "#ff8a24", 0.0)])))
    write("fx/aura.svg", s)

    s = Svg(1.0, 1.0)
    s.add(circle(0, 0, 0.98, 'fill="%s"' % s.radial([(0, "#ffffff", 0.95), (0.35, "#fff6c8", 0.6),
                                                      (1, "#fff6c8", 0.0)])))
    write("fx/flash.svg", s)

    s = Svg(0.25, 0.35)
    s.add(path("M%s Q%s %s Q%s %s Q%s %s Z" % (P(0, 0.32), P(0.22, 0.0), P(0.12, -0.18),
                                               P(0, -0.3), P(-0.12, -0.18), P(-0.22, 0.0),
                                               P(0, 0.32)),
               'fill="%s"' % s.radial([(0, "#fff6c8"), (0.5, "#ffb03a"), (1, "#e0452f")],
                                      0.5, 0.65, 0.6)))
    write("fx/flame.svg", s)

    s = Svg(0.3, 0.3)
    s.add(circle(0, 0, 0.26, st(s.radial([(0, "#fff6c8"), (0.6, "#f5c542"), (1, "#c98a1f")],
                                         0.4, 0.35, 0.7), "#7a4f12", 0.05)))
    s.add(circle(0, 0, 0.17, 'fill="none" stroke="#c98a1f" stroke-width="%s"' % px(0.04)))
    s.add(rect(-0.04, -0.1, 0.08, 0.2, 0.03, 'fill="#c98a1f"'))
    write("fx/coin.svg", s)

    s = Svg(0.55, 0.55)
    s.add(circle(0, 0, 0.46, 'fill="%s" stroke="%s" stroke-width="%s"' % (
        s.radial([(0, "#3b3450", 0.85), (1, "#2b2137", 0.85)]), INK, px(0.06))))
    s.add(circle(0, 0, 0.38, 'fill="none" stroke="#ffe45c" stroke-width="%s"' % px(0.08)))
    write("fx/countdown_ring.svg", s)
    s = Svg(0.55, 0.55)
    s.add(circle(0, 0, 0.38, 'fill="none" stroke="#e0452f" stroke-width="%s"' % px(0.09)))
    write("fx/countdown_tick.svg", s)
    for ch in "0123456789":
        write("fx/digit_%s.svg" % ch, digit_svg(ch))

    s = Svg(0.14, 0.1)
    s.add(rect(-0.12, -0.07, 0.24, 0.14, 0.03, 'fill="#ffffff"'))
    write("fx/confetti.svg", s)


def main():
    characters()
    bows()
    platforms()
    sky()
    effects()


if __name__ == "__main__":
    main()
