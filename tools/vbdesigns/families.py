"""The design families: how each family draws the header, the section titles
and the rows of a section. A new family is one more entry of FAMILIES (a
Family with its look) and its variants in CATALOGUE; the section content is
shared by every family (sections.py)."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Family:
    name: str
    name_align: str = "left"          # alignment of the name and contact rows
    header_rule: str = "thick"        # border under the contact row ("none" for none)
    header_rule_style: str = ""       # cell style of the rule row's spacer cell
    title_align: str = "left"
    title_top: str = "none"           # borders of the title cell
    title_bottom: str = "thin"
    title_mark_style: str = ""        # cell style of the narrow cell left of a title
    content_rule: str = "none"        # left border of the content cells (a vertical rule)
    center_headers: bool = False      # job titles, places and degrees centred
    date_width: int = 18              # percent of the text width of a date column
    title_upper: bool = False         # section titles in capitals
    title_style: str = ""             # cell style of the title cell: a bar behind the title ("light", "dark")
    title_left: str = "none"          # left border of the title cell (with the bottom one: a set-square corner)
    title_icon: bool = False          # the sheet's big symbol glyph left of each title
    title_tab: int = 0                # a title bar only this many percent wide, a rule running on after it
    rule_across: bool = False         # the title's rules run through the narrow cell too, edge to edge
    name_band: str = ""               # cell style behind the name row (a band across the page)
    title_gap_row: bool = False       # the gap above a title is a row of its own (see Design.title_row)
    title_colour: int = 0             # colour number of the title text where the sheet's accent would not show
    lead_width: int = 2               # percent of the narrow first cell of title and item rows
    titles_over_content: bool = False # with dates in the left margin, titles start where the content does


@dataclass(frozen=True)
class Variant:
    condensed: bool = False
    boxed: bool = False
    dates: str = "inline"             # inline, highlighted, margin1 (left column), margin2 (right column)

    def suffix(self):
        words = ["condensed" if self.condensed else "basic"]
        extras = []
        if self.boxed:
            extras.append("boxed profile")
        if self.dates == "highlighted":
            extras.append("highlighted dates")
        elif self.dates == "margin1":
            extras.append("margin dates 1")
        elif self.dates == "margin2":
            extras.append("margin dates 2")
        text = " ".join(words)
        if extras:
            # Names whose only extra is highlighted dates carry two blanks
            # before "with" in the catalogue, and keep them.
            joiner = "  with " if extras == ["highlighted dates"] else " with "
            text += joiner + " and ".join(extras)
        return text


FAMILIES = {
    "Cross": Family("Cross", header_rule="thick", header_rule_style="dark", title_bottom="thin",
                    title_mark_style="dark", content_rule="hair"),
    "Professional": Family("Professional", header_rule="normal", title_bottom="normal", title_upper=True),
    "Centered": Family("Centered", name_align="centered", header_rule="thin", title_align="centered",
                       title_top="hair", title_bottom="hair", center_headers=True),
    "Icon": Family("Icon", header_rule="thin", title_bottom="none", title_icon=True, lead_width=6),
    "Light bar": Family("Light bar", header_rule="none", title_gap_row=True, title_style="light", title_mark_style="light",
                        title_bottom="hair", rule_across=True, title_colour=3),
    "Set square": Family("Set square", header_rule="normal", title_left="thick", title_bottom="thin",
                         content_rule="hair", lead_width=3, titles_over_content=True),
    "Dark bars": Family("Dark bars", header_rule="thick", title_gap_row=True, title_style="dark", title_mark_style="dark",
                        title_bottom="none"),
    "Dark bars II": Family("Dark bars II", header_rule="none", title_gap_row=True, name_band="dark", title_style="dark", title_mark_style="dark",
                           title_bottom="none", title_tab=34),
    "Horizontal lines": Family("Horizontal lines", header_rule="none", title_gap_row=True, title_top="thick", title_bottom="hair",
                               rule_across=True, title_upper=True),
}


# Every design of the catalogue, in catalogue order.
CATALOGUE_NAMES = [
    "Centered basic with boxed profile", "Centered basic", "Centered condensed with boxed profile", "Centered condensed",
    "Cross basic  with highlighted dates", "Cross basic with boxed profile and highlighted dates",
    "Cross basic with boxed profile and margin dates 1", "Cross basic with boxed profile and margin dates 2",
    "Cross basic with boxed profile", "Cross basic with margin dates 1", "Cross basic with margin dates 2", "Cross basic",
    "Cross condensed  with highlighted dates", "Cross condensed with boxed profile and highlighted dates",
    "Cross condensed with boxed profile and margin dates 1", "Cross condensed with boxed profile and margin dates 2",
    "Cross condensed with boxed profile", "Cross condensed with margin dates 1", "Cross condensed with margin dates 2",
    "Cross condensed", "Dark bars II basic", "Dark bars II condensed", "Dark bars basic", "Dark bars condensed",
    "Horizontal lines condensed  with highlighted dates", "Horizontal lines condensed",
    "Icon basic  with highlighted dates", "Icon basic with boxed profile and highlighted dates",
    "Icon basic with boxed profile and margin dates 1", "Icon basic with boxed profile and margin dates 2",
    "Icon basic with margin dates 1", "Icon basic with margin dates 2", "Icon condensed  with highlighted dates",
    "Icon condensed with boxed profile and highlighted dates", "Icon condensed with boxed profile and margin dates 1",
    "Icon condensed with boxed profile and margin dates 2", "Icon condensed with margin dates 1",
    "Icon condensed with margin dates 2", "Light bar basic  with highlighted dates",
    "Light bar basic with boxed profile and highlighted dates", "Light bar basic with boxed profile and margin dates 1",
    "Light bar basic with boxed profile and margin dates 2", "Light bar basic with margin dates 1",
    "Light bar basic with margin dates 2", "Light bar condensed  with highlighted dates",
    "Light bar condensed with boxed profile and highlighted dates",
    "Light bar condensed with boxed profile and margin dates 1",
    "Light bar condensed with boxed profile and margin dates 2", "Light bar condensed with margin dates 1",
    "Light bar condensed with margin dates 2", "Professional basic  with highlighted dates",
    "Professional basic with boxed profile and highlighted dates",
    "Professional basic with boxed profile and margin dates 1",
    "Professional basic with boxed profile and margin dates 2", "Professional basic with margin dates 1",
    "Professional basic with margin dates 2", "Professional condensed  with highlighted dates",
    "Professional condensed with boxed profile and highlighted dates",
    "Professional condensed with boxed profile and margin dates 1",
    "Professional condensed with boxed profile and margin dates 2", "Professional condensed with margin dates 1",
    "Professional condensed with margin dates 2", "Set square basic with margin dates 1",
    "Set square basic with margin dates 2", "Set square condensed with margin dates 1",
    "Set square condensed with margin dates 2",
]


def parse_design_name(name):
    """(family, variant) of a catalogue name, else None. Longer family names
    are tried first ("Dark bars II" before "Dark bars")."""
    for family in sorted(FAMILIES, key=len, reverse=True):
        prefix = family + " "
        if not name.startswith(prefix):
            continue
        rest = name[len(prefix):]
        condensed = rest.startswith("condensed")
        rest = rest[len("condensed" if condensed else "basic"):].strip()
        boxed = "boxed profile" in rest
        dates = "inline"
        if "highlighted dates" in rest:
            dates = "highlighted"
        elif "margin dates 1" in rest:
            dates = "margin1"
        elif "margin dates 2" in rest:
            dates = "margin2"
        variant = Variant(condensed, boxed, dates)
        if f"{family} {variant.suffix()}" != name:
            raise ValueError(f"design name does not spell its variant: {name!r}")
        return FAMILIES[family], variant
    return None
