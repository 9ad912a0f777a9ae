"""The scenes of the asteroid world ("aster", scene directory scenes\\space\\):
two flights through the field, and the large rocks beside their paths that
the far environment draws around the saver's own small asteroids."""
import random

from camera_paths import Glide
from journey_data import WORLDS
from scene_math import add, dot, length, normalize, scale, sub
from scene_writer import Scene, VARIANTS

ASTER = WORLDS["aster"]
# The large rocks wear the finer versions of the field's three shapes: the
# camera passes them close enough to see the facets of the field's own.
ROCK_MESHES = ("meshes\\rock.dat", "meshes\\rock2.dat", "meshes\\rock3.dat")
BELT_SECONDS, DRIFT_SECONDS = 38, 32

# The eye's control points of each variant of the two flights; the field
# spans x from -25000 to 24000 and z from -7500 to 7000 about y = 0.
BELT_PATHS = (
    [(0, (14000.0, 300.0, 1500.0)), (20, (4000.0, 700.0, 600.0)), (38, (-6000.0, 400.0, -600.0))],
    [(0, (-15000.0, -500.0, -2500.0)), (20, (-5000.0, 200.0, -800.0)), (38, (5000.0, -300.0, 1200.0))],
    [(0, (9000.0, 1200.0, 6000.0)), (20, (3000.0, 500.0, 1000.0)), (38, (-2000.0, -400.0, -5000.0))],
)
DRIFT_PATHS = (
    [(0, (-13000.0, 900.0, 3000.0)), (32, (-6200.0, 800.0, -1500.0))],
    [(0, (12000.0, -600.0, -3500.0)), (32, (5000.0, 0.0, 1800.0))],
    [(0, (-2000.0, 2200.0, 5000.0)), (32, (3000.0, 1400.0, -1000.0))],
)
# Yaw of the view from the direction of flight, from start to end.
BELT_YAWS = ((25, 35), (-30, -20), (20, 40))
DRIFT_YAWS = ((-30, -45), (35, 20), (-25, -40))


def belt_scene(entry, duration, path, yaws):
    s = Scene(entry, duration, ["aster"])
    s.fades()
    s.camera = Glide(path, yaw=[(0, yaws[0]), (duration, yaws[1])], pitch=[(0, 0), (duration, 4)])
    return s


def through_the_belt(number):
    s = belt_scene("scenes\\space\\aster%d.txt" % number, BELT_SECONDS, BELT_PATHS[number], BELT_YAWS[number])
    s.panel("aster", 2, 13)
    s.next("drift")
    return s


def drifting_out(number):
    s = belt_scene("scenes\\space\\drift%d.txt" % number, DRIFT_SECONDS, DRIFT_PATHS[number], DRIFT_YAWS[number])
    s.no_panel()
    s.world("system")
    s.next("jupiter")
    return s


def belt_scenes():
    return [scene(n) for n in range(VARIANTS) for scene in (through_the_belt, drifting_out)]


def belt_rocks(scenes):
    """Large asteroids in view of the asteroid world's scenes (each a
    camera path over its duration): (name, mesh, position, radius, tilt
    axis, tilt, spin axis, spin speed)."""
    rng = random.Random(7)
    views = [(s.camera, s.duration) for s in scenes]
    legs = []  # the eye's path as short straight pieces
    for camera, duration in views:
        eyes = [camera(t / 4.0)[0] for t in range(0, 4 * int(duration) + 1)]
        legs += list(zip(eyes, eyes[1:]))
    rocks = []

    def unit():
        return normalize((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1)))

    def place(candidate, smallest, largest):
        """Keeps the first candidate position that no flight passes too near."""
        for _ in range(50):
            position, size = candidate(), rng.uniform(smallest, largest)
            if min(distance_to_leg(position, a, b) for a, b in legs) > size + 300:
                rocks.append(("rock%d" % (len(rocks) + 1), rng.randrange(3), position, size, unit(),
                              rng.uniform(0, 360), unit(), rng.uniform(4, 15)))
                return

    for camera, duration in views:
        for t in range(3, int(duration), 3):
            eye, target, _ = camera(t)
            ahead = normalize(sub(target, eye))
            # Within the view, a little ahead of where the camera is now.
            place(lambda: add(eye, scale(normalize(add(ahead, scale(unit(), 0.45))), rng.uniform(500.0, 1600.0))),
                  50.0, 240.0)
    return rocks


def distance_to_leg(point, a, b):
    ab = sub(b, a)
    span = dot(ab, ab)
    u = 0.0 if span == 0 else min(1.0, max(0.0, dot(sub(point, a), ab) / span))
    return length(sub(point, add(a, scale(ab, u))))


def belt_file(rocks):
    lines = []
    for mesh in range(len(ROCK_MESHES)):
        lines.append("geometry %s" % ROCK_MESHES[mesh])
        for name, kind, position, size, tilt_axis, tilt, spin_axis, spin in rocks:
            if kind != mesh:
                continue
            lines += ["sphere", "begin %s" % name, "orbit", "list",
                      "position V(%.1f %.1f %.1f)" % position, "radius %.1f" % size,
                      "orient V(%.3f %.3f %.3f) %.1f" % (tilt_axis + (tilt,)),
                      "rotation V(%.3f %.3f %.3f) 0 %.1f" % (spin_axis + (spin,)),
                      "texture textures\\phobos.jpg", "end"]
    lines += ["sphere", "begin sun", "light", "orbit", "position V(0 0 1000000)", "radius 30000",
              "rotation V(0 0 -1) 0 0.8", "texture textures\\sun.jpg",
              # No depth writes: the far flare in the post pass looks through to the sun's centre.
              "depth", "end", "ENDWORLD"]
    return "\n".join(lines) + "\n"


def place_rocks_in(world, rocks):
    """The asteroid world's bodies as belt.txt will hold them."""
    from bodies import Body
    for name in [n for n in world.bodies if n.startswith("rock")]:
        del world.bodies[name]
    for name, _, position, size, *_ in rocks:
        body = Body(name)
        body.base, body.radius, body.orbit = position, size, False
        world.bodies[name] = body
