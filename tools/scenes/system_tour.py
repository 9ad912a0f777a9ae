"""The scenes of the "system" world: the introductions, and for every
destination the flights that show it (an approach, a close pass and a
departure) or carry the journey into the destination's own world."""
from camera_paths import Around, Blend, LookBlend, Towards, eased
from journey_data import DESTINATIONS, ORIGIN, WORLDS, following
from scene_writer import Scene, VARIANTS

SYSTEM = WORLDS["system"]
PLANETS = ("mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto")
# Where every planet stands on its orbit in a scene that does not place it
# itself: the director would scatter them at random, which could put one in
# front of the body a scene shows.
RESTING_PHASES = {"mercury": 70, "venus": 160, "earth": 120, "mars": 230, "jupiter": 40, "saturn": 300,
                  "uranus": 30, "neptune": 200, "pluto": 120}

# Per destination, distances in its radii: where the approach starts and
# ends, the closest point of the close pass (clear of the moons that circle
# it), and where the departure ends; and how many degrees higher above the
# orbital plane the camera stays (above Charon's orbit at Pluto).
FLYBYS = {
    "sun": (15, 3.6, 2.0, 8, 0),
    "mercury": (28, 3.6, 2.2, 26, 0),
    "venus": (28, 3.6, 2.2, 26, 0),
    "mars": (28, 3.6, 2.4, 26, 0),
    "jupiter": (26, 3.6, 2.6, 24, 0),
    "saturn": (26, 3.6, 2.8, 24, 6),
    "uranus": (28, 3.6, 4.8, 26, 0),
    "neptune": (28, 3.6, 3.8, 26, 0),
    "pluto": (30, 4.0, 3.6, 28, 32),
}
APPROACH_SECONDS, PASS_SECONDS, DEPARTURE_SECONDS = 32, 32, 28


def radius(name):
    return SYSTEM.bodies[name].radius


def orbit_radius(name):
    if name == "sun":
        return 0.0
    body = SYSTEM.bodies[name]
    return 618000.0 if body.plt else (body.base[0] ** 2 + body.base[2] ** 2) ** 0.5


def system_scene(entry, duration, phases=None, fade_in=2.0):
    """A scene of the system world that places every planet."""
    s = Scene(entry, duration, ["system"])
    s.fades(fade_in)
    placed = dict(RESTING_PHASES)
    placed.update(phases or {})
    for name in PLANETS:
        s.phase(name, placed[name])
    # Saturn's and Uranus's rings orbit as bodies of their own.
    s.phase("rings", placed["saturn"])
    s.phase("uranusrings", placed["uranus"])
    return s


class Variant:
    """How one variant of a destination's scenes differs from the others:
    the side of the sun line the camera passes on, above or below the
    orbital plane, the planet's place on its orbit (so the stars behind
    it differ too) and how close the camera comes."""

    def __init__(self, number):
        self.number = number
        self.side = (1, -1, 1)[number]
        self.above = (1, 1, -1)[number]
        self.turn = (0, 55, 115)[number]
        self.reach = (1.0, 1.2, 1.05)[number]


def phases_for(destination, variant):
    if destination == "sun":
        return {}
    return {destination: RESTING_PHASES[destination] + variant.turn}


def elevation(destination, v, degrees):
    """An elevation of the camera above the orbital plane, on the variant's side."""
    return v.above * (degrees + FLYBYS[destination][4])


def approach_path(destination, v, phases, duration):
    """In from afar on the sunlit side, the body growing from a small disc
    to a third of the picture."""
    far, near, _, _, _ = FLYBYS[destination]
    r = radius(destination)
    return Around(SYSTEM, destination, [(0, far * r), (duration, near * v.reach * r)],
                  [(0, v.side * 20), (duration, v.side * 50)],
                  [(0, elevation(destination, v, 16)), (duration, elevation(destination, v, 8))],
                  phases, yaw=[(0, v.side * 10), (duration * 0.6, 0)])


def approach(destination, v):
    s = system_scene("scenes\\system\\%s%d.txt" % (destination, v.number), APPROACH_SECONDS,
                     phases_for(destination, v))
    s.camera = approach_path(destination, v, s.phases, APPROACH_SECONDS)
    s.panel(destination, 5, APPROACH_SECONDS - 1)
    s.target_frame(destination, 1.6 * radius(destination), 7, 22)
    s.next(destination + "near")
    return s


