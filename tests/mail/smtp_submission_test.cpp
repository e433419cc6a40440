// Submission to a real mail server on 127.0.0.1: plain, STARTTLS and TLS,
// with a password, and each failure the user must be told about clearly.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include "foundation/text_table.h"
#include "local_smtp_server.h"
#include "mail/mail_texts.h"
#include "mail/mime_message.h"
#include "mail/smtp_submission.h"

namespace vb::mail {
namespace {

using Mode = test::SmtpServerOptions;

std::string message() {
    MailMessage m;
    m.from = {"Jane Doe", "jane@example.org"};
    m.to = {"", "hr@acme.example"};
    m.subject = "Jane Doe's resume";
    m.textBody = "Hello.\n.\n..starts with dots\nBye.";
    return *buildMime(m, std::chrono::system_clock::now(), "abc");
}

Relay plainRelay(int port) {
    Relay relay;
    relay.host = "127.0.0.1";
    relay.port = port;
    relay.security = Security::Plain;
    return relay;
}

Relay relayTo(const test::LocalSmtpServer& server, Security security) {
    Relay relay = plainRelay(server.port());
    relay.security = security;
    relay.user = "jane";
    relay.password = "s3cret";
    relay.caFile = server.certificate().string();
    return relay;
}

// A port nothing listens on.
int closedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

class SmtpSubmissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = test::LocalSmtpServer::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
    }
};

TEST_F(SmtpSubmissionTest, EachSecurityDeliversTheMessageWithItsEnvelopeAndProgress) {
    struct Case {
        Mode::Mode mode;
        Security security;
    };
    for (const Case& c : {Case{Mode::Plain, Security::Plain}, Case{Mode::StartTls, Security::StartTls},
                          Case{Mode::Tls, Security::Tls}}) {
        test::LocalSmtpServer server({c.mode, "jane", "s3cret"});
        std::vector<int> percents;
        const std::string text = message();
        const SendOutcome outcome = submitMessage(relayTo(server, c.security), "jane@example.org", "hr@acme.example", text,
                                                  [&](int percent) { return percents.push_back(percent), true; });
        ASSERT_TRUE(outcome.ok()) << static_cast<int>(c.security) << ": " << outcome.detail;
        ASSERT_EQ(server.messages().size(), 1u);
        EXPECT_EQ(test::readFile(server.messages()[0]), text);  // dots and all, byte for byte
        EXPECT_EQ(server.envelope(0), (std::vector<std::string>{"jane@example.org", "hr@acme.example"}));
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    }
}

TEST_F(SmtpSubmissionTest, FailuresAreNamedAndNothingIsDelivered) {
    const auto texts = foundation::StringTable::FromResource();
    ASSERT_TRUE(texts.ok());
    struct Case {
        const char* what;
        Mode::Mode mode;
        std::function<void(Relay&)> change;
        SendFailure failure;
        int text;
    };
    const Case cases[] = {
        {"wrong password", Mode::StartTls, [](Relay& r) { r.password = "wrong"; }, SendFailure::WrongPassword, kTextWrongPassword},
        {"certificate not trusted", Mode::StartTls, [](Relay& r) { r.caFile.clear(); }, SendFailure::CertificateRefused,
         kTextCertificateRefused},
        {"certificate for another name", Mode::Tls, [](Relay& r) { r.host = "localhost"; }, SendFailure::CertificateRefused,
         kTextCertificateRefused},
        {"no STARTTLS offered", Mode::Plain, [](Relay& r) { r.security = Security::StartTls; }, SendFailure::NoStartTls,
         kTextNoStartTls},
        {"nobody listens", Mode::Plain, [](Relay& r) { r.port = closedPort(); }, SendFailure::Unreachable, kTextUnreachable},
        {"server silent", Mode::Silent, [](Relay& r) { r.timeoutSeconds = 2; }, SendFailure::TimedOut, kTextTimedOut},
    };
    for (const Case& c : cases) {
        test::LocalSmtpServer server({c.mode, "jane", "s3cret"});
        Relay relay = relayTo(server, c.mode == Mode::Tls ? Security::Tls : c.mode == Mode::StartTls ? Security::StartTls
                                                                                                     : Security::Plain);
        c.change(relay);
        const SendOutcome outcome = submitMessage(relay, "jane@example.org", "hr@acme.example", message());
        EXPECT_EQ(outcome.failure, c.failure) << c.what << ": " << outcome.detail;
        EXPECT_TRUE(server.messages().empty()) << c.what;
        const std::string shown = outcomeText(outcome, relay, *texts);
        const std::string expectedStart = texts->Text(c.text).substr(0, 12);
        EXPECT_EQ(shown.substr(0, 12), expectedStart) << c.what << ": " << shown;
        EXPECT_EQ(shown.find("s3cret"), std::string::npos);
    }
}

TEST_F(SmtpSubmissionTest, CancelFromProgressStopsTheTransfer) {
    test::LocalSmtpServer server;
    const Relay relay = plainRelay(server.port());
    const SendOutcome outcome =
        submitMessage(relay, "jane@example.org", "hr@acme.example", message(), [](int) { return false; });
    EXPECT_EQ(outcome.failure, SendFailure::Cancelled);
    EXPECT_TRUE(server.messages().empty());
}

}  // namespace
}  // namespace vb::mail
