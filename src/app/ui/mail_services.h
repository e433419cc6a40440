// What the compose window needs of the application: the user's mail server
// from the settings (Tools > Preferences > E-mail) and its password from the
// desktop's keyring, asked for (and not kept) when the keyring has none or
// there is no keyring.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "mail/ui/email_view.h"

class QWidget;

namespace vb::app {
class AppSettings;
}

namespace vb::mail::ui {
class PasswordKeyring;
}

namespace vb::app::ui {

using mail::ui::PasswordKeyring;

// The relay of the settings; nothing when no server is set.
std::optional<mail::Relay> relayFromSettings(const AppSettings& settings);

// Asks the user for the password of user on host; nothing when cancelled.
using AskPassword = std::function<std::optional<QString>(const QString& user, const QString& host)>;
AskPassword passwordDialog(help::UiTexts uiText, QWidget* parent);

// settings and keyring outlive the services.
mail::ui::ComposeServices mailServices(const AppSettings& settings, PasswordKeyring& keyring, AskPassword ask);

}  // namespace vb::app::ui
