#!/usr/bin/env python3
"""Writes the scene scripts of data/scenes/ and the asteroid world's large
rocks (data/belt.txt) from the camera paths of the scene modules, laid out
around where the world files put the bodies, and checks that no camera
passes through a body. Run by hand after changing a world file or a path:
python3 tools/scenes/journey.py [--check].

With Random off the scripts' own "next" and "world" lines make the tour:
the sun, the planets in their order, with the worlds of Earth, Mars, the
asteroid belt, Jupiter and Saturn on the way, and back to the sun
(system_tour.py, earth_world.py, planet_worlds.py, belt_world.py). With
Random on the director also picks departures from the worlds
(departures.py)."""
import os
import sys

from belt_world import belt_file, belt_rocks, belt_scenes, place_rocks_in
from departures import departures
from earth_world import earth_world_scenes
from journey_data import DATA_DIR, WORLDS
from planet_worlds import PLANET_WORLDS, planet_world_scenes
from system_tour import system_scenes


def scenes():
    arrival_views = {world: view for world, (_, view) in PLANET_WORLDS.items()}
    worlds = earth_world_scenes() + [s for world in ("mars", "jupiter", "saturn") for s in planet_world_scenes(world)]
    return system_scenes(arrival_views) + worlds + belt_scenes() + departures()


def stale_scripts(written):
    """Scripts under data/scenes/ that no scene module writes any more."""
    root = os.path.join(DATA_DIR, "scenes")
    present = {os.path.relpath(os.path.join(d, f), DATA_DIR) for d, _, files in os.walk(root) for f in files}
    return sorted(present - {os.path.join(*s.entry.split("\\")) for s in written})


def main():
    only_check = "--check" in sys.argv[1:]
    failed = False
    every_scene = scenes()
    asteroid_world = [s for s in every_scene if s.worlds[0] == "aster"]
    rocks = belt_rocks(asteroid_world)
    place_rocks_in(WORLDS["aster"], rocks)
    if not only_check:
        with open(os.path.join(DATA_DIR, "belt.txt"), "w") as f:
            f.write(belt_file(rocks))
    for scene in every_scene:
        problems, report = scene.check(WORLDS)
        print("%-34s %s" % (scene.entry, "; ".join(report)))
        for p in problems:
            print("  TOO CLOSE: " + p)
            failed = True
        if not only_check:
            scene.write(DATA_DIR)
    for path in stale_scripts(every_scene):
        if only_check:
            print("STALE: " + path)
            failed = True
        else:
            os.remove(os.path.join(DATA_DIR, path))
            print("removed " + path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
