"""The scripts that the director picks with Random on when a scene of a
world other than "system" ends: scenes\\WORLD\\DESTINATION0.txt for every
destination and sun0.txt. Each pulls away from the middle of the world it
plays in and hands the journey to the system world's flight to its
destination.

Such a script plays twice in a row in different worlds: first in the world
it belongs to (the director picked it there), then, since it asks for the
system world and the director picks again as it ends, the next one plays in
the system world, where the middle is the sun. Its camera path suits both,
and it shows no panel, which could not be true in both."""
from camera_paths import Around
from journey_data import DESTINATIONS, ORIGIN, WORLDS
from scene_writer import Scene

SECONDS = 22
# The worlds whose scenes the director follows with a pick, with the first
# azimuth of their departures; each destination's departure leaves 10
# degrees further round.
DEPARTING_WORLDS = (("earth", -50), ("mars", -55), ("aster", -45), ("jupiter", -52), ("saturn", -48))


def departure_path(world, azimuth):
    return Around(WORLDS[world], ORIGIN, [(0, 6500), (SECONDS, 48000)], [(0, azimuth), (SECONDS, azimuth + 25)],
                  [(0, 14), (SECONDS, 30)], yaw=[(0, 0), (8, 0), (SECONDS, 24)], pitch=[(0, 0), (SECONDS, -8)])


def departure(world, destination, azimuth):
    s = Scene("scenes\\%s\\%s0.txt" % (world, destination), SECONDS, [world, "system"])
    s.fades()
    s.camera = departure_path(world, azimuth)
    s.no_panel()
    s.world("system")
    s.next(destination)
    return s


def departures():
    return [departure(world, destination, first + 10 * i)
            for world, first in DEPARTING_WORLDS
            for i, destination in enumerate(DESTINATIONS + ("sun",))]
