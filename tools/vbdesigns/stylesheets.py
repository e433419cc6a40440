"""The 33 style sheets (colour schemes), written from one table. Every sheet
defines every style name the designs use; a "Black & White" sheet is the grey
twin of its colour sheet. Fonts are the fixed numbers of the document's font
table (0 Arial, 1 Book Antiqua, 2 Bookman Old Style, 3 Courier New,
4 Garamond, 5 Georgia, 6 Lucida Sans, 8 Tahoma, 9 Times New Roman,
10 Trebuchet MS, 11 Verdana, 13 Wingdings, 14 Arial Black, 15 Impact,
17 Century Gothic); colours the fixed numbers of its colour table."""

from dataclasses import dataclass, replace

CELL_COLOUR_NAMES = {
    0: "none", 2: "bisque", 3: "black", 5: "brown", 9: "dark-gray", 11: "dark-magenta", 12: "dark-red",
    17: "gray", 19: "light-blue", 20: "light-green", 21: "light-yellow", 24: "navy-blue", 27: "peach-puff",
    28: "pink", 32: "silver", 38: "brick", 39: "cork", 41: "dark-cork", 42: "dark-silver", 43: "gray-blue",
    48: "sargasso-green", 49: "royal-blue", 50: "light-sea-green", 51: "deep-purple", 52: "steel-blue",
    53: "asphalt", 55: "dark-grass", 56: "grass", 57: "red brick",
}

# Wingdings glyphs (font 13) and the Symbol bullet (font 7) used as separators.
GLYPHS = {"dot": (13, "l"), "square": (13, "n"), "diamond": (13, "u"), "small square": (13, "\\'a7"),
          "bullet": (7, "\\'b7"), "star": (13, "\\'ab")}


@dataclass(frozen=True)
class Scheme:
    name: str
    body: int          # font of the text
    head: int          # font of the name and the section titles
    accent: int        # colour of titles and separators
    dark: int          # cell colours: dark marks, light boxes, highlighted dates
    light: int
    highlight: int
    glyph: str = "dot"
    twin: bool = True  # has a "Black & White" twin
    body_size: int = 20  # half-points


SCHEMES = [
    Scheme("Atlantic", 0, 10, 52, 24, 19, 19),
    Scheme("Biblos", 1, 1, 12, 12, 2, 27, "diamond"),
    Scheme("Blueprint", 11, 14, 49, 49, 19, 19, "square", body_size=19),
    Scheme("Calais", 17, 17, 50, 48, 21, 20),
    Scheme("Classical", 9, 9, 3, 9, 32, 32, "bullet", twin=False, body_size=21),
    Scheme("Clay", 4, 4, 5, 41, 27, 2, "diamond", body_size=22),
    Scheme("Cork", 8, 8, 39, 39, 21, 2, "square"),
    Scheme("Elegant", 4, 1, 51, 51, 32, 32, "diamond", body_size=22),
    Scheme("Georgia", 5, 5, 55, 55, 20, 20),
    Scheme("Gray", 0, 0, 9, 53, 32, 32, "small square", twin=False),
    Scheme("Mint", 10, 10, 56, 48, 20, 20),
    Scheme("Modernist", 17, 14, 57, 53, 32, 21, "square", twin=False),
    Scheme("Oldstyle", 2, 2, 38, 38, 2, 27, "star", body_size=19),
    Scheme("Orchid", 6, 6, 11, 11, 28, 28, "diamond", body_size=19),
    Scheme("Scanner Friendly", 0, 0, 3, 9, 0, 0, "bullet", twin=False),
    Scheme("Steel Frame", 8, 14, 52, 43, 32, 19, "square"),
    Scheme("Steely", 11, 11, 43, 52, 19, 32, "small square", body_size=19),
    Scheme("Techno", 8, 15, 49, 53, 19, 19, "square", twin=False),
    Scheme("Traditional", 9, 9, 24, 24, 32, 21, "bullet", twin=False, body_size=21),
    Scheme("Underwood Girls", 3, 3, 3, 9, 32, 32, "bullet", twin=False, body_size=19),
]


def grey_twin(scheme):
    return replace(scheme, name=scheme.name + " Black & White", accent=9, dark=53 if scheme.dark != 9 else 9,
                   light=32 if scheme.light else 0, highlight=32 if scheme.highlight else 0, twin=False)


