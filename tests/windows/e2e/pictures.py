"""Measures of screenshots, through ImageMagick: brightness, how much of a
picture is coloured, how many pixels two pictures differ in."""
import subprocess


def _convert_format(path, operations, format_text):
    result = subprocess.run(["convert", path] + operations + ["-format", format_text, "info:"], capture_output=True,
                            text=True, timeout=60, check=True)
    return [float(value) for value in result.stdout.split()]


def brightness(path):
    """Mean and maximum grey level (0 to 1) of the picture."""
    mean, maximum = _convert_format(path, ["-colorspace", "Gray"], "%[fx:mean] %[fx:maxima]")
    return mean, maximum


def coloured_share(path, chroma=0.15):
    """The share of pixels whose chroma (the largest channel minus the
    smallest) is above `chroma`: grey and black pixels do not count."""
    return _convert_format(path, ["-colorspace", "HCL", "-channel", "G", "-separate", "+channel", "-threshold",
                                  f"{chroma * 100}%"], "%[fx:mean]")[0]


def differing_pixels(first, second, fuzz_percent=3):
    """How many pixels of two pictures of one size differ by more than
    `fuzz_percent` of the colour range."""
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", f"{fuzz_percent}%", first, second, "null:"],
                            capture_output=True, text=True, timeout=60)
    if result.returncode > 1:  # 0: alike, 1: different, 2: an error
        raise RuntimeError(f"compare {first} {second}: {result.stderr}")
    return int(float(result.stderr.split()[0]))
