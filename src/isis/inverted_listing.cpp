#include "isis/inverted_listing.h"

#include <cstdio>

namespace vb::isis {

std::string escapeListingValue(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == ' ' && (i == 0 || i + 1 == bytes.size())) out += "\\x20";
        else if (c < 0x20 || c >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += static_cast<char>(c);
    }
    return out;
}

Status writeDictionaryListing(const InvertedFile& file, std::string_view from, std::ostream& out) {
    Status failure;
    Status walk = file.forEachTerm(from, [&](const TermEntry& term) {
        auto postings = file.postingsAt(term.address);
        if (!postings) {
            failure = postings.status();
            return false;
        }
        out << "term " << term.tree << ' ' << postings->size() << ' ' << escapeListingValue(term.key) << '\n';
        for (const Posting& p : *postings)
            out << "post " << p.mfn << ' ' << p.id << ' ' << p.occurrence << ' ' << p.count << '\n';
        return true;
    });
    if (!walk) return walk;
    if (!failure) return failure;
    out << "eof\n";
    return {};
}

}  // namespace vb::isis
