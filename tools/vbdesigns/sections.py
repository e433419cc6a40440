"""Writes the display formats of the designs. Every function returns format
text (the engine's format language) that prints design-spec lines: one
literal per line, "#" after each."""

from families import Family, Variant

ACHIEVEMENT_CODES = "qrstuvwxyz"

CHAINS = {
    "first": "v102:'t'",
    "short": "v103:'t'",
    "fifty": "v104:'t'",
    "other": "v102:'nil' and v103:'nil' and v104:'nil'",
}

ORDER = {
    # orientation -> (first job, every other situation)
    "normal": (["profile", "education", "skills", "experience", "meetings", "honors", "publications", "references"],
               ["profile", "experience", "skills", "education", "meetings", "honors", "publications", "references"]),
    "achievements": (["profile", "education", "skills", "selected", "experience", "meetings", "honors",
                      "publications", "references"],
                     ["profile", "selected", "experience", "skills", "education", "meetings", "honors",
                      "publications", "references"]),
    "skill_headings": (["profile", "education", "skills", "experience", "meetings", "honors", "publications",
                        "references"],
                       ["profile", "experience", "skills", "education", "meetings", "honors", "publications",
                        "references"]),
}

# Experience lists per orientation and chain: (field, layout, grouped, with achievements).
# "job": ^j title ^c company ^e duties ^b-^f; "related": ^a heading ^c place ^n duties ^b-^e.
EXPERIENCE = {
    "normal": {"first": [(2002, "related", False, True), (2003, "job", False, True)],
               "*": [(2003, "job", False, True), (2002, "related", False, True)]},
    "achievements": {"first": [(2006, "related", True, False), (2007, "job", True, False)],
                     "fifty": [(2007, "job", True, False), (2006, "related", True, False)],
                     "*": [(2010, "job", True, False)]},
    "skill_headings": {"first": [(2000, "related", True, True), (2001, "job", True, True)],
                       "*": [(2005, "job", True, True)]},
}


def lit(text):
    assert "'" not in text, text
    return "'" + text + "'"


def line(text):
    return lit(text) + "#"


def join(*parts):
    return ",".join(p for p in parts if p)


def para(style, text, align=None):
    return join(line("(p"), line(f"(ps={style})"), line(f"(pa={align})") if align else "",
                f"'(pt=',{text},')'#", line("p)"))


def cell(width, *content, style="", borders=None, align=None, key=""):
    leaves = [line(f"(cw={width})")]
    if key:
        leaves.append(line(f"(cell-key={key})"))
    if style:
        leaves.append(line(f"(cs={style})"))
    if align:
        leaves.append(line(f"(ca={align})"))
    for side, width_name in (borders or {}).items():
        if width_name and width_name != "none":
            leaves.append(line(f"(c{side[0]}b={width_name})"))
    return join(line("(c"), *leaves, *content, line("c)"))


def lead(style="", width=2, content="", borders=None):
    """The narrow first cell of a row. Its key makes the builder spread the
    row over the text width of this document's own margins before the widths
    are applied (without it the row keeps the width of the default margins)."""
    return cell(width, *([content] if content else []), style=style, key="lead", borders=borders)


def row(*cells):
    return join(line("(r"), *cells, line("r)")) + "\n"


def guarded(condition, body):
    return f"if {condition} then {body} fi"


def dates(f, start, end):
    return (f"if a({f}^k) then {f}^{start},if p({f}^{start}) and p({f}^{end}) then ' - ' fi,{f}^{end} fi")


def year(f, code):
    return f"if a({f}^k) then {f}^{code} fi"


def has_date(f, *codes):
    return "a(" + f + "^k) and (" + " or ".join(f"p({f}^{c})" for c in codes) + ")"


