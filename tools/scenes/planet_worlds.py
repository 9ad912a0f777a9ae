"""The scenes of the worlds of Mars, Jupiter and Saturn: the arrival at the
planet, a visit to each of its moons that the scenes show (the planet behind
it), at Saturn a flight low over the rings, and the departure that hands the
journey back to the system world. The earth world has its own flight to the
Moon and departure (earth_world.py) after the same arrival. Every scene
places every moon with its "moon" line, so that nothing in a scene depends
on the ones before."""
import math

from camera_paths import Around, LookBlend, Towards, eased
from journey_data import ORIGIN, WORLDS, following
from scene_math import normalize
from scene_writer import Scene, VARIANTS

ARRIVE_SECONDS, VISIT_SECONDS, RINGS_SECONDS, LEAVE_SECONDS = 32, 32, 34, 28

# Per world: its moons in the order the scenes visit them (each moon of the
# world file placed by every scene), and the first view of the arrival,
# which the system world's flight out to the planet ends on: distance in
# planet radii, azimuth and elevation.
PLANET_WORLDS = {
    "earth": (("moon",), (6.0, 30.0, 10.0)),
    "mars": (("phobos", "deimos"), (6.0, 30.0, 12.0)),
    "jupiter": (("io", "europa", "ganymede", "callisto"), (6.0, 25.0, 10.0)),
    "saturn": (("enceladus", "rhea", "titan"), (6.5, 30.0, 18.0)),
}


def planet_radius(world):
    return WORLDS[world].bodies[world].radius


def world_scene(world, entry, duration, placed):
    """A scene of a planet's world with every moon at the angle on its
    orbit that `placed` gives it (degrees at mid-scene; 90 is the sunward
    side) or, for the others, on the far side of the planet."""
    s = Scene("scenes\\%s\\%s.txt" % (world, entry), duration, [world])
    s.fades()
    for i, moon in enumerate(PLANET_WORLDS[world][0]):
        body = WORLDS[world].bodies[moon]
        angle = placed.get(moon, 250.0 + 35.0 * i)
        s.moon(moon, body.moon_speed * duration / 2.0 - angle)
    return s


def arrival(world, number):
    """Down towards the planet over its day side."""
    d = ARRIVE_SECONDS
    s = world_scene(world, "arrive%d" % number, d, {})
    r = planet_radius(world)
    distance, azimuth, elevation = PLANET_WORLDS[world][1]
    turn = (-50, -75, 45)[number]
    low = (2.6, 2.3, 2.9)[number]
    s.camera = Around(WORLDS[world], ORIGIN, [(0, distance * r), (d, low * r)], [(0, azimuth), (d, azimuth + turn)],
                      [(0, elevation), (d, (16, 26, -10)[number])], yaw=[(0, 0), (d, (10, 8, -10)[number])])
    s.panel(world, 1, 13)
    s.target_frame(world, 1.6 * r, 3, 14)
    return s


def pole_of(world, moon):
    return normalize(WORLDS[world].bodies[moon].spin_axis)


