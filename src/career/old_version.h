// GOldVersion: the one-time copy of the career record of the previous
// version (master file "0/0" of the data root, code page 1252, user text not
// yet escaped) into the current career master file. The setting
// fCareerInfoUpgraded remembers that it was done.
#pragma once

#include "foundation/result.h"
#include "foundation/settings.h"
#include "isis/isis_application.h"
#include "isis/record.h"

namespace vb::career::GOldVersion {

// The previous version's master file, relative to the application folder.
inline constexpr std::string_view kOldMasterFile = "0/0";

// The record of the previous version (already read as UTF-8) in the
// current form: "\[" and "\]" turned into "(" and ")" and the user text
// escaped, angle brackets excepted (the previous version's dump carried
// them as they are, and the copy keeps them so).
isis::Record ConvertOldRecord(const isis::Record& old);

// Runs the upgrade when the old master file exists and fCareerInfoUpgraded
// is off: record 1 of the old file, converted, replaces the career record
// (crash-safely), and the setting is turned on. Returns whether it copied.
// When the old record cannot be read or the copy cannot be written, nothing
// is replaced, the setting stays off and the error is returned, so the
// next start tries again.
Result<bool> Upgrade(isis::IsisApplication& app, foundation::Settings& settings);

}  // namespace vb::career::GOldVersion
