"""The scenes of the earth world: after the arrival at Earth that every
planet's world has (planet_worlds.py), the flight out to the Moon and the
departure from it, which hands the journey back to the system world."""
import math

from camera_paths import Around, Blend, LookBlend, Towards, eased
from journey_data import ORIGIN, WORLDS
from planet_worlds import arrival
from scene_writer import Scene, VARIANTS

EARTH = WORLDS["earth"]
R = EARTH.bodies["earth"].radius
LEAVE_SECONDS, MOON_SECONDS = 28, 34


def earth_scene(entry, duration):
    s = Scene(entry, duration, ["earth"])
    s.fades()
    return s


# The Moon's place in each variant of the departure (the number of its
# "moon" line): it stands on Earth's night side, so that it is full or
# gibbous both from Earth and from the sunlit side.
LEAVING_PLACES = (110, 130, 150)
# Where the Moon stands, seen from Earth, half way through each variant of
# the flight to it: its azimuth from the sun's direction (lit from the side).
MOON_AZIMUTHS = (100, -105, 115)


def moon_place(azimuth, t):
    """The number of a "moon" line that puts the Moon at an azimuth seen
    from Earth at scene time t: it moves 2 degrees a second from its
    phase, and its angle on the orbit is its azimuth plus 90."""
    return 2.0 * t - azimuth - 90.0


def to_the_moon(number):
    """From over Earth's day side out to the Moon: Earth falls behind, the
    view turns to the Moon ahead, which fills the picture at the end."""
    d = MOON_SECONDS
    s = earth_scene("scenes\\earth\\moon%d.txt" % number, d)
    azimuth = MOON_AZIMUTHS[number]
    side = math.copysign(1.0, azimuth)
    s.moon("moon", moon_place(azimuth, d / 2.0))
    near_earth = Around(EARTH, ORIGIN, 2.3 * R, side * 40, (18, -14, 24)[number])
    at_moon = Around(EARTH, "moon", [(0, 9000), (d, 1500)], [(0, side * 30), (d, side * 15)],
                     [(0, 5), (d, (8, -10, 20)[number])], s.phases)
    flight = Blend(near_earth, at_moon, eased(2, 33))
    s.camera = LookBlend(Towards(flight, EARTH, ORIGIN, yaw=side * -12),
                         Towards(flight, EARTH, "moon", s.phases, yaw=side * 10), eased(10, 14))
    s.panel("moon", 27, d - 1)
    s.target_frame("moon", 1.6 * EARTH.bodies["moon"].radius, 27, d - 1)
    s.next("leave")
    return s


def leaving(number):
    """Up and away from the Moon towards the sun, looking back at the Moon
    and then at Earth and Moon together, both lit."""
    d = LEAVE_SECONDS
    s = earth_scene("scenes\\earth\\leave%d.txt" % number, d)
    s.moon("moon", LEAVING_PLACES[number])
    away = Around(EARTH, "moon", [(0, 1800), (d, 30000)], [(0, (15, -20, 25)[number]), (d, (30, -35, 10)[number])],
                  [(0, 10), (d, (35, -30, 28)[number])], s.phases)
    s.camera = LookBlend(away, Towards(away, EARTH, ORIGIN), eased(16, 26))
    s.no_panel()
    s.world("system")
    s.next("mars")
    return s


def earth_world_scenes():
    def arriving(number):
        s = arrival("earth", number)
        s.next("moon")
        return s

    return [scene(n) for n in range(VARIANTS) for scene in (arriving, to_the_moon, leaving)]