def visit(world, moon, number):
    """From a wide view of the planet with the moon beside it in to the
    moon, lit from behind the camera, with the planet beyond it."""
    d = VISIT_SECONDS
    body = WORLDS[world].bodies[moon]
    # The moon stands 50 degrees to one side of the sunward line: the planet
    # shows beside it, half lit.
    side = (1, -1, 1)[number]
    s = world_scene(world, "%s%d" % (moon, number), d, {moon: 90.0 + side * 50.0})
    r = body.radius
    planet = planet_radius(world)
    orbit = math.sqrt(sum(c * c for c in body.base))
    # Close enough at the end that the moon looks larger than the planet
    # behind it, but never nearer its surface than the camera may come.
    closest = max(0.75 * r * orbit / (planet - r), r + 160.0)
    far = max(orbit * 0.55, 14 * r)
    pole = pole_of(world, moon)
    # Outside the moon's orbit, a little towards the sun from the line out
    # from the planet through the moon (which lies at azimuth 50 on the
    # variant's side).
    path = Around(WORLDS[world], moon, [(0, far), (d * 0.4, closest * 2.0), (d * 0.65, closest * 1.15), (d, closest)],
                  [(0, side * 15), (d, side * (38 - 4 * number))], [(0, 14 + 4 * number), (d, 6 + 3 * number)],
                  s.phases, up=pole)
    planet_view = Towards(path, WORLDS[world], ORIGIN, yaw=side * -20)
    s.camera = LookBlend(planet_view, Towards(path, WORLDS[world], moon, s.phases, yaw=side * 12), eased(3, 12))
    panel_from = first_time_largest(s, world, moon)
    s.panel(moon, panel_from, d - 1)
    s.target_frame(moon, 1.6 * r, panel_from, min(panel_from + 12, d - 1))
    return s


def first_time_largest(scene, world, moon):
    """The first whole second from which, to the end, the moon looks larger
    than the planet from the scene's camera path."""
    def apparent(radius, distance):
        return radius / math.sqrt(distance * distance - radius * radius)

    body, planet = WORLDS[world].bodies[moon], WORLDS[world].bodies[world]
    largest_since = scene.duration - 4
    for t in range(int(scene.duration) - 1, 0, -1):
        eye = scene.camera(t)[0]
        to_moon = _distance(eye, WORLDS[world].position(moon, t, scene.phases))
        to_planet = _distance(eye, ORIGIN)
        if apparent(body.radius, to_moon) < 1.1 * apparent(planet.radius, to_planet):
            break
        largest_since = min(largest_since, t)
    return largest_since + 2


def _distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def over_the_rings(number):
    """Saturn's rings close below, the planet beyond them: a sweep round
    the planet low over the sunlit face of the rings."""
    d = RINGS_SECONDS
    s = world_scene("saturn", "rings%d" % number, d, {})
    pole = normalize(WORLDS["saturn"].bodies["rings"].disc_normal)
    if pole[1] < 0:
        pole = tuple(-c for c in pole)
    side = (1, -1, 1)[number]
    s.camera = Around(WORLDS["saturn"], ORIGIN, [(0, 5600), (d * 0.5, 4000 + 150 * number), (d, 4900)],
                      [(0, side * 10), (d, side * 75)], [(0, 10 + 2 * number), (d * 0.5, 7 + number), (d, 9)],
                      up=pole, yaw=[(0, side * 22), (d, side * 32)], pitch=[(0, 6), (d, 10)])
    s.panel("saturn", 2, 12)
    return s


def leaving(world, number):
    """Up and away over the day side, looking back at the planet."""
    d = LEAVE_SECONDS
    s = world_scene(world, "leave%d" % number, d, {})
    r = planet_radius(world)
    side = (1, -1, 1)[number]
    s.camera = Around(WORLDS[world], ORIGIN, [(0, 3.0 * r), (d, 16 * r)], [(0, side * 70), (d, side * 25)],
                      [(0, (12, 20, -8)[number]), (d, (30, 36, -24)[number])],
                      yaw=[(0, side * -12), (d, side * 10)])
    s.no_panel()
    s.world("system")
    s.next(following(world))
    return s


def planet_world_scenes(world):
    """Every variant of a world's scenes, each naming the one after it."""
    moons = PLANET_WORLDS[world][0]
    order = ["arrive"] + (["rings"] if world == "saturn" else []) + list(moons) + ["leave"]
    scenes = []
    for number in range(VARIANTS):
        for step, name in enumerate(order):
            if name == "arrive":
                s = arrival(world, number)
            elif name == "rings":
                s = over_the_rings(number)
            elif name == "leave":
                s = leaving(world, number)
            else:
                s = visit(world, name, number)
            if name != "leave":
                s.next(order[step + 1])
            scenes.append(s)
    return scenes
