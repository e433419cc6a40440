// The five forms sent from the compose window to a real mail server on
// 127.0.0.1 (STARTTLS, password) and read back part by part; the checks
// before sending; what happens when a document cannot be written, when a
// line break is smuggled into a header, when the password is wrong and when
// the user cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "editing/ui/rich_text_editor.h"
#include "help/ui/texts.h"
#include "local_smtp_server.h"
#include "mail/mail_texts.h"
#include "mail/ui/email_flow.h"
#include "mail/ui/email_progress.h"
#include "memory_package.h"
#include "support/program_texts.h"

namespace vb::mail::ui {
namespace {

QString uiText(int number) { return vb::test::programTexts()(number); }
using Mode = test::SmtpServerOptions;

std::string text(const nlohmann::json& part) { return part.is_null() ? "" : part["text"].get<std::string>(); }

std::string bytesOf(const nlohmann::json& part) {
    std::string out;
    const std::string hex = part["hex"];
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

class ComposeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = test::LocalSmtpServer::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
    }

    void startServer(Mode::Mode mode = Mode::StartTls) {
        server = std::make_unique<test::LocalSmtpServer>(Mode{mode, "jane", "s3cret"});
    }

    ComposeServices services() {
        ComposeServices s;
        s.relay = [this]() -> std::optional<Relay> {
            Relay relay;
            relay.host = "127.0.0.1";
            relay.port = server->port();
            relay.security = Security::StartTls;
            relay.user = "jane";
            relay.caFile = server->certificate().string();
            relay.timeoutSeconds = 3;
            return relay;
        };
        s.password = [this](const Relay&, std::function<void(std::optional<QString>)> answer) {
            ++passwordAsked;
            answer(password);
        };
        return s;
    }

    std::unique_ptr<CEmailView> open(int form, std::optional<int> company = std::nullopt) {
        SendByEmailChoices choices;
        choices.chooseForm = [form] { return form; };
        choices.chooseCompany = [company](const QStringList&) { return company; };
        choices.showError = [this](const QString& title, const QString& body) { messages.push_back(title + ": " + body); };
        std::unique_ptr<CEmailView> view(sendByEmail(vb::test::programTexts(), package, services(),
                                                     QStringLiteral("Jane Doe"), QStringLiteral("jane@example.org"),
                                                     nullptr, choices));
        if (view) {
            view->showMessage = choices.showError;
            view->toField()->setText(QStringLiteral("hr@acme.example"));
        }
        return view;
    }

    // Presses Send; true when a message went out and the server took it.
    bool sendAndWait(CEmailView& view) {
        QSignalSpy done(&view, &CEmailView::finishedSending);
        view.send();
        if (!view.sending()) return false;
        folderWhileSending = view.attachmentFolder();
        EXPECT_FALSE(view.isEnabled());
        EXPECT_TRUE(done.wait(30000));
        return !done.isEmpty() && done.first().first().toBool();
    }

    nlohmann::json onlyMessage() {
        EXPECT_EQ(server->messages().size(), 1u);
        return server->messages().empty() ? nlohmann::json() : test::parseMessage(server->messages()[0]);
    }

