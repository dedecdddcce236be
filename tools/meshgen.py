#!/usr/bin/env python3
"""Writes vhost scripts that load a generated mesh and render it with dobjbuf.

    meshgen.py SHAPE [options] FRAME... > scene.vhs

SHAPE is cube, sphere, torus or tri (the one-face object). Each FRAME is
MODE:LABELS:FILE, for example 3:0:out/torus3.png: the script clears the
picture windows (the target to black), calls dobjbuf with that mode and
labels argument and saves the target window as FILE (PNG for .png names;
an empty FILE saves nothing). The mesh is loaded with the
inline loaders, one face a batch so that every face gets its own colour
(colours of an earlier object stay in entries a batch does not write).

Faces are wound counter-clockwise seen from outside, so with flip 0 their
normals point outward and the faces turned to the viewer count as front-
facing. The view turns the model by --yaw about its y axis and --pitch about
its x axis, then half a turn about x, so that the model's y axis points up on
the screen (screen y grows downwards).
"""
import argparse
import math
import sys

BATCH = 850  # data of a /dll line: the host's buffer holds 899 characters


def cube():
    pts = [(x, y, z) for z in (-1, 1) for y in (-1, 1) for x in (-1, 1)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    cols = [0x3030E0, 0x30C030, 0xE06020, 0x20C0E0, 0xC040C0, 0x40E0E0]  # RGB integers, red low
    faces = []
    for q, c in zip(quads, cols):
        faces += [((q[0], q[1], q[2]), c), ((q[0], q[2], q[3]), c)]
    return pts, faces


def sphere(slices=24, stacks=12):
    pts = [(0.0, 1.0, 0.0)]
    for i in range(1, stacks):
        t = math.pi * i / stacks
        for j in range(slices):
            p = 2 * math.pi * j / slices
            pts.append((math.sin(t) * math.cos(p), math.cos(t), math.sin(t) * math.sin(p)))
    pts.append((0.0, -1.0, 0.0))
    ring = lambda i, j: 1 + (i - 1) * slices + j % slices
    faces = []
    for i in range(stacks):
        c = band(i, stacks)
        for j in range(slices):
            if i == 0:
                faces.append(((0, ring(1, j), ring(1, j + 1)), c))
            elif i == stacks - 1:
                faces.append(((len(pts) - 1, ring(i, j + 1), ring(i, j)), c))
            else:
                a, b, d, e = ring(i, j), ring(i, j + 1), ring(i + 1, j), ring(i + 1, j + 1)
                faces += [((a, d, e), c), ((a, e, b), c)]
    return pts, faces


def torus(rings=24, sides=12, big=1.0, small=0.4):
    pts = []
    for i in range(rings):
        u = 2 * math.pi * i / rings
        for j in range(sides):
            v = 2 * math.pi * j / sides
            r = big + small * math.cos(v)
            pts.append((r * math.cos(u), small * math.sin(v), r * math.sin(u)))
    at = lambda i, j: (i % rings) * sides + j % sides
    faces = []
    for i in range(rings):
        c = band(i, rings)
        for j in range(sides):
            a, b, d, e = at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)
            faces += [((a, b, e), c), ((a, e, d), c)]
    return pts, faces


def tri():
    return [(-1, -1, 0), (1, -1, 0), (0, 1, 0)], [((0, 1, 2), 0)]


def band(i, n):
    """A bright colour that runs round the hue circle as i goes from 0 to n."""
    h = 6.0 * i / n
    k = lambda m: int(round(100 + 150 * max(0.0, min(1.0, abs((h + m) % 6 - 3) - 1))))
    return k(0) + 256 * k(4) + 65536 * k(2)


def origin(m):
    return (0.0, 0.0, 0.0)


def tubecentre(m, big=1.0):
    """The point of the torus's centre circle nearest to m."""
    r = math.hypot(m[0], m[2])
    return (m[0] / r * big, 0.0, m[2] / r * big)


