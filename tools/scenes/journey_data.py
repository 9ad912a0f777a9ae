"""The data directory and its worlds, read once for every scene module."""
import os

from bodies import load_worlds

DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
WORLDS = load_worlds(DATA_DIR)
ORIGIN = (0.0, 0.0, 0.0)

# The director's destination table, in the order of the planets, and the
# whole tour: the sun first, back to the sun after Pluto.
DESTINATIONS = ("mercury", "venus", "earth", "mars", "aster", "jupiter", "saturn", "uranus", "neptune", "pluto")
TOUR = ("sun",) + DESTINATIONS


def following(destination):
    """The destination the tour goes on to."""
    return TOUR[(TOUR.index(destination) + 1) % len(TOUR)]
