/*
 * Builds an RTF company card from the text the card format prints, one "key:value" line per item.
 * CardItems parses that text into lists of values per key. CompanyCardRtf then lays the card out
 * as table rows through CardWriter: name and icon, banner, sector, and the address block with
 * phone, fax and web. Contacts, financial figures and profile follow, each with a heading only
 * when it has content. User text goes through CardWriter::text before it enters the RTF, and
 * finish closes the group the constructor opened.
 */
#include "company/company_card.h"

#include <map>
#include <vector>

#include "company/company_store.h"
#include "document/rtf_text.h"
#include "foundation/resources.h"

namespace vb::company {

namespace {

// The card's fonts and colours. f14 carries the icon glyphs.
constexpr std::string_view kFonts =
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Book Antiqua;}{\\f2\\froman Bookman Old Style;}"
    "{\\f3\\fmodern Courier New;}{\\f4\\froman Garamond;}{\\f5\\froman Georgia;}{\\f6\\fswiss Lucida Sans;}"
    "{\\f7\\ftech\\fcharset2 Symbol;}{\\f8\\fswiss Tahoma;}{\\f9\\froman Times New Roman;}"
    "{\\f10\\fswiss Trebuchet MS;}{\\f11\\fswiss Verdana;}{\\f12\\ftech\\fcharset2 Webdings;}"
    "{\\f13\\fdecor\\fcharset2 Wingdings;}{\\f14\\fswiss DejaVu Sans;}}";
// Written in order into the colour table after an empty first entry, so RTF colour n is
// kColours[n-1]. The index constants below, and any \cf or \clcbpat number, must stay between 1
// and 37.
constexpr int kColours[37][3] = {
    {127, 255, 212}, {255, 228, 196}, {0, 0, 0},       {0, 0, 255},     {128, 64, 47},   {127, 255, 0},
    {0, 255, 255},   {0, 128, 128},   {90, 90, 90},    {0, 128, 0},     {128, 0, 128},   {128, 0, 0},
    {72, 61, 139},   {128, 128, 0},   {255, 215, 0},   {128, 128, 128}, {0, 255, 0},     {173, 216, 230},
    {144, 238, 144}, {255, 255, 224}, {150, 205, 0},   {255, 0, 255},   {0, 0, 128},     {85, 107, 47},
    {255, 165, 0},   {255, 218, 185}, {255, 157, 180}, {160, 32, 240},  {255, 0, 0},     {46, 139, 87},
    {192, 192, 192}, {106, 90, 205},  {135, 206, 235}, {64, 224, 208},  {255, 255, 255}, {255, 255, 0},
    {0, 154, 205}};
constexpr int kGold = 15, kSkyBlue = 37, kLightYellow = 20, kHeading = 13, kLink = 23, kWhite = 35;
constexpr std::string_view kBuildingIcon = "\xE2\x8C\x82";  // ⌂
constexpr std::string_view kContactsIcon = "\xE2\x98\x8E";  // ☎
constexpr std::string_view kMoneyIcon = "$";
constexpr std::string_view kInfoIcon = "\xE2\x84\xB9";      // ℹ

// The card format's output: every value of each key, in order.
class CardItems {
public:
    explicit CardItems(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            // Lines end at CR or LF. A CR LF pair leaves an empty line between them, which has no
            // colon and is skipped.
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            // Split at the first colon, so values may hold colons. The key is kept exactly, and
            // the value loses only trailing spaces: "phone: 555 " stores " 555" under "phone".
            if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                std::string value(line.substr(colon + 1));
                while (!value.empty() && value.back() == ' ') value.pop_back();
                m_items[std::string(line.substr(0, colon))].push_back(std::move(value));
            }
            start = end + 1;
        }
    }
    // one returns the first value even when it is empty. all drops empty values, so a key with
    // nothing after its colon counts as absent there.
    std::string one(const std::string& key) const {
        const auto it = m_items.find(key);
        return it == m_items.end() || it->second.empty() ? std::string() : it->second.front();
    }
    std::vector<std::string> all(const std::string& key) const {
        std::vector<std::string> values;
        if (const auto it = m_items.find(key); it != m_items.end())
            for (const std::string& v : it->second)
                if (!v.empty()) values.push_back(v);
        return values;
    }