# Where a close pass leaves the camera: the azimuth from the sun's direction
# and the yaw that keeps the body's day side in the middle of the picture
# (the body a little towards the sun's side of it), so that no pass ends on
# a wall of night.
PASS_END_AZIMUTH, PASS_END_YAW = 64, 12


def close_pass(destination, v):
    """Round the body from its day side towards the terminator, the camera
    coming closest half way and leaving it gibbous."""
    _, near, closest, _, _ = FLYBYS[destination]
    r = radius(destination)
    d = PASS_SECONDS
    s = system_scene("scenes\\system\\%snear%d.txt" % (destination, v.number), d, phases_for(destination, v))
    s.camera = Around(SYSTEM, destination,
                      [(0, near * v.reach * r), (d * 0.55, closest * v.reach * r), (d, closest * 1.3 * r)],
                      [(0, v.side * 40), (d, v.side * PASS_END_AZIMUTH)],
                      [(0, elevation(destination, v, 8)), (d * 0.55, elevation(destination, v, 4)),
                       (d, elevation(destination, v, 10))], s.phases,
                      yaw=[(0, 0), (d * 0.5, v.side * PASS_END_YAW * 0.5), (d, v.side * PASS_END_YAW)])
    s.no_panel()
    s.next(destination + "away")
    return s


def departure(destination, v):
    """Away and up over the sunlit side, looking back at the body as it
    shrinks and turns from gibbous to nearly full."""
    _, _, closest, gone, _ = FLYBYS[destination]
    r = radius(destination)
    d = DEPARTURE_SECONDS
    s = system_scene("scenes\\system\\%saway%d.txt" % (destination, v.number), d, phases_for(destination, v))
    s.camera = Around(SYSTEM, destination, [(0, closest * 1.3 * r), (d, gone * r)],
                      [(0, v.side * PASS_END_AZIMUTH), (d, v.side * 40)],
                      [(0, elevation(destination, v, 10)), (d, elevation(destination, v, 28))], s.phases,
                      yaw=[(0, v.side * PASS_END_YAW), (d, v.side * 16)])
    s.no_panel()
    s.next(following(destination))
    return s


def flyby(destination):
    scenes = []
    for number in range(VARIANTS):
        v = Variant(number)
        scenes += [approach(destination, v), close_pass(destination, v), departure(destination, v)]
    return scenes


# ------------------------------------------------------------ into the worlds

# How long into the flight out to a planet of its own world its panel
# stays: at Earth until the camera crosses the orbit of the Moon, which
# could then look larger.
FLIGHT_PANEL_ENDS = {"earth": 27}


def flight_into_world(destination, v, arrival_view):
    """Out to a planet that has a world of its own; the last view matches
    the first one of the arrival there (the same azimuth, elevation and
    distance in the planet's radii)."""
    arrival_distance, arrival_azimuth, arrival_elevation = arrival_view
    s = system_scene("scenes\\system\\%s%d.txt" % (destination, v.number), APPROACH_SECONDS,
                     phases_for(destination, v))
    r = radius(destination)
    d = APPROACH_SECONDS
    s.camera = Around(SYSTEM, destination, [(0, 28 * r), (d, arrival_distance * r)],
                      [(0, arrival_azimuth - v.side * 30), (d, arrival_azimuth)],
                      [(0, arrival_elevation + 6), (d, arrival_elevation)], s.phases,
                      yaw=[(0, v.side * 10), (d * 0.6, 0)])
    s.panel(destination, 5, FLIGHT_PANEL_ENDS.get(destination, d - 1))
    s.target_frame(destination, 1.6 * r, 7, 22)
    s.world(destination)
    s.next("arrive")
    return s


