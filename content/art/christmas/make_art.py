#!/usr/bin/env python3
"""Writes the repeating Christmas pieces (wallpaper, garland, snowy map); the SVG files it
writes are committed, the game never runs this."""

def save(name, view, body):
    with open(name + ".svg", "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s">%s</svg>\n' % (view, "".join(body)))

# Wallpaper, 4 x 10 units, pivot at the bottom: warm cream with soft red stripes and stars.
b = ['<rect x="-200" y="-1000" width="400" height="1000" fill="#FFF4E0"/>']
for x in (-150, -50, 50, 150):
    b.append('<rect x="%d" y="-1000" width="34" height="1000" fill="#FBE3D0"/>' % (x - 17))
for row, y in enumerate(range(-960, -140, 110)):
    for x in (-100, 0, 100, 200) if row % 2 else (-150, -50, 50, 150):
        if x > 190: continue
        pts = []
        import math
        for k in range(10):
            r = 16 if k % 2 == 0 else 7
            a = math.pi / 2 + k * math.pi / 5
            pts.append("%.1f,%.1f" % (x + r * math.cos(a), y - r * math.sin(a)))
        b.append('<polygon points="%s" fill="%s"/>' % (" ".join(pts), "#FFD93D" if (row + x // 50) % 2 else "#F7B9B0"))
b.append('<rect x="-200" y="-150" width="400" height="150" fill="#B9774A"/>')
b.append('<rect x="-200" y="-150" width="400" height="22" fill="#E8B07A"/>')
save("xmas_wall", "-200 -1000 400 1000", b)

# Garland with lights, 4 x 0.7 units, repeats edge to edge.
b = ['<path d="M-200,-30 Q-100,40 0,-30 Q100,40 200,-30 L200,-6 Q100,64 0,-6 Q-100,64 -200,-6 Z" fill="#43B86A"/>',
     '<path d="M-200,-6 Q-100,64 0,-6 Q100,64 200,-6 L200,4 Q100,74 0,4 Q-100,74 -200,4 Z" fill="#37965A"/>']
colours = ["#FF6F61", "#FFD93D", "#4D96FF", "#FF8AC5", "#FFB347", "#2EC4B6"]
for i, x in enumerate(range(-175, 200, 50)):
    t = (x + 200) % 200 / 200.0
    y = -18 + 70 * t * (1 - t) * 2 + 12
    b.append('<ellipse cx="%d" cy="%.1f" rx="9" ry="12" fill="%s"/>' % (x, y, colours[i % len(colours)]))
    b.append('<ellipse cx="%d" cy="%.1f" rx="3" ry="4" fill="#FFFFFF" fill-opacity="0.6"/>' % (x - 3, y - 4))
save("xmas_garland", "-200 -35 400 70", b)

# The snowy map, 1280 x 720.
b = ['<rect x="0" y="0" width="1280" height="720" fill="#BFE0FA"/>']
import random
rnd = random.Random(7)
for _ in range(70):
    b.append('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" fill-opacity="0.9"/>' % (rnd.randrange(0, 1280), rnd.randrange(0, 470), rnd.choice((5, 6, 8))))
b += ['<ellipse cx="260" cy="760" rx="560" ry="260" fill="#EEF3F7"/>',
      '<ellipse cx="1060" cy="780" rx="560" ry="250" fill="#FFFFFF"/>',
      '<ellipse cx="640" cy="820" rx="520" ry="200" fill="#E3EBF2"/>']
for x, y, s in ((120, 520, 1.0), (1150, 500, 1.2), (980, 560, 0.8), (330, 590, 0.7)):
    b.append('<path d="M%d,%d l%d,%d l%d,0 z" fill="#43B86A"/>' % (x, y - 130 * s, 60 * s, 130 * s, -120 * s))
    b.append('<path d="M%d,%d l%d,%d l%d,0 z" fill="#EEF3F7"/>' % (x, y - 130 * s, 22 * s, 48 * s, -44 * s))
    b.append('<rect x="%d" y="%d" width="%d" height="%d" rx="4" fill="#7A4B32"/>' % (x - 10 * s, y, 20 * s, 24 * s))
save("xmas_map_background", "0 0 1280 720", b)
