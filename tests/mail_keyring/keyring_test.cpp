// The compose window's password: from the keyring when it holds one for the
// server and user, else asked for; never from the settings.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "app/app_settings.h"
#include "app/ui/mail_services.h"
#include "foundation/settings.h"
#include "mail/ui/password_keyring.h"

namespace vb::app::ui {
namespace {

template <class Start>
auto waitFor(Start start) {
    QEventLoop loop;
    std::optional<QString> result;
    bool answered = false;
    start([&](std::optional<QString> value) {
        result = std::move(value);
        answered = true;
        loop.quit();
    });
    if (!answered) {
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_TRUE(answered);
    return result;
}

TEST(MailKeyring, ThePasswordComesFromTheKeyringElseTheUserIsAsked) {
    PasswordKeyring keyring;
    QEventLoop loop;
    bool stored = false;
    QString error = QStringLiteral("no answer");
    keyring.store(PasswordKeyring::keyFor(QStringLiteral("smtp.example.com"), QStringLiteral("jane")),
                  QStringLiteral("s3cret"), [&](bool ok, const QString& message) {
                      stored = ok;
                      error = message;
                      loop.quit();
                  });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!stored) GTEST_SKIP() << "no desktop keyring here (run under with_keyring.sh): " << error.toStdString();

    foundation::MemorySettings store;
    AppSettings settings(store);
    settings.SetText("sSmtpHost", "smtp.example.com");
    settings.SetText("sSmtpUser", "jane");
    std::vector<QString> asked;
    const auto services = mailServices(settings, keyring, [&](const QString& user, const QString& host) {
        asked.push_back(user + u'@' + host);
        return std::optional<QString>(QStringLiteral("typed"));
    });
    const mail::Relay relay = *services.relay();
    EXPECT_EQ(waitFor([&](auto answer) { services.password(relay, answer); }), QStringLiteral("s3cret"));
    EXPECT_TRUE(asked.empty());

    mail::Relay other = relay;
    other.user = "john";
    EXPECT_EQ(waitFor([&](auto answer) { services.password(other, answer); }), QStringLiteral("typed"));
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("john@smtp.example.com")});
}

TEST(MailKeyring, TheRelayOfTheSettings) {
    foundation::MemorySettings store;
    AppSettings settings(store);
    EXPECT_FALSE(relayFromSettings(settings)) << "no server set";
    struct Case {
        std::int32_t security, port;
        mail::Security expected;
        int expectedPort;
    };
    for (const Case& c : {Case{kSmtpStartTls, 587, mail::Security::StartTls, 587}, Case{kSmtpImplicitTls, 465, mail::Security::Tls, 465},
                          Case{kSmtpImplicitTls, 0, mail::Security::Tls, 465}, Case{kSmtpStartTls, 2525, mail::Security::StartTls, 2525}}) {
        settings.SetText("sSmtpHost", "mail.example.org");
        settings.SetNumber("ordSmtpSecurity", c.security);
        settings.SetNumber("ordSmtpPort", c.port);
        const auto relay = relayFromSettings(settings);
        ASSERT_TRUE(relay);
        EXPECT_EQ(relay->host, "mail.example.org");
        EXPECT_EQ(relay->security, c.expected);
        EXPECT_EQ(relay->port, c.expectedPort);
        EXPECT_TRUE(relay->caFile.empty()) << "the system's certificate store";
        EXPECT_EQ(relay->timeoutSeconds, 60);
    }
}

}  // namespace
}  // namespace vb::app::ui
