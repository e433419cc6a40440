/*
 * Turns the stored SMTP settings into a relay and supplies its password to the compose window. The
 * password callback reads the keyring first and only opens the prompt that passwordDialog builds
 * when the keyring returns nothing.
 */
#include "app/ui/mail_services.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

#include "app/app_settings.h"
#include "help/ui/texts.h"
#include "mail/mail_texts.h"
#include "mail/ui/password_keyring.h"

namespace vb::app::ui {

std::optional<mail::Relay> relayFromSettings(const AppSettings& settings) {
    mail::Relay relay;
    relay.host = settings.Text("sSmtpHost");
    // An empty host means no server is configured, so no relay is returned and the other entries
    // go unread.
    if (relay.host.empty()) return std::nullopt;
    const bool implicitTls = settings.Number("ordSmtpSecurity") == kSmtpImplicitTls;
    relay.security = implicitTls ? mail::Security::Tls : mail::Security::StartTls;
    const int port = settings.Number("ordSmtpPort");
    // A port outside 1–65535 falls back by security. For example, port 0 with implicit TLS gives
    // 465, and otherwise 587.
    relay.port = port > 0 && port < 65536 ? port : implicitTls ? 465 : 587;
    relay.user = settings.Text("sSmtpUser");
    return relay;
}

AskPassword passwordDialog(help::UiTexts uiText, QWidget* parent) {
    // QPointer becomes null if the parent widget is destroyed before the prompt runs, so the
    // dialog then opens without a parent.
    return [uiText, parent = QPointer<QWidget>(parent)](const QString& user,
                                                        const QString& host) -> std::optional<QString> {
        bool ok = false;
        const QString password = QInputDialog::getText(parent, uiText(mail::kTextPasswordCaption),
                                                       uiText(mail::kTextPasswordPrompt).arg(user, host),
                                                       QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(password) : std::nullopt;
    };
}

mail::ui::ComposeServices mailServices(const AppSettings& settings, PasswordKeyring& keyring, AskPassword ask) {
    mail::ui::ComposeServices services;
    // The settings are captured by reference and read again on each call.
    services.relay = [&settings] { return relayFromSettings(settings); };
    services.password = [&keyring, ask = std::move(ask)](const mail::Relay& relay,
                                                         std::function<void(std::optional<QString>)> answer) {
        const QString host = QString::fromStdString(relay.host), user = QString::fromStdString(relay.user);
        keyring.read(PasswordKeyring::keyFor(host, user),
                     [ask, host, user, answer = std::move(answer)](std::optional<QString> stored, const QString&) {
                         // A stored password is passed on as is. Otherwise the user's answer, or
                         // nothing on cancel, is passed on and not written to the keyring.
                         answer(stored ? stored : ask(user, host));
                     });
    };
    return services;
}

}  // namespace vb::app::ui
