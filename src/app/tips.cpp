#include "app/tips.h"

#include "foundation/resources.h"
#include "foundation/text_util.h"

#include <system_error>

namespace vb::app {
namespace {

constexpr isis::Tag kTipTag = 10;
constexpr std::string_view kTipList = "tips/tips.txt";
constexpr std::string_view kAttributionMark = "-- ";

// The reserved characters of sub-field text never enter a record.
std::string Storable(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '^') out += c;
    std::string::size_type at;
    while ((at = out.find("\xC2\xA7")) != std::string::npos) out.erase(at, 2);
    return out;
}

}  // namespace

std::vector<TipText> ParseTipList(std::string_view list) {
    std::vector<TipText> tips;
    TipText current;
    const auto flush = [&] {
        if (!current.text.empty()) tips.push_back(std::move(current));
        current = {};
    };
    while (!list.empty()) {
        const auto end = list.find('\n');
        std::string line = foundation::TrimEx(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (line.starts_with('#')) continue;
        if (line.empty()) {
            flush();
        } else if (line.starts_with(kAttributionMark)) {
            current.attribution = foundation::TrimEx(std::string_view(line).substr(kAttributionMark.size()));
        } else {
            if (!current.text.empty()) current.text += ' ';
            current.text += line;
        }
    }
    flush();
    return tips;
}

Status EnsureTipsDatabase(isis::IsisApplication& engine, const std::filesystem::path& base) {
    const std::filesystem::path resolved = engine.resolve(base);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(resolved.string() + ".mst"), error)) return Status();
    std::filesystem::create_directories(resolved.parent_path(), error);
    const auto list = resources::find(kTipList);
    if (!list) return Status::failure("the built-in tips are missing");
    auto space = engine.createSpace(resolved);
    if (!space) return Status::failure(space.message());
    for (const TipText& tip : ParseTipList(*list)) {
        auto mfn = space->newRecord(0);
        if (!mfn) return Status::failure(mfn.message());
        std::string value = "^c" + Storable(tip.text);
        if (!tip.attribution.empty()) value += "^a" + Storable(tip.attribution);
        isis::Record record(*mfn);
        record.add(kTipTag, std::move(value));
        if (Status put = space->put(0, std::move(record)); !put) return put;
        if (Status written = space->write(0); !written) return written;
    }
    return space->sync();
}

TipBook::TipBook(isis::IsisApplication& engine, const std::filesystem::path& base) {
    auto space = engine.openSpace(base, {.readOnly = true});
    if (!space || !space->setDisplayFormat(kTipFormat)) return;
    m_space.emplace(std::move(*space));
    m_count = m_space->recordCount();
}

std::optional<TipBook::Shown> TipBook::Show(int number) {
    if (!m_space || m_count < 1) return std::nullopt;
    if (number < 1 || number > m_count) number = 1;
    for (int tried = 0; tried < m_count; ++tried, number = number % m_count + 1) {
        if (!m_space->read(0, number) || m_space->record(0).status() != isis::RecordStatus::Active) continue;
        auto text = m_space->formatRecord(0);
        if (text) return Shown{number, std::move(*text)};
    }
    return std::nullopt;
}

}  // namespace vb::app
