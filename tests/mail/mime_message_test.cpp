// The message text: read back by Python's email package, part by part.
#include <gtest/gtest.h>

#include "local_smtp_server.h"
#include "mail/mime_message.h"

namespace vb::mail {
namespace {

using namespace std::chrono;
const auto kDate = sys_days{year{2026} / 12 / 13} + hours{5} + minutes{47} + seconds{9};

MailMessage fullMessage() {
    MailMessage m;
    m.from = {"Zoë Łukasiewicz-Brontë", "zoe@example.org"};
    m.to = {"", "hr@acme.example"};
    m.subject = "Zoë Łukasiewicz-Brontë's resume — application for the post of Senior Ingénieur des Systèmes";
    m.textBody = "Dear Sir,\n\nI enclose my résumé.\n.\nA line with = and trailing blank \n" + std::string(200, 'x');
    m.htmlBody = "<html><body><p>Dear Sir,</p><img src=\"cid:pic1@vitabrook\"></body></html>";
    m.pictures = {{"pic1@vitabrook", "image/png", std::string("\x89PNG\r\n\x1a\n\0\x01\x02", 11)}};
    m.attachments = {{"Zoë Brontë - Resume.rtf", "application/rtf", "{\\rtf1 résumé}"},
                     {"cover.rtf", "application/rtf", std::string(5000, '\xff')}};
    return m;
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

nlohmann::json buildAndParse(const MailMessage& message, const test::TempDir& dir) {
    auto text = buildMime(message, kDate, "t0k3n");
    EXPECT_TRUE(text.ok()) << text.message();
    test::writeFile(dir / "m.eml", *text);
    return test::parseMessage(dir / "m.eml");
}

class MimeMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = test::LocalSmtpServer::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
    }
    test::TempDir dir;
};

TEST_F(MimeMessageTest, EveryPartComesBackWithItsNameTextAndBytes) {
    const MailMessage m = fullMessage();
    const auto parsed = buildAndParse(m, dir);
    EXPECT_EQ(parsed["tree"],
              "multipart/mixed(multipart/alternative(text/plain,multipart/related(text/html,image/png)),"
              "application/rtf,application/rtf)");
    EXPECT_EQ(parsed["subject"], m.subject);
    EXPECT_EQ(parsed["from_name"], m.from.name);
    EXPECT_EQ(parsed["from"], "zoe@example.org");
    EXPECT_EQ(parsed["to"], "hr@acme.example");
    EXPECT_EQ(parsed["date"], "2026-12-13T05:47:09+00:00");
    EXPECT_EQ(parsed["message_id"], "<1797140829.t0k3n@example.org>");
    EXPECT_EQ(parsed["mime_version"], "1.0");
    EXPECT_TRUE(parsed["defects"].empty()) << parsed["defects"].dump();
    EXPECT_LE(parsed["longest_line"].get<int>(), 78);
    EXPECT_EQ(parsed["bare_lf"], 0);

    std::string expectedText = m.textBody;
    for (std::size_t at = 0; (at = expectedText.find('\n', at)) != std::string::npos; at += 2) expectedText.insert(at, "\r");
    EXPECT_EQ(test::partOfType(parsed, "text/plain")["text"], expectedText);
    EXPECT_EQ(test::partOfType(parsed, "text/html")["text"], m.htmlBody);
    const auto picture = test::partOfType(parsed, "image/png");
    EXPECT_EQ(picture["content_id"], "<pic1@vitabrook>");
    EXPECT_EQ(picture["disposition"], "inline");
    EXPECT_EQ(picture["hex"], hexOf(m.pictures[0].bytes));
    for (int i = 0; i < 2; ++i) {
        const auto attachment = test::partOfType(parsed, "application/rtf", i);
        EXPECT_EQ(attachment["filename"], m.attachments[i].fileName);
        EXPECT_EQ(attachment["disposition"], "attachment");
        EXPECT_EQ(attachment["hex"], hexOf(m.attachments[i].bytes));
    }
}

TEST_F(MimeMessageTest, OnlyTheNeededLevelsOfParts) {
    struct Case {
        bool html, picture, attachment;
        const char* tree;
    };
    for (const Case& c : {Case{false, false, false, "text/plain"},
                          Case{false, false, true, "multipart/mixed(text/plain,application/rtf)"},
                          Case{true, false, false, "multipart/alternative(text/plain,text/html)"},
                          Case{true, false, true, "multipart/mixed(multipart/alternative(text/plain,text/html),application/rtf)"}}) {
        MailMessage m = fullMessage();
        m.subject = "Plain subject";
        if (!c.html) m.htmlBody.clear();
        if (!c.picture) m.pictures.clear();
        if (c.attachment) m.attachments.resize(1);
        else m.attachments.clear();
        const auto parsed = buildAndParse(m, dir);
        EXPECT_EQ(parsed["tree"], c.tree);
        EXPECT_EQ(parsed["subject"], "Plain subject");
        EXPECT_TRUE(parsed["defects"].empty()) << c.tree;
    }
}

}  // namespace

TEST(MimeMessage, LineBreaksAndControlsInAddressesAndSubjectAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(MailMessage&);
        MimeError error;
    };
    const Case cases[] = {
        {"subject LF", [](MailMessage& m) { m.subject = "Hi\nBcc: victim@example.com"; }, MimeError::BadSubject},
        {"subject CR", [](MailMessage& m) { m.subject = "Hi\rBcc: victim@example.com"; }, MimeError::BadSubject},
        {"recipient CR LF", [](MailMessage& m) { m.to.address = "a@b.example\r\nBcc: c@d.example"; }, MimeError::BadRecipient},
        {"recipient two", [](MailMessage& m) { m.to.address = "a@b.example, c@d.example"; }, MimeError::BadRecipient},
        {"recipient placeholder", [](MailMessage& m) { m.to.address = "[Enter the recipient's email here]"; }, MimeError::BadRecipient},
        {"sender LF", [](MailMessage& m) { m.from.address = "me@x.example\nX: y"; }, MimeError::BadSender},
        {"sender name LF", [](MailMessage& m) { m.from.name = "Me\nBcc: c@d.example"; }, MimeError::BadSender},
        {"sender no @", [](MailMessage& m) { m.from.address = "me"; }, MimeError::BadSender},
    };
    for (const Case& c : cases) {
        MailMessage m = fullMessage();
        c.spoil(m);
        const auto text = buildMime(m, kDate, "x");
        ASSERT_FALSE(text.ok()) << c.what;
        EXPECT_EQ(text.error().code, static_cast<int>(c.error)) << c.what;
    }
}

TEST(MimeMessage, EncodedWordsStayShortAndKeepCharactersWhole) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "ő";  // two bytes each
    const std::string encoded = encodeHeaderWords(text, 9);
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at <= encoded.size(); ++at) {
        if (at == encoded.size() || encoded.compare(at, 2, "\r\n") == 0) {
            EXPECT_LE(at - lineStart + (lineStart == 0 ? 9 : 0), 78u);
            lineStart = at + 2;
        }
    }
    EXPECT_EQ(encodeHeaderWords("Plain words", 9), "Plain words");
    EXPECT_EQ(quotedPrintable("a=b \nc"), "a=3Db=20\r\nc\r\n");
    EXPECT_EQ(rfc5322Date(kDate), "Sun, 13 Dec 2026 05:47:09 +0000");
}

}  // namespace vb::mail
