#!/usr/bin/python3
"""Makes the page's fallback web font: the description's Fallback face (Comic Neue Bold Italic), kept
to the letters the window and a typed number need, narrowed to its FallbackStretch, as WOFF2.

Usage: make_web_font.py DESCRIPTION.toml FONT.otf OUTPUT.woff2
"""
import sys

from fontTools import subset
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from web_font_facts import fallback_stretch, read_description

# Beside the window's own texts: everything a typed whole number may hold (signs, base prefixes,
# hexadecimal digits), the separators of a result, and every letter of the Slovak alphabet.
EXTRA_TEXT = ("0123456789 +-$%&xXabcdefABCDEF.,E"
              "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"
              "AÁÄBCČDĎEÉFGHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ…")


def window_texts(description):
    controls = description.get("controls", [])
    return "".join(c.get("Caption", "") + c.get("Text", "") for c in controls)


def narrow_outlines(font, factor):
    top = font["CFF "].cff.topDictIndex[0]
    strings = top.CharStrings
    metrics = font["hmtx"].metrics
    for name in font.getGlyphOrder():
        width, lsb = metrics[name]
        new_width = round(width * factor)
        pen = T2CharStringPen(new_width, strings)
        strings[name].draw(TransformPen(pen, (factor, 0, 0, 1, 0, 0)))
        charstring = pen.getCharString(private=strings[name].private, globalSubrs=strings[name].globalSubrs)
        strings[name] = charstring
        metrics[name] = (new_width, round(lsb * factor))


def narrow_value(value, factor):
    if value is None:
        return
    for field in ("XAdvance", "XPlacement"):
        if hasattr(value, field):
            setattr(value, field, round(getattr(value, field) * factor))


def narrow_positioning(font, factor):
    """Kerning and mark anchors shrink with the glyphs, so that texts stay as they were laid out."""
    if "GPOS" not in font:
        return
    for lookup in font["GPOS"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            if lookup.LookupType == 9:
                table = table.ExtSubTable
            if table.LookupType == 2 and table.Format == 1:
                for pair_set in table.PairSet:
                    for record in pair_set.PairValueRecord:
                        narrow_value(record.Value1, factor)
                        narrow_value(record.Value2, factor)
            elif table.LookupType == 2 and table.Format == 2:
                for class1 in table.Class1Record:
                    for class2 in class1.Class2Record:
                        narrow_value(class2.Value1, factor)
                        narrow_value(class2.Value2, factor)
            elif table.LookupType == 4:
                for record in table.MarkArray.MarkRecord:
                    record.MarkAnchor.XCoordinate = round(record.MarkAnchor.XCoordinate * factor)
                for record in table.BaseArray.BaseRecord:
                    for anchor in record.BaseAnchor:
                        if anchor is not None:
                            anchor.XCoordinate = round(anchor.XCoordinate * factor)


def main():
    description_path, font_path, output_path = sys.argv[1:4]
    description = read_description(description_path)
    factor = fallback_stretch(description) / 100

    font = TTFont(font_path)
    options = subset.Options()
    options.layout_features = ["kern", "mark", "ccmp", "locl"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keeps the copyright and licence notices
    options.desubroutinize = True
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=window_texts(description) + EXTRA_TEXT)
    subsetter.subset(font)

    narrow_outlines(font, factor)
    narrow_positioning(font, factor)
    font["hhea"].advanceWidthMax = max(width for width, _ in font["hmtx"].metrics.values())
    font["OS/2"].xAvgCharWidth = round(font["OS/2"].xAvgCharWidth * factor)
    font.flavor = "woff2"
    font.save(output_path)


if __name__ == "__main__":
    main()
