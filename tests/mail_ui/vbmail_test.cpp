// vbmail: stored packages sent in each form to a real mail server on
// 127.0.0.1; a package of database companies sent with the letter merged
// for the target named; a wrong password and an address with a line break
// fail with a clear message and send nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "company/company_db.h"
#include "local_smtp_server.h"
#include "package/package_store.h"

namespace vb::mail {
namespace {

namespace fs = std::filesystem;
using Mode = test::SmtpServerOptions;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string rtf(const std::string& text) { return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + text + "\\par}"; }

class VbMailTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = test::LocalSmtpServer::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
        server = std::make_unique<test::LocalSmtpServer>(Mode{Mode::StartTls, "jane", "s3cret"});
        package::PackageData data;
        data.name = "Acme sales";
        data.kind = package::kWantAd;
        data.createDate = "20261213";
        data.resume = rtf("RESUME-TEXT of Jane Doe");
        data.cover = rtf("COVER-TEXT for Acme");
        data.facts.companyName = "Acme";
        ASSERT_TRUE(store().Save(data).ok());
    }
    package::PackageStore store() { return package::PackageStore(dir.path() / "data" / "d"); }

    int run(const std::vector<std::string>& words, const std::string& password = "s3cret") {
        std::string command = "VITABROOK_SMTP_PASSWORD=" + quoted(password) + " " + quoted((test::binDir() / "vbmail").string()) +
                              " send --data-dir " + quoted((dir.path() / "data").string()) + " --relay 127.0.0.1:" +
                              std::to_string(server->port()) + " --starttls --user jane --ca-file " +
                              quoted(server->certificate().string()) + " --from jane@example.org --name 'Jane Doe'";
        for (const auto& word : words) command += " " + quoted(word);
        command += " >" + quoted((dir.path() / "out").string()) + " 2>" + quoted((dir.path() / "err").string());
        const int status = std::system(command.c_str());
        out = test::readFile(dir.path() / "out");
        err = test::readFile(dir.path() / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempDir dir;
    std::unique_ptr<test::LocalSmtpServer> server;
    std::string out, err;
};

TEST_F(VbMailTool, EachFormOfAStoredPackage) {
    const std::vector<std::pair<std::string, std::string>> trees = {
        {"1", "multipart/alternative(text/plain,text/html)"},
        {"2", "multipart/alternative(text/plain,text/html)"},
        {"3", "multipart/mixed(multipart/alternative(text/plain,text/html),application/rtf)"},
        {"4", "multipart/mixed(text/plain,application/rtf)"},
        {"5", "multipart/mixed(multipart/alternative(text/plain,text/html),application/rtf,application/rtf)"}};
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const auto& [form, tree] = trees[i];
        ASSERT_EQ(run({"--package", "acme SALES", "--form", form, "--to", "hr@acme.example"}), 0) << form << ": " << err;
        EXPECT_EQ(out, "Your email was successfuly sent!\n");
        ASSERT_EQ(server->messages().size(), i + 1);
        const auto parsed = test::parseMessage(server->messages()[i]);
        EXPECT_EQ(parsed["tree"], tree) << form;
        EXPECT_EQ(parsed["subject"], "Jane Doe's resume");
        EXPECT_EQ(parsed["from_name"], "Jane Doe");
        const auto plain = test::partOfType(parsed, "text/plain")["text"].get<std::string>();
        if (form != "5") {
            EXPECT_NE(plain.find("COVER-TEXT for Acme"), std::string::npos) << form;
        }
        if (form == "1" || form == "2") {
            EXPECT_LT(plain.find("COVER-TEXT"), plain.find("RESUME-TEXT")) << form;
        }
        if (form >= "3") {
            EXPECT_EQ(test::partOfType(parsed, "application/rtf")["filename"], "Jane Doe - Resume.rtf");
        }
        if (form == "5") {
            EXPECT_EQ(test::partOfType(parsed, "application/rtf", 1)["filename"], "Jane Doe - Cover letter.rtf");
        }
    }
}

TEST_F(VbMailTool, APackageOfDatabaseCompaniesSendsTheLetterOfTheTargetNamed) {
    company::CCompanyDb companies;
    ASSERT_TRUE(companies.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; }).ok());
    package::PackageData data;
    data.name = "Many";
    data.kind = package::kDatabaseCompanies;
    data.createDate = "20261213";
    data.resume = rtf("RESUME-TEXT");
    data.cover = rtf("COVER-TEXT for [@company_name]");
    data.targets = {{11, companies.MapMfnToName(11)}, {12, companies.MapMfnToName(12)}};
    ASSERT_TRUE(store().Save(data).ok());

    EXPECT_EQ(run({"--package", "Many", "--form", "3", "--to", "hr@acme.example", "--company-db", VB_SAMPLE_COMPANY_DB}), 2);
    EXPECT_NE(err.find("give --company"), std::string::npos) << err;
    ASSERT_EQ(run({"--package", "Many", "--form", "3", "--to", "hr@acme.example", "--company", "12", "--company-db",
                   VB_SAMPLE_COMPANY_DB}), 0) << err;
    const auto parsed = test::parseMessage(server->messages().at(0));
    const std::string html = test::partOfType(parsed, "text/html")["text"];
    EXPECT_NE(html.find(data.targets[1].name.substr(0, 10)), std::string::npos) << html;
    EXPECT_EQ(html.find("[@company_name]"), std::string::npos);
}

TEST_F(VbMailTool, FailuresSayWhyAndSendNothing) {
    EXPECT_EQ(run({"--package", "Acme sales", "--form", "5", "--to", "hr@acme.example"}, "wrong"), 1);
    EXPECT_NE(err.find("refused your user name or password"), std::string::npos) << err;
    EXPECT_EQ(err.find("wrong"), std::string::npos) << "the password is never shown";
    EXPECT_EQ(run({"--package", "Acme sales", "--form", "5", "--to", "hr@acme.example\r\nBcc: victim@example.com"}), 1);
    EXPECT_NE(err.find("You must enter the recipient's valid email address"), std::string::npos) << err;
    EXPECT_EQ(run({"--package", "Acme sales", "--form", "5", "--to", "hr@acme.example", "--subject", "Hi\nBcc: x@y.example"}), 1);
    EXPECT_NE(err.find("line break"), std::string::npos) << err;
    EXPECT_EQ(run({"--package", "Nowhere", "--form", "5", "--to", "hr@acme.example"}), 1);
    EXPECT_NE(err.find("cannot be opened"), std::string::npos) << err;
    EXPECT_EQ(run({"--package", "Acme sales", "--form", "6", "--to", "hr@acme.example"}), 2);
    EXPECT_TRUE(server->messages().empty());
}

}  // namespace
}  // namespace vb::mail