def all_schemes():
    schemes = list(SCHEMES)
    schemes += [grey_twin(s) for s in SCHEMES if s.twin]
    return sorted(schemes, key=lambda s: s.name.encode())


def sheet_text(s):
    b, h, a, size = s.body, s.head, s.accent, s.body_size
    glyph_font, glyph = GLYPHS[s.glyph]
    paragraph = [
        ("default, normal", f"\\f{b}\\fs{size}\\sa40", ""),
        ("title", f"\\f{h}\\fs{size + 6}\\b\\cf{a}\\sb220\\sa60\\keepn", "default"),
        ("narrowTitle", f"\\f{h}\\fs{size + 2}\\b\\cf{a}\\sb140\\sa20\\keepn", "default"),
        ("skill_heading", f"\\f{h}\\fs{size}\\b\\i\\cf{a}\\sb100\\sa20\\keepn", "default"),
        ("name", f"\\f{h}\\fs{size + 22}\\b\\cf{a}\\sa40", "default"),
        ("bigName", f"\\f{h}\\fs{size + 36}\\b\\cf{a}\\sa40", "default"),
        ("degree, job_title, event_name", f"\\f{b}\\fs{size + 1}\\b\\sb100\\keepn", "default"),
        ("place", f"\\f{b}\\fs{size - 1}\\i\\cf9\\sa40", "default"),
        ("bigBullet, bullet", f"\\f{b}\\fs{size}\\fi-240\\li240\\sa20", "default"),
        ("smallBullet", f"\\f{b}\\fs{size - 1}\\fi-200\\li200\\sa20", "default"),
        ("small", f"\\f{b}\\fs{size - 3}\\sa20", "default"),
        ("big", f"\\f{b}\\fs{size + 8}\\sa40", "default"),
        ("tiny", f"\\f{b}\\fs8", "default"),
    ]
    character = [
        # Character styles name their font and size: a reader that applies a
        # character style whole would otherwise fall back to its own defaults.
        ("default font, null_style", f"\\f{b}\\fs{size}"),
        ("big", f"\\f{b}\\fs{size + 8}"),
        ("cite, author, cursive", f"\\f{b}\\fs{size}\\i"),
        ("em, bold, publication_title", f"\\f{b}\\fs{size}\\b"),
        ("small", f"\\f{b}\\fs{size - 3}"),
        ("tiny", f"\\f{b}\\fs12"),
        ("url", f"\\f{b}\\fs{size - 3}\\cf{a}"),
        ("icon", f"\\f{glyph_font}\\fs{size - 6}\\cf{a} {glyph}"),
        ("bigIcon", f"\\f{glyph_font}\\fs{size + 4}\\cf{a} {glyph}"),
        ("title", f"\\f{h}\\b\\cf{a}"),
        ("narrowTitle", f"\\f{h}\\b\\cf{a}"),
        ("skill_heading", f"\\f{h}\\fs{size}\\b\\i"),
        ("name", f"\\f{h}\\fs{size + 22}\\b"),
        ("bigName", f"\\f{h}\\fs{size + 36}\\b"),
        ("degree, job_title, event_name", f"\\f{b}\\fs{size}\\b"),
        ("place", f"\\f{b}\\fs{size}\\i"),
        ("profile", f"\\f{b}\\fs{size}"),
    ]
    cells = [("light", s.light), ("dark", s.dark), ("highlight", s.highlight)]
    out = [s.name,
           f"Style sheet \"{s.name}\" of the résumé and cover-letter designs (written by tools/vbdesigns).",
           "", "Paragraph styles", "================"]
    for names, fmt, based in paragraph:
        out += ["", names, "{ name: " + names + "; style-def: s; format: " + fmt +
                (f"; based-on: {based}; next: {based}" if based else "") + " }"]
    out += ["", "Character styles", "================"]
    for names, fmt in character:
        out += ["", names, "{ name: " + names + "; style-def: cs; format: " + fmt + "; additive: yes }"]
    out += ["", "Cell styles", "==========="]
    for names, colour in cells:
        out += ["", names, "{ name: " + names + "; style-def: cell; format: " + CELL_COLOUR_NAMES[colour] + " }"]
    return "\n".join(out) + "\n"


def style_sheet_files():
    schemes = all_schemes()
    assert len(schemes) == 33, len(schemes)
    return {f"{510 + i}.rtfss": sheet_text(s) for i, s in enumerate(schemes)}