def flight_to_the_belt(v):
    """From the orbit of Mars outwards: the sun behind, then the turn
    towards Jupiter, far ahead beyond the asteroid belt."""
    phases = {name: RESTING_PHASES[name] + v.turn for name in ("mars", "jupiter")}
    s = system_scene("scenes\\system\\aster%d.txt" % v.number, APPROACH_SECONDS, phases)
    d = APPROACH_SECONDS
    # Out along the line from the sun to Jupiter, looking back at the sun
    # first and ahead at Jupiter from the middle of the flight on.
    towards = Around(SYSTEM, "jupiter", [(0, 55000), (d, 33000)], [(0, v.side * 10), (d, v.side * 4)],
                     [(0, v.above * 8), (d, v.above * 4)], s.phases)
    s.camera = LookBlend(towards, Towards(towards, SYSTEM, ORIGIN), [(0, 1), (12, 1), (22, 0), (d, 0)])
    s.panel("system", 3, 13)
    s.world("aster")
    s.next("aster")
    return s


# ------------------------------------------------------------ introductions

def intro(number, destination, body, start_az, start_el, end_radii, end_az, end_el, yaw):
    """A wide view of the system from high above, descending until the
    body the journey goes to first swings into the foreground."""
    s = system_scene("scenes\\system\\intro%d.txt" % number, 32, phases_for(body, Variant(0)), fade_in=3)
    r = radius(body)
    # The outer planets lie too far out to be seen beside the sun: there the
    # wide view looks down on the planet itself.
    centre, far = (ORIGIN, 70000.0) if orbit_radius(body) < 100000 else (body, 40 * r)
    wide = Around(SYSTEM, centre, [(0, far), (32, far * 0.5)], [(0, start_az), (32, start_az + 70)],
                  [(0, start_el), (32, start_el * 0.6)], s.phases)
    close = Around(SYSTEM, body, [(0, end_radii * r * 5), (24, end_radii * r * 1.4), (32, end_radii * r)],
                   [(0, end_az - 40), (32, end_az)], [(0, end_el + 10), (32, end_el)], s.phases)
    descent = Blend(wide, close, eased(3, 26))
    # The view turns from the middle of the wide view to the body itself,
    # seen from wherever the descent has come to.
    s.camera = LookBlend(Towards(descent, SYSTEM, centre, s.phases),
                         Towards(descent, SYSTEM, body, s.phases, yaw=[(0, 0), (24, yaw * 0.8), (32, yaw)]),
                         eased(13, 21))
    s.panel(destination, 21, 31)
    s.target_frame(body, 1.6 * r, 21, 30)
    s.next(destination)
    return s


def wide_intro(number, destination):
    """The whole inner system from above, for a journey that starts at the
    asteroid belt, which the system world does not draw."""
    s = system_scene("scenes\\system\\intro%d.txt" % number, 32, fade_in=3)
    s.camera = Around(SYSTEM, ORIGIN, [(0, 90000), (32, 45000)], [(0, 250), (32, 330)], [(0, 40), (32, 22)])
    s.panel("system", 4, 16)
    s.next(destination)
    return s


def introductions():
    return [
        intro(0, "sun", "sun", 30, 38, 5, 60, 14, 12),
        intro(1, "mercury", "mercury", 60, 30, 8, 30, 16, -6),
        intro(2, "venus", "venus", -40, 42, 6, 50, 10, 12),
        intro(3, "earth", "earth", 120, 34, 6, 40, 12, -10),
        intro(4, "mars", "mars", 200, 40, 6, 30, 10, 10),
        wide_intro(5, "aster"),
        intro(6, "jupiter", "jupiter", -90, 36, 6, 45, 12, -8),
        intro(7, "saturn", "saturn", 10, 30, 7, 65, 10, 12),
        intro(8, "uranus", "uranus", 40, 40, 7, 50, 14, -8),
        intro(9, "neptune", "neptune", 300, 26, 7, 60, 8, 12),
        intro(10, "pluto", "pluto", 80, 35, 13, 60, 35, 0),
    ]


def system_scenes(arrival_views):
    """arrival_views: per destination with a world of its own (but the
    asteroid belt), the first view of the arrival there: distance in the
    planet's radii, azimuth and elevation."""
    scenes = introductions()
    for destination in ("sun",) + DESTINATIONS:
        if destination in arrival_views:
            scenes += [flight_into_world(destination, Variant(n), arrival_views[destination]) for n in range(VARIANTS)]
        elif destination == "aster":
            scenes += [flight_to_the_belt(Variant(n)) for n in range(VARIANTS)]
        else:
            scenes += flyby(destination)
    return scenes
