"""The spheres of the worlds and where the engine puts them at a scene time."""
import math
import os
import re

from scene_math import normalize, rotate_about_axis, turn_about_y

VECTOR = r"V\(\s*([-\d.eE+]+)\s+([-\d.eE+]+)\s+([-\d.eE+]+)\s*\)"
# Where the sun stands in a world without the "system" flag: the scene
# light's place, and the place of each such world's own sun sphere.
FAR_SUN = (0.0, 0.0, 1000000.0)


class Body:
    def __init__(self, name):
        self.name = name
        self.radius = 5.0
        self.period = 365.0
        self.base = (0.0, 0.0, 0.0)
        self.orbit = True
        self.light = False
        self.moon = False
        self.moon_speed = 0.5
        self.plt = False
        self.sys = False
        self.uranmoon = False
        self.env = False
        self.parent = None
        self.spin_axis = (0.0, 1.0, 0.0)
        self.spin_speed = 0.2
        self.tilt_axis = (1.0, 0.0, 0.0)
        self.tilt = 90.0
        # A flat ring (the ring mesh) rather than a ball: the normal of its plane.
        self.disc_normal = None


def ring_normal(tilt_axis, tilt):
    """The normal of the ring mesh (its z axis) under the sphere's tilt,
    which the draw applies as a turn by the angle about the axis."""
    return rotate_about_axis((0.0, 0.0, 1.0), tilt_axis, -tilt)


def read_world_file(path):
    """The spheres of one world file by name, read with the engine's rules
    for the keywords that decide where a sphere is."""
    bodies = {}
    moon_counter = 1.0
    body = None
    geometry = None
    if not os.path.exists(path):
        return bodies
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\r\n").lstrip(" ")
            if body is None:
                if line.startswith("geometry"):
                    geometry = line.split()[1]
                if line.startswith("sphere"):
                    body = Body("")
                continue
            if line.startswith("begin"):
                parts = line.split()
                body.name = parts[1] if len(parts) > 1 else ""
                continue
            if line.startswith("radius"):
                body.radius = float(line.split()[1])
            if line.startswith("period"):
                body.period = float(line.split()[1])
            if line.startswith("env"):
                body.env = True
            if line.startswith("light"):
                body.light = True
            if line.startswith("sys"):
                body.sys = True
            if line.startswith("uranmoon"):
                body.uranmoon = True
            if line.startswith("plt"):
                body.plt = True
            if line.startswith("moon"):
                body.moon = True
                body.moon_speed = 2 * moon_counter
                moon_counter *= 0.75
            if line.startswith("orbit"):
                body.orbit = False
            if line.startswith("list") and geometry == "meshes\\ring.dat":
                body.disc_normal = True
            if line.startswith("orient"):
                m = re.match(r"orient " + VECTOR + r"\s*([-\d.eE+]+)", line)
                body.tilt_axis = tuple(float(m.group(i)) for i in (1, 2, 3))
                body.tilt = float(m.group(4))
            if line.startswith("rotation"):
                m = re.match(r"rotation " + VECTOR + r"\s*([-\d.eE+]+)\s+([-\d.eE+]+)", line)
                body.spin_axis = tuple(float(m.group(i)) for i in (1, 2, 3))
                body.spin_speed = float(m.group(5))
            if line.startswith("position"):
                m = re.match(r"position " + VECTOR, line)
                x, y, z = (float(m.group(i)) for i in (1, 2, 3))
                body.base = (x - 2000 if body.orbit else x, y, z)
            if line.startswith("parent"):
                body.parent = line.split()[1]
            if line.startswith("end"):
                if body.disc_normal:
                    body.disc_normal = ring_normal(body.tilt_axis, body.tilt)
                if body.name:
                    bodies[body.name] = body
                body = None
    return bodies


class World:
    """A world's bodies and the orbit phases a scene gives them."""

    def __init__(self, name, bodies, sun_position):
        self.name = name
        self.bodies = bodies
        self.sun_position = sun_position

    def position(self, name, t, phases):
        """Where the body is at scene time t. phases: orbit phases by name
        (a "moon" line's number enters negated)."""
        b = self.bodies[name]
        phase = phases.get(name, 0.0)
        if b.sys:
            raise ValueError("%s moves with its parent's spin, not with the scene clock" % name)
        if b.moon:
            return rotate_about_axis(b.base, b.spin_axis, t * b.moon_speed + phase)
        if b.light or not b.orbit:
            return b.base
        angle = 5000.0 / b.period * t + phase
        if b.plt:
            theta = math.radians(angle)
            x = math.cos(theta) * 412000 * 1.5
            return (x, x * 0.2, math.sin(theta) * 412000)
        return turn_about_y(b.base, angle)

    def orbit_ring(self, name, t, phases):
        """For a body whose place is unknown (a phase the scene does not fix,
        or a moon of a spinning parent): (centre, axis, ring radius), the
        circle it lies on, or None when its place is known."""
        b = self.bodies[name]
        if b.sys and b.parent in self.bodies:
            centre = self.position_or_none(b.parent, t, phases)
            if centre is None:
                return None
            axis = normalize(centre) if b.uranmoon else normalize(b.spin_axis)
            return centre, axis, math.sqrt(b.base[0] ** 2 + b.base[1] ** 2 + b.base[2] ** 2)
        if b.moon and name not in phases:
            return (0.0, 0.0, 0.0), normalize(b.spin_axis), math.sqrt(sum(c * c for c in b.base))
        return None

    def position_or_none(self, name, t, phases):
        b = self.bodies[name]
        if b.sys:
            return None
        return self.position(name, t, phases)


def read_blocks(path, opener):
    """(name, lines) of each block of worlds.txt or env.txt."""
    blocks, name = [], None
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            if name is None and line.startswith(opener):
                name, lines = line.split()[1], []
            elif name is not None:
                if line.startswith("end"):
                    blocks.append((name, lines))
                    name = None
                else:
                    lines.append(line)
    return blocks


def world_layout(data_dir):
    """Per world of worlds.txt, and the asteroid world the saver builds:
    (environment, object files, scene directory, system flag)."""
    layout = {}
    for name, lines in read_blocks(os.path.join(data_dir, "worlds.txt"), "world"):
        words = [line.split() for line in lines if line]
        env = next((w[1] for w in words if w[0] == "env"), None)
        files = [w[1] for w in words if w[0] == "objects"]
        scenedir = next((w[1] for w in words if w[0] == "scenedir"), "")
        layout[name] = (env, files, scenedir, any(w[0] == "system" for w in words))
    layout["aster"] = ("far", [], "scenes\\space\\", False)
    return layout


def environment_files(data_dir):
    """The world files of both passes of each environment of env.txt."""
    return {name: [line.split()[1] for line in lines if line.startswith(("firstpass", "postpass"))]
            for name, lines in read_blocks(os.path.join(data_dir, "env.txt"), "env")}


def load_worlds(data_dir):
    """Every world by name, with the spheres of its own files and of its
    environment's passes (the asteroid world's large rocks live there)."""
    environments = environment_files(data_dir)
    worlds = {}
    for name, (env, files, _, system) in world_layout(data_dir).items():
        bodies = {}
        for file in environments.get(env, []) + files:
            bodies.update(read_world_file(os.path.join(data_dir, file)))
        worlds[name] = World(name, bodies, (0.0, 0.0, 0.0) if system else FAR_SUN)
    return worlds
