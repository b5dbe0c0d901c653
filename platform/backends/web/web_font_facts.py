#!/usr/bin/python3
"""What the page calls its web font, read from the window description: the family the program's CSS
names the narrowed fallback face by, the font's file, and the CSS style and weight it is declared
with. Prints them as a CMake list, for the build to write into the page.

Usage: web_font_facts.py DESCRIPTION.toml
"""
import sys
import tomllib


def read_description(path):
    with open(path, "rb") as file:
        return tomllib.load(file)


def shared_setting(description, name, default):
    """One web font serves every face of the window, so every font must agree on what shapes it."""
    values = {repr(font.get(name, default)) for font in description.get("fonts", {}).values()}
    if len(values) != 1:
        sys.exit(f"one web font serves every face, so every font's {name} must agree: {sorted(values)}")
    return next(font.get(name, default) for font in description["fonts"].values())


def fallback_stretch(description):
    return shared_setting(description, "FallbackStretch", 100)


def web_font_facts(description):
    """The family is the one the program's CSS names the narrowed face by, "<Fallback> <stretch>"
    (web_style.cpp's WebFontFamily); the browser suite checks that the window is drawn in it."""
    fallback = shared_setting(description, "Fallback", "")
    if not fallback:
        sys.exit("the window's fonts name no Fallback face for the page to carry")
    stretch = fallback_stretch(description)
    style = shared_setting(description, "Style", [])
    file_name = fallback.replace(" ", "") + "-" + "".join(style or ["Regular"]) + f"-{stretch}.woff2"
    return [f"{fallback} {stretch}", file_name,
            "italic" if "Italic" in style else "normal", "bold" if "Bold" in style else "normal"]


def main():
    print(";".join(web_font_facts(read_description(sys.argv[1]))), end="")


if __name__ == "__main__":
    main()