class Design:
    """Format writer of one family and variant."""

    def __init__(self, family: Family, variant: Variant):
        self.f = family
        self.v = variant
        self.title_style = "narrowTitle" if variant.condensed else "title"
        self.header_align = "centered" if family.center_headers else None
        self.body_align = self.header_align
        self.lead_width = family.lead_width
        self.body_width = 100 - family.lead_width

    # Document, name and contact rows ------------------------------------
    def doc_leaves(self):
        margin = 720 if self.v.condensed else 1080
        return join(line("(paper-width=12240)"), line("(paper-height=15840)"),
                    *(line(f"({side}-margin={margin})") for side in ("left", "right", "top", "bottom")))

    def name_text(self):
        return ("if p(v10^d) then v10^d,' ' fi,if p(v10^n) then v10^n,' ' fi,v10^a,"
                "if p(v10^s) then ', ',v10^s fi")

    def contact_text(self):
        sep = "' <icon=> '"
        parts = join(
            f"if p(v14^s) then {sep},v14^s fi",
            f"if p(v14^v) or p(v14^p) or p(v14^z) then {sep},v14^v,"
            "if p(v14^v) and (p(v14^p) or p(v14^z)) then ', ' fi,v14^p,if p(v14^p) and p(v14^z) then ' ' fi,v14^z fi",
            f"if p(v14^c) then {sep},v14^c fi",
            f"if p(v20) then {sep},(v20^t,if p(v20^t) then ': ' fi,v20^z,if iocc<nocc(v20) then ', ' fi) fi",
            f"if p(v24) then {sep},'<url=',v24,'>' fi",
            f"if p(v26) then {sep},'<url=',v26,'>' fi")
        return f"mid(s({parts}),10,99999)"

    def header(self):
        align = self.f.name_align
        rule = {"bottom": self.f.header_rule}
        band = self.f.name_band
        return join(line("(doc"), self.doc_leaves(),
                    row(lead(band), cell(98, para("name", self.name_text(), align), style=band)),
                    row(lead(self.f.header_rule_style),
                        cell(98, guarded("p(v14) or p(v20) or p(v24) or p(v26)",
                                         para("small", self.contact_text(), align)), borders=rule)))

    # Section frame --------------------------------------------------------
    def title_row(self, label):
        f = self.f
        text = f"mpu,v{label}[1],mpl" if f.title_upper else f"v{label}[1]"
        borders = {"top": f.title_top, "bottom": f.title_bottom, "left": f.title_left}
        lead_borders = {"top": f.title_top, "bottom": f.title_bottom} if f.rule_across else None
        icon = para(self.title_style, "'<bigIcon=>'", "centered") if f.title_icon else ""
        mark = lead(f.title_mark_style, self.lead_width, icon, lead_borders)
        width = self.body_width
        if f.titles_over_content and self.v.dates == "margin1":
            # Dates hang in the left margin: the title starts over the content.
            mark = join(mark, cell(f.date_width, borders=lead_borders))
            width -= f.date_width
        if f.title_gap_row:
            # Text in a bar or between rules sits in the middle of it: the gap
            # above the section is a row of its own, not the paragraph's
            # space before (which would fall inside the bar or the rules).
            # (The accent colour of a sheet is often the bar's own hue: a
            # light bar takes a title colour of its own.)
            colour = f"\\cf{f.title_colour}" if f.title_colour else ""
            title = para(self.title_style, f"'\\sb40\\sa40{colour} '," + text, f.title_align)
            spacer = row(lead(), cell(98, para("tiny" if self.v.condensed else "small", "'\\~'")))
        else:
            title, spacer = para(self.title_style, text, f.title_align), ""
        if f.title_tab:
            cells = join(cell(f.title_tab, title, style=f.title_style),
                         cell(width - f.title_tab, borders={"bottom": "thick"}))
        else:
            cells = cell(width, title, style=f.title_style, borders=borders)
        return spacer + row(mark, cells)

    def content_borders(self):
        return {"left": self.f.content_rule}

    def item_row(self, content, date=None, date_test=None):
        """One row of a section: the narrow first cell, then the content, and
        the date in its own column where the variant puts it there (the
        column stays, empty, when an item shows no date)."""
        dw = self.f.date_width
        where = self.v.dates if date else "inline"
        if where == "margin1":
            return row(lead(width=self.lead_width), cell(dw, guarded(date_test, para("small", date))),
                       cell(self.body_width - dw, content, borders=self.content_borders()))
        if where == "margin2":
            return row(lead(width=self.lead_width), cell(self.body_width - dw, content, borders=self.content_borders()),
                       cell(dw, guarded(date_test, para("small", date, "right"))))
        if where == "highlighted":
            return row(lead(width=self.lead_width), cell(self.body_width - dw, content, borders=self.content_borders()),
                       cell(dw, guarded(date_test, para("small", date, "centered")), style="highlight"))
        return self.full_row(content, borders=self.content_borders())

    def full_row(self, content, style="", borders=None):
        """A row whose content takes the whole text column: under the title,
        so past the date margin where titles start over the content."""
        cells = [lead(width=self.lead_width)]
        width = self.body_width
        if self.f.titles_over_content and self.v.dates == "margin1":
            cells.append(cell(self.f.date_width))
            width -= self.f.date_width
        return row(*cells, cell(width, content, style=style, borders=borders))

    def bullet(self, text):
        """An achievement: the sheet's glyph, then the text, hanging."""
        return para("smallBullet", f"'<icon=>  ',{text}", self.body_align)

    def inline_dates(self):
        return self.v.dates == "inline"

    # Occurrence content ---------------------------------------------------
    def org_line(self, org, date, date_test):
        """The place of an item with its dates when they are printed inline."""
        if self.inline_dates() and date:
            text = join(org, f"if p({org}) and {date_test} then ', ' fi", date)
            test = f"p({org}) or {date_test}"
        else:
            text, test = org, f"p({org})"
        return guarded(test, para("place", text, self.header_align))

    def experience_rows(self, tag, layout, grouped, achievements):
        f = f"v{tag}"
        if layout == "job":
            title, org, duties, date_codes = f"{f}^j", f"{f}^c", f"{f}^e", ("b", "f")
        else:
            title, org, duties, date_codes = f"{f}^a", f"{f}^c", f"{f}^n", ("b", "e")
        date = dates(f, *date_codes)
        date_test = has_date(f, *date_codes)
        paras = []
        if grouped:
            paras.append(guarded(f"p({f}^a)", para("skill_heading", f"{f}^a", self.header_align)))
            if layout == "related":
                title = ""
        if self.v.condensed:
            text = join(f"if p({title}) then '<job_title=',{title},'>' fi" if title else "",
                        f"if {'p(' + title + ') and ' if title else ''}p({org}) then ', ' fi" if title else "",
                        f"if p({org}) then '<place=',{org},'>' fi",
                        join(f"if ({('p(' + title + ') or ') if title else ''}p({org})) and {date_test} then ', ' fi",
                             date) if self.inline_dates() else "")
            test = " or ".join(x for x in (f"p({title})" if title else "", f"p({org})",
                                           date_test if self.inline_dates() else "") if x)
            paras.append(guarded(test, para("default", text, self.header_align)))
        else:
            if title:
                paras.append(guarded(f"p({title})", para("job_title", title, self.header_align)))
            paras.append(self.org_line(org, date, date_test))
        paras.append(guarded(f"p({duties})", para("default", duties, self.body_align)))
        if achievements:
            for code in ACHIEVEMENT_CODES:
                paras.append(guarded(f"p({f}^{code})", self.bullet(f"{f}^{code}")))
        return self.each(tag, self.item_row(join(*paras), None if self.inline_dates() else date, date_test))

    def each(self, tag, row_text):
        """The rows of every occurrence of a field, when it has any."""
        return guarded(f"p(v{tag})", "(" + row_text + ")")

    def education_rows(self, tag):
        f = f"v{tag}"
        date = year(f, "a")
        date_test = has_date(f, "a")
        course = f"{f}^b,if p({f}^h) then ' [',{f}^h,']' fi" if tag == 42 else f"{f}^b"
        gpa = ""
        if tag != 42:
            gpa = guarded(f"p({f}^g)" + (f" or p({f}^m)" if tag == 41 else ""), para("default", join(
                "'<small='",
                f"if p({f}^g) then v1013[1],': ',{f}^g,if p({f}^o) then ' / ',{f}^o fi fi",
                (f"if p({f}^m) then if p({f}^g) then '; ' fi,v1014[1],': ',{f}^m,"
                 f"if p({f}^n) then ' / ',{f}^n fi fi") if tag == 41 else "",
                "'>'"), self.body_align))
        if self.v.condensed:
            text = join(f"if p({f}^b) then '<degree=',{course},'>' fi",
                        f"if p({f}^b) and p({f}^c) then ', ' fi",
                        f"if p({f}^c) then '<place=',{f}^c,'>' fi",
                        join(f"if (p({f}^b) or p({f}^c)) and {date_test} then ', ' fi", date)
                        if self.inline_dates() else "")
            paras = [para("default", text, self.header_align)]
        else:
            paras = [guarded(f"p({f}^b)", para("degree", course, self.header_align)),
                     self.org_line(f"{f}^c", date, date_test)]
        paras.append(gpa)
        return self.each(tag, self.item_row(join(*paras), None if self.inline_dates() else date, date_test))

    # Sections ---------------------------------------------------------------
    def section(self, name, orientation, chain):
        if name == "profile":
            boxed = {"top": "thin", "bottom": "thin", "left": "thin", "right": "thin"} if self.v.boxed else None
            body = self.full_row(para("default", "'<profile=',v50,'>'", self.body_align),
                                 style="light" if self.v.boxed else "", borders=boxed or self.content_borders())
            return guarded("p(v50)", join(self.title_row(1004), body))
        if name == "education":
            return guarded("p(v41) or p(v40) or p(v42)",
                           join(self.title_row(1023), self.education_rows(41), self.education_rows(40),
                                self.education_rows(42)))
        if name == "skills":
            def listing(tag):
                return self.each(tag, self.item_row(
                    para("default", f"'<em=',v{tag}^t,'>',if p(v{tag}^z) then ': ',v{tag}^z fi", self.body_align)))
            together = guarded("p(v2008)", join(self.title_row(1026), listing(2008)))
            apart = join(guarded("p(v60)", join(self.title_row(1030), listing(60))),
                         guarded("p(v61)", join(self.title_row(1031), listing(61))))
            return f"if p(v2008) then {together} else {apart} fi"
        if name == "selected":
            return guarded("p(v2004)", join(self.title_row(1029),
                                            self.each(2004, self.item_row(self.bullet("v2004")))))
        if name == "experience":
            lists = EXPERIENCE[orientation].get(chain, EXPERIENCE[orientation]["*"])
            test = " or ".join(f"p(v{tag})" for tag, *_ in lists)
            return guarded(test, join(self.title_row(1028), *(self.experience_rows(*spec) for spec in lists)))
        if name == "meetings":
            f = "v63"
            date = year(f, "d")
            text = join(f"'<event_name=',{f}^a,'>'",
                        f"if p({f}^p) then ', ',{f}^p fi",
                        f"if p({f}^l) then '. ',{f}^l fi",
                        join(f"if {has_date(f, 'd')} then ', ' fi", date) if self.inline_dates() else "")
            rows = self.each(63, self.item_row(para("default", text, self.body_align), None if self.inline_dates() else date,
                                               has_date(f, "d")))
            return guarded("p(v63)", join(self.title_row(1008), rows))
        if name == "honors":
            return guarded("p(v2011)", join(self.title_row(1027), self.each(2011, self.item_row(para("default", "v2011", self.body_align)))))
        if name == "publications":
            f = "v62"
            text = join(f"if p({f}^a) then '<author=',{f}^a,'>. ' fi",
                        f"if p({f}^d) then '<publication_title=',{f}^d,'>' fi",
                        f"if p({f}^s) then '. <cursive=',{f}^s,'>' fi")
            return guarded("p(v62)", join(self.title_row(1007), self.each(62, self.item_row(para("default", text, self.body_align)))))
        if name == "references":
            f = "v54"
            who = (f"'<em=',if p({f}^d) then {f}^d,' ' fi,if p({f}^n) then {f}^n,' ' fi,{f}^a,"
                   f"if p({f}^s) then ', ',{f}^s fi,'>'")
            role = f"{f}^j,if p({f}^j) and p({f}^c) then ', ' fi,{f}^c"
            reach = f"{f}^p,if p({f}^p) and p({f}^e) then ' <icon=> ' fi,if p({f}^e) then '<url=',{f}^e,'>' fi"
            content = join(para("default", who, self.body_align),
                           guarded(f"p({f}^j) or p({f}^c)", para("default", role, self.body_align)),
                           guarded(f"p({f}^p) or p({f}^e)", para("small", reach, self.body_align)))
            return guarded("p(v54)", join(self.title_row(1009), self.each(54, self.item_row(content))))
        raise ValueError(name)

    # Whole files ------------------------------------------------------------
    def resume(self, orientation):
        pieces = [self.header()]
        for chain, condition in CHAINS.items():
            order = ORDER[orientation][0 if chain == "first" else 1]
            for name in order:
                pieces.append(f"if {condition} then\n{self.section(name, orientation, chain)}\nfi\n")
        pieces.append(line("doc)") + "\n")
        return "{}".join(pieces)

    def cover(self):
        head = join(
            "v100,'\\par '",
            "if p(v116) then v116,'\\par ' fi",
            "if p(v117) then v117,'\\par ' fi",
            "if p(v110) then v110,'\\par ' fi",
            "if p(v111) then v111,'\\par ' fi",
            "'\\par '",
            "if p(v101) then v101,'\\par ' fi")
        ns = lambda fmt: f"'<null_style=',{fmt},'>'"
        # A sentence that ends with an inserted word ends with its dot, not a second one.
        stop = lambda fmt: f"if right({fmt},1)<>'.' then '.' fi"
        gap = "'\\par '"
        listing = lambda tag: f"(if iocc>1 then if iocc=nocc(v{tag}) then ' and ' else ', ' fi fi,{ns(f'v{tag}')})"
        listing_sub = lambda tag: (f"(if iocc>1 then if iocc=nocc(v{tag}) then ' and ' else ', ' fi fi,"
                                   f"{ns(f'v{tag}^t')})")
        ad = (f"'I am writing to apply for the position of ',{ns('v120')},"
              f"if p(v121) then ' [',v121,']' fi,"
              f"if p(v122) then ' advertised in ',{ns('v122')} fi,"
              f"' at ',{ns('v110')},{stop('v110')}")
        early = (f"if p(v1001) then {ad} else 'I am writing to ask about entry-level openings at ',{ns('v110')},"
                 f"' that would suit a motivated newcomer.' fi")
        first = join(early, "' '",
                     f"if p(v41) then 'I have earned a ',{ns('v41[1]^b')},' from ',{ns('v41[1]^c')},"
                     f"', which prepared me well for this work.' "
                     f"else if p(v40) then 'My work-related experience in ',{listing(40)},"
                     f"' has given me a practical start in the field.' fi fi")
        other_open = (f"if p(v1001) then {ad} else 'I am writing to ask whether ',{ns('v110')},"
                      f"' has an opening for an experienced professional with my background.' fi")
        other = join(other_open, "' '",
                     f"if p(v40) then 'Over the years I have built a long and consistent work history in ',"
                     f"{listing(40)},'. ' fi",
                     f"if p(v41) then 'I also hold a ',{ns('v41[1]^b')},' from ',{ns('v41[1]^c')},{stop('v41[1]^c')},' ' fi",
                     f"'I am confident that my experience would be of real value to ',{ns('v110')},{stop('v110')}")
        opening = f"if v102:'t' or v103:'t' then {first} else {other} fi,{gap}"
        skills = (f"if p(v60) or p(v61) then "
                  f"if p(v60) then 'My proficiency in ',{listing_sub(60)} fi,"
                  f"if p(v60) and p(v61) then ' as well as my knowledge of ',{listing_sub(61)} "
                  f"else if p(v61) then 'My knowledge of ',{listing_sub(61)} fi fi,"
                  f"' would let me contribute from the first day.',{gap} fi")
        closing = (f"'I would welcome the opportunity to discuss how I can contribute to ',{ns('v110')},"
                   f"{stop('v110')},' Thank you for your time and consideration.',{gap}")
        name = "if p(v10^n) then v10^n,' ' fi,v10^a,if p(v10^s) then ', ',v10^s fi"
        letter = row(lead(), cell(98, para("default", head)))
        body = row(lead(), cell(98, para("default", opening), guarded("p(v60) or p(v61)", para("default", skills)),
                                 para("default", closing), para("default", "'Sincerely,\\par \\par '"),
                                 para("default", name), para("small", "'Enclosure'")))
        return "{}".join([self.header(), letter + body, line("doc)") + "\n"])