    std::unique_ptr<test::LocalSmtpServer> server;
    MemoryPackage package;
    std::vector<QString> messages;
    std::optional<QString> password = QStringLiteral("s3cret");
    int passwordAsked = 0;
    QString folderWhileSending;
};

TEST_F(ComposeWindowTest, EachFormSendsItsBodyAndAttachments) {
    struct Case {
        int form;
        const char* tree;
        bool htmlHasCover, htmlHasResume;
        std::vector<std::string> attachmentNames;
        const char* attachmentsLine;
    };
    const Case cases[] = {
        {1, "multipart/alternative(text/plain,text/html)", true, true, {}, "None"},
        {2, "multipart/alternative(text/plain,text/html)", true, true, {}, "None"},
        {3, "multipart/mixed(multipart/alternative(text/plain,text/html),application/rtf)", true, false,
         {"Jane Doe - Resume.rtf"}, "Resume"},
        {4, "multipart/mixed(text/plain,application/rtf)", false, false, {"Jane Doe - Resume.rtf"}, "Resume"},
        {5, "multipart/mixed(multipart/alternative(text/plain,text/html),application/rtf,application/rtf)", false, false,
         {"Jane Doe - Resume.rtf", "Jane Doe - Cover letter.rtf"}, "Resume and cover letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form));
        startServer();
        auto view = open(c.form);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Send Presentation Package by email - Acme application"));
        EXPECT_EQ(view->subjectField()->text(), QStringLiteral("Jane Doe's resume"));
        EXPECT_EQ(view->attachmentsField()->text(), QString::fromLatin1(c.attachmentsLine));
        ASSERT_TRUE(sendAndWait(*view)) << view->progress()->status().toStdString();
        EXPECT_EQ(view->progress()->status(), QStringLiteral("Your email was successfuly sent!"));
        EXPECT_TRUE(view->isEnabled());
        EXPECT_FALSE(QDir(folderWhileSending).exists()) << "attachments are removed after sending";

        const auto parsed = onlyMessage();
        EXPECT_EQ(parsed["tree"], c.tree);
        EXPECT_EQ(parsed["subject"], "Jane Doe's resume");
        EXPECT_EQ(parsed["from_name"], "Jane Doe");
        EXPECT_EQ(parsed["to"], "hr@acme.example");
        EXPECT_EQ(server->envelope(0), (std::vector<std::string>{"jane@example.org", "hr@acme.example"}));
        const std::string plain = text(test::partOfType(parsed, "text/plain"));
        const std::string html = text(test::partOfType(parsed, "text/html"));
        EXPECT_EQ(html.find("COVER-TEXT") != std::string::npos, c.htmlHasCover);
        EXPECT_EQ(html.find("RESUME-TEXT") != std::string::npos, c.htmlHasResume);
        if (c.form <= 2) {
            EXPECT_LT(plain.find("COVER-TEXT"), plain.find("RESUME-TEXT")) << "the letter comes first";
        }
        if (c.form <= 2) {
            const bool bold = html.find("font-weight:700") != std::string::npos;
            EXPECT_EQ(bold, c.form == 1) << "form 1 keeps the formatting, form 2 none";
        }
        if (c.form == 4) {
            EXPECT_NE(plain.find("COVER-TEXT"), std::string::npos);
        }
        if (c.form == 5) {
            EXPECT_NE(plain.find("Please see my attached resume and cover letter."), std::string::npos);
        }
        for (std::size_t i = 0; i < c.attachmentNames.size(); ++i) {
            const auto attachment = test::partOfType(parsed, "application/rtf", static_cast<int>(i));
            EXPECT_EQ(attachment["filename"], c.attachmentNames[i]);
            const std::string bytes = bytesOf(attachment);
            EXPECT_NE(bytes.find(i == 0 ? "RESUME-TEXT" : "COVER-TEXT"), std::string::npos);
        }
    }
}

TEST_F(ComposeWindowTest, FieldChecksTellEachFaultAndSendNothing) {
    startServer();
    auto view = open(5);
    ASSERT_TRUE(view);
    view->fromField()->clear();
    view->toField()->clear();
    view->subjectField()->clear();
    EXPECT_FALSE(sendAndWait(*view));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Error: You must enter your valid email address");
    EXPECT_EQ(messages[1], "Error: You must enter the recipient's valid email address");
    EXPECT_EQ(messages[2], "Error: Your should enter something in your subject line");
    const QColor yellow(0xFF, 0xFF, 0x80);
    for (QLineEdit* field : {view->fromField(), view->toField(), view->subjectField()}) {
        EXPECT_EQ(field->palette().color(QPalette::Base), yellow) << field->objectName().toStdString();
    }

    // The recipient placeholder fails; the fields that pass lose their colour.
    messages.clear();
    view->fromField()->setText(QStringLiteral("jane@example.org"));
    view->toField()->setText(uiText(kTextRecipientPlaceholder));
    view->subjectField()->setText(QStringLiteral("Hello"));
    EXPECT_FALSE(sendAndWait(*view));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error: You must enter the recipient's valid email address");
    EXPECT_NE(view->fromField()->palette().color(QPalette::Base), yellow);
    EXPECT_EQ(view->toField()->palette().color(QPalette::Base), yellow);
    EXPECT_TRUE(server->messages().empty());
    EXPECT_EQ(passwordAsked, 0);
}

TEST_F(ComposeWindowTest, ALineBreakInAHeaderFieldIsRefused) {
    startServer();
    for (auto spoil : {+[](CEmailView& v) { v.subjectField()->setText(QStringLiteral("Hi\nBcc: victim@example.com")); },
                       +[](CEmailView& v) { v.toField()->setText(QStringLiteral("hr@acme.example\r\nBcc: victim@example.com")); },
                       +[](CEmailView& v) { v.toField()->setText(QStringLiteral("hr@acme.example, victim@example.com")); }}) {
        messages.clear();
        auto view = open(5);
        spoil(*view);
        EXPECT_FALSE(sendAndWait(*view));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0] == "Error: " + uiText(kTextLineBreak) || messages[0] == "Error: " + uiText(kTextNeedRecipient))
            << messages[0].toStdString();
    }
    EXPECT_TRUE(server->messages().empty());
}