private:
    std::map<std::string, std::vector<std::string>> m_items;
};

// Writes the rows of the card.
class CardWriter {
public:
    CardWriter() {
        // The group opened here is closed only by finish, which must be the last call.
        m_out = "{\\rtf1\\ansi\\ansicpg1252\\uc0\\deff0";
        m_out += kFonts;
        m_out += "{\\colortbl;";
        for (const auto& c : kColours)
            m_out += "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" +
                     std::to_string(c[2]) + ";";
        m_out += "}\\deftab360\\defformat\\margb1418\\margl1701\\margt1418\\margr1701"
                 "\\paperw12242\\paperh15842\\pgnstart2\\widowctrl\n";
    }

    // User text, escaped and written as Unicode.
    std::string text(std::string_view userText) const {
        std::string rtf;
        document::appendRtfUnicode(rtf, document::escapeRtfText(userText));
        return rtf;
    }

    // A row of cells: right edges, backgrounds (0 none) and the cells' RTF.
    void row(const std::vector<int>& edges, const std::vector<int>& backgrounds, const std::vector<std::string>& cells) {
        // Each cell's background comes before its \cellx, and backgrounds and cells must match
        // edges in number. Edges are right borders in twips.
        m_out += "\\trowd\\trql\\trgaph70\\trleft0";
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (backgrounds[i] > 0) m_out += "\\clcbpat" + std::to_string(backgrounds[i]);
            m_out += "\\cellx" + std::to_string(edges[i]);
        }
        m_out += "\n";
        for (const std::string& cell : cells) m_out += "\\pard\\intbl " + cell + "\\cell\n";
        m_out += "\\row\n";
    }
    // The margin cell and one content cell across the card.
    void wide(int background, const std::string& content) {
        // An empty margin cell of 340 twips, then the content out to 8600, the same right edge the
        // other rows use.
        row({340, 8600}, {background, background}, {"", content});
    }
    void heading(std::string_view icon, int iconSize, bool boldIcon, const std::string& title) {
        // The empty row above each heading spaces the sections apart.
        wide(0, "");
        // \fs counts half-points, hence the doubling: an iconSize of 26 writes \fs52.
        wide(0, "{\\f14\\fs" + std::to_string(iconSize * 2) + "\\cf" + std::to_string(kHeading) +
                    (boldIcon ? "\\b " : " ") + text(icon) + "}  {\\f5\\fs25\\b\\cf" + std::to_string(kHeading) + " " +
                    text(title) + "}");
    }
    std::string finish() { return m_out + "}"; }

private:
    std::string m_out;
};

bool aboveZero(const std::string& figure) {
    // True when any digit from 1 to 9 appears: "0", "0.00" and "" give false, "0.5" gives true.
    for (char c : figure)
        if (c >= '1' && c <= '9') return true;
    return false;
}

std::string joined(const CardWriter& w, const std::vector<std::string>& values, std::string_view separator) {
    std::string out;
    // The separator goes before every value but the first, and it is written without escaping.
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? std::string(separator) : "") + w.text(values[i]);
    return out;
}

}  // namespace

std::string_view CompanyCardFormat() {
    const auto text = resources::find("company/card.pft");
    // Without the resource, the format is empty.
    return text ? *text : std::string_view();
}

