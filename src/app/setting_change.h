// One setting changed by the user: the in-memory copy and the settings
// store are updated together, so a crash or a second window never sees a
// stale value. The value's kind must match the setting's.
#pragma once

#include "app/app_settings.h"

namespace vb::app {

// Sets the value and writes it at once; the store's result code
// (foundation::kSettings…), kSettingsFailed for an unknown name or kind.
int ChangeSetting(AppSettings& settings, std::string_view name, const foundation::SettingValue& value);

}  // namespace vb::app