def outward(pts, faces, core):
    """Winds every face counter-clockwise seen from outside: its normal
    points away from core(its centre)."""
    out = []
    for (a, b, c), col in faces:
        p, q, r = pts[a], pts[b], pts[c]
        u = [q[k] - p[k] for k in range(3)]
        w = [r[k] - p[k] for k in range(3)]
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        m = [(p[k] + q[k] + r[k]) / 3 for k in range(3)]
        o = core(m)
        m = [m[k] - o[k] for k in range(3)]
        out.append(((a, c, b), col) if sum(n[k] * m[k] for k in range(3)) < 0 else ((a, b, c), col))
    return out


def num(v):
    s = "%.6f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def loadlines(pts, faces):
    lines, batch, start = [], [], 1
    for i, p in enumerate(pts):
        rec = " ".join(num(c) for c in p)
        head = "%d:0:0:" % start
        if batch and len(head) + len(":".join(batch + [rec])) > BATCH:
            lines.append("/dll vertigon.dll loadpnt " + head + ":".join(batch))
            start, batch = i + 1, []
        batch.append(rec)
    lines.append("/dll vertigon.dll loadpnt %d:0:0:" % start + ":".join(batch))
    for i, ((a, b, c), col) in enumerate(faces):
        lines.append("/dll vertigon.dll loadfce %d:0:%d:%d %d %d" % (i + 1, col, a + 1, b + 1, c + 1))
    return lines


def view(yaw, pitch):
    """Columns of M = Rx(180 + pitch) Ry(yaw): the images of the model's axes."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(180 + pitch)), math.sin(math.radians(180 + pitch))
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cp, -sp], [0, sp, cp]]
    m = [[sum(rx[i][k] * ry[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return [[m[0][j], m[1][j], m[2][j]] for j in range(3)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("shape", choices=["cube", "sphere", "torus", "tri"])
    ap.add_argument("frames", nargs="+", metavar="MODE:LABELS:FILE")
    ap.add_argument("--size", default="400x300", help="picture size WxH (default 400x300)")
    ap.add_argument("--detail", type=int, default=12, help="sphere stacks, torus sides (default 12)")
    ap.add_argument("--yaw", type=float, default=30.0, help="turn about the model's y axis, degrees")
    ap.add_argument("--pitch", type=float, default=25.0, help="turn about its x axis, degrees")
    ap.add_argument("--distance", type=float, default=4.5, help="distance of the model's centre")
    ap.add_argument("--focal", type=int, default=0, help="focal factor (default: fits the picture)")
    ap.add_argument("--light", default="-0.4 -0.6 -1", help="light direction in view space")
    ap.add_argument("--colour", type=int, default=8421504, help="colour of faces without one")
    ap.add_argument("--boost", type=int, default=40)
    ap.add_argument("--ambient", type=int, default=20)
    a = ap.parse_args()
    w, h = (int(x) for x in a.size.split("x"))
    d = a.detail
    pts, faces = {"cube": cube, "sphere": lambda: sphere(2 * d, d), "torus": lambda: torus(2 * d, d),
                  "tri": tri}[a.shape]()
    faces = outward(pts, faces, tubecentre if a.shape == "torus" else origin)
    # The nearest a point can come is the distance less the largest radius:
    # there it may reach 80% of the way from the centre to the nearest edge.
    rad = max(math.sqrt(sum(c * c for c in p)) for p in pts)
    focal = a.focal or int(0.8 * min(w, h) / 2 * (a.distance - rad) / rad)
    ax = view(a.yaw, a.pitch)
    out = ["; %s: %d points, %d faces (written by tools/meshgen.py)" % (a.shape, len(pts), len(faces)),
           "/window -p @buf 0 0 %d %d" % (w, h), "/window -p @view 0 0 %d %d" % (w, h)]
    out += loadlines(pts, faces)
    for fr in a.frames:
        mode, labels, name = fr.split(":", 2)
        args = ["@buf", "@view", str(a.colour), "1", str(w // 2), str(h // 2), "0", mode, "0", labels,
                str(focal)]
        args += [num(c) for col in ax for c in col]
        args += ["0", "0", "0", "0", "0", num(-a.distance)] + a.light.split()
        args += [str(a.boost), str(a.ambient)]
        out += ["/clear @view", "/drawrect -nrf @view 0 1 0 0 %d %d" % (w, h), "/clear @buf",
                "/dll vertigon.dll dobjbuf " + " ".join(args)]
        if name:
            out.append("/drawsave @view " + name)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