std::string CompanyCardRtf(std::string_view formatOutput) {
    const CardItems items(formatOutput);
    CardWriter w;
    w.row({340, 7749, 8600}, {0, 0, 0},
          {"", "\\ql{\\f11\\fs40 " + w.text(items.one("name")) + "}",
           "\\qr{\\f14\\fs56\\cf" + std::to_string(kGold) + " " + w.text(kBuildingIcon) + "}"});

    std::string banner;
    // A day, when present, fills the banner. Otherwise the relevance does, but only when above
    // zero. With neither, the gold row shows empty.
    if (const std::string day = items.one("day"); !day.empty())
        banner = "{\\cf" + std::to_string(kWhite) + " " + w.text(day) + "}";
    else if (const long relevance = WholeNumber(items.one("relevance")); relevance > 0)
        banner = std::to_string(relevance) + "% relevant";
    w.wide(kGold, "\\qr{\\f11\\fs24\\i " + banner + "}");
    w.wide(kSkyBlue, "\\qr{\\f11\\fs24\\i\\cf" + std::to_string(kWhite) + " " + w.text(items.one("sector")) + "}");
    w.wide(kLightYellow, "");

    std::string address = "{\\f8\\fs24 " + w.text(items.one("street")) + "\\line " + w.text(items.one("city")) + ", " +
                          w.text(items.one("state")) + "  " + w.text(items.one("postal")) + "\\line\\line}";
    auto numbers = [&](const std::string& labelKey, const std::string& key) {
        const std::vector<std::string> values = items.all(key);
        if (values.empty()) return;
        address += "{\\f11\\fs24\\i " + w.text(items.one(labelKey)) + "}{\\f8\\fs24 : " + joined(w, values, "; ") +
                   "\\line}";
    };
    numbers("phonelabel", "phone");
    numbers("faxlabel", "fax");
    const std::vector<std::string> webs = items.all("web");
    const std::string link = "{\\f11\\fs24\\ul\\cf" + std::to_string(kLink) + " ";
    // A single address gets a line of its own; several are written one after another, each
    // followed by a semicolon.
    if (webs.size() == 1) address += "\\line " + link + w.text(webs.front()) + "}";
    else
        for (const std::string& web : webs) address += link + w.text(web) + "}{\\f11\\fs24 ;} ";
    w.wide(kLightYellow, address);

    const std::vector<std::string> contacts = items.all("contact");
    if (!contacts.empty()) {
        w.heading(kContactsIcon, 26, true, items.one("contactshead"));
        std::string lines;
        if (const std::string caption = items.one("caption"); !caption.empty()) {
            std::vector<std::string> names;
            // Only the part after the last '|' is shown. For a value with no bar, rfind gives npos
            // and npos + 1 wraps to 0, so the whole value is used.
            for (const std::string& contact : contacts) names.push_back(contact.substr(contact.rfind('|') + 1));
            lines = "{\\f8\\fs24\\i " + w.text(caption) + "}{\\f8\\fs24  : \\tab " + joined(w, names, ", ") + ". }";
        } else {
            for (std::size_t i = 0; i < contacts.size(); ++i) {
                const std::string& c = contacts[i];
                // Each contact is read as title|courtesy|name: "Director||Reception" yields title
                // "Director", an empty courtesy (so no courtesy word or space is written) and name
                // "Reception".
                const std::size_t bar1 = c.find('|'), bar2 = c.find('|', bar1 + 1);
                const std::string title = c.substr(0, bar1), courtesy = c.substr(bar1 + 1, bar2 - bar1 - 1),
                                  name = c.substr(bar2 + 1);
                if (i > 0) lines += "\\line ";
                lines += "{\\f8\\fs24\\i " + w.text(title) + "}{\\f8\\fs24  : \\tab " +
                         (courtesy.empty() ? "" : w.text(courtesy) + " ") + w.text(name) + "}";
            }
        }
        w.wide(kLightYellow, lines);
    }

    const std::string sales = items.one("sales"), employees = items.one("employees");
    // The financial section appears only when at least one figure is above zero, and each figure
    // row appears only for its own value.
    if (aboveZero(sales) || aboveZero(employees)) {
        w.heading(kMoneyIcon, 26, true, items.one("financialhead"));
        auto figure = [&](const std::string& label, const std::string& value) {
            w.row({340, 2500, 8600}, {kLightYellow, kLightYellow, kLightYellow},
                  {"", "{\\f8\\fs24\\i " + w.text(label) + " :}", "{\\f8\\fs24 " + value + "}"});
        };
        if (aboveZero(sales))
            figure(items.one("saleslabel"), w.text(sales) + " (" + w.text(items.one("units")) + ")");
        if (aboveZero(employees)) figure(items.one("employeeslabel"), w.text(employees));
    }

    if (const std::string profile = items.one("profile"); !profile.empty()) {
        w.heading(kInfoIcon, 24, true, items.one("profilehead"));
        w.wide(kLightYellow, "{\\f9\\fs24 " + w.text(profile) + "}");
    }
    return w.finish();
}

}  // namespace vb::company