TEST_F(ComposeWindowTest, AnAttachmentThatCannotBeWrittenStopsTheSending) {
    startServer();
    auto view = open(5);
    package.resumeError = QStringLiteral("the résumé is damaged");
    EXPECT_FALSE(sendAndWait(*view));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Error: The attachment \"Resume\" could not be written (the résumé is damaged). "
                                          "Nothing was sent."));
    EXPECT_TRUE(server->messages().empty());
    EXPECT_TRUE(view->attachmentFolder().isEmpty());
}

TEST_F(ComposeWindowTest, AttachmentsAreWrittenWhenSendIsPressed) {
    startServer();
    auto view = open(5);
    package.resume = rtfDocument(QStringLiteral("RESUME-TEXT edited after the window opened"));
    ASSERT_TRUE(sendAndWait(*view));
    const auto parsed = onlyMessage();
    EXPECT_NE(bytesOf(test::partOfType(parsed, "application/rtf")).find("edited after"), std::string::npos);
}

TEST_F(ComposeWindowTest, ALetterForSeveralCompaniesIsMergedForTheOneChosen) {
    startServer();
    package.companies = {QStringLiteral("Acme Ltd"), QStringLiteral("Globex Corp")};
    EXPECT_FALSE(open(3, std::nullopt)) << "no company chosen: nothing opens";
    auto view = open(3, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(package.lastCompany, 1);
    EXPECT_NE(view->body()->plainText().indexOf(QStringLiteral("COVER-TEXT for Globex Corp")), -1);
    ASSERT_TRUE(sendAndWait(*view));
    const auto parsed = onlyMessage();
    EXPECT_NE(text(test::partOfType(parsed, "text/html")).find("Globex Corp"), std::string::npos);
    EXPECT_EQ(text(test::partOfType(parsed, "text/html")).find("[@company_name]"), std::string::npos);

    // Form 5 attaches the merged letter too.
    auto attached = open(5, 0);
    ASSERT_TRUE(sendAndWait(*attached));
    const auto second = test::parseMessage(server->messages().at(1));
    EXPECT_NE(bytesOf(test::partOfType(second, "application/rtf", 1)).find("COVER-TEXT for Acme Ltd"), std::string::npos);
}

TEST_F(ComposeWindowTest, AWrongPasswordIsToldInTheProgressWindow) {
    startServer();
    password = QStringLiteral("wrong");
    auto view = open(5);
    EXPECT_FALSE(sendAndWait(*view));
    EXPECT_EQ(view->progress()->status(), uiText(kTextWrongPassword));
    EXPECT_TRUE(view->progress()->closeButton()->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(server->messages().empty());

    // No password given: nothing is sent and nothing is shown.
    password.reset();
    auto again = open(5);
    again->send();
    EXPECT_FALSE(again->sending());
    EXPECT_EQ(again->progress(), nullptr);
}

TEST_F(ComposeWindowTest, CancelStopsASendingThatHangs) {
    startServer(Mode::Silent);
    auto view = open(5);
    QSignalSpy done(view.get(), &CEmailView::finishedSending);
    view->send();
    ASSERT_TRUE(view->sending());
    ASSERT_FALSE(view->progress()->closeButton()->isEnabled());
    view->progress()->cancelButton()->click();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(view->progress()->status(), uiText(kTextCancelled));
}

}  // namespace
}  // namespace vb::mail::ui
