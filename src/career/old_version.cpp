#include "career/old_version.h"

#include "career/career_settings.h"
#include "career/personal_info.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"
#include "isis/store_commit.h"

#include <system_error>

namespace vb::career::GOldVersion {
namespace {

constexpr std::string_view kUpgradedSetting = "fCareerInfoUpgraded";

// Angle brackets are parked on "¤" and "¬" while the escapes run, so they
// come through unescaped.
constexpr std::string_view kParkedLess = "\u00A4";
constexpr std::string_view kParkedGreater = "\u00AC";

std::string convertValue(std::string_view old) {
    using foundation::ReplaceString;
    std::string text = ReplaceString(old, "<", kParkedLess);
    text = ReplaceString(text, ">", kParkedGreater);
    text = ReplaceString(text, "\\]", ")");
    text = ReplaceString(text, "\\[", "(");
    text = isis::GIsis::EscapeDesignChars(isis::GIsis::EscapeIsisChars(text));
    text = ReplaceString(text, kParkedLess, "<");
    return ReplaceString(text, kParkedGreater, ">");
}

}  // namespace

isis::Record ConvertOldRecord(const isis::Record& old) {
    isis::Record record(CPersonalInfo::kRecordMfn);
    for (const auto& field : old.fields()) record.add(field.tag, convertValue(field.value));
    return record;
}

Result<bool> Upgrade(isis::IsisApplication& app, foundation::Settings& settings) {
    auto oldMst = app.resolve(kOldMasterFile);
    oldMst += ".mst";
    if (!app.fileSystem().exists(oldMst) || ConfFlag(settings, kUpgradedSetting, false)) return false;

    auto old = app.openSpace(kOldMasterFile, {.encoding = isis::TextEncoding::Windows1252, .readOnly = true});
    if (!old) return old.error();
    if (auto sized = old->setShelfSize(0, CPersonalInfo::kShelfSize); !sized) return sized.error();
    if (auto read = old->read(0, CPersonalInfo::kRecordMfn); !read)
        return Result<bool>::failure("The career information of the previous version cannot be read: " + read.message());

    std::error_code ignored;
    std::filesystem::create_directories(app.resolve(CPersonalInfo::Folder(0)), ignored);
    const auto name = CPersonalInfo::MasterFileName(0);
    auto mst = app.resolve(name);
    mst += ".mst";
    auto writer = isis::StoreWriteLock::acquire(app.fileSystem(), app.resolve(name));
    if (!writer) return writer.error();
    auto current = app.fileSystem().exists(mst) ? app.openSpace(name) : app.createSpace(name);
    if (!current) return current.error();
    if (auto written = app.logged(current->rewrite({ConvertOldRecord(old->record(0))})); !written) return written.error();
    SetConfFlag(settings, kUpgradedSetting, true);
    return true;
}

}  // namespace vb::career::GOldVersion
