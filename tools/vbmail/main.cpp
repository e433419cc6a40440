// vbmail send — sends a stored presentation package by e-mail, in one of
// the five forms of the program's Send command, through the user's mail
// server. The password comes from the environment variable
// VITABROOK_SMTP_PASSWORD, else from the desktop's keyring (where
// Preferences keeps it); it is never taken from the command line, where
// other users of the computer could read it.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "app/data_root.h"
#include "career/personal_info.h"
#include "company/company_db.h"
#include "editing/ui/text_converter.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/text_table.h"
#include "foundation/text_util.h"
#include "help/ui/texts.h"
#include "foundation/tool_entry.h"
#include "isis/isis_application.h"
#include "mail/mail_texts.h"
#include "mail/smtp_submission.h"
#include "mail/ui/attachment_folder.h"
#include "mail/ui/dispatch_mail_package.h"
#include "mail/ui/email_forms.h"
#include "mail/ui/message_assembly.h"
#include "mail/ui/password_keyring.h"
#include "package/dispatch.h"
#include "package/package_store.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;
using namespace vb::mail;

constexpr const char* kUsage =
    "usage: vbmail send --data-dir DIR --package NAME --form 1..5 --to ADDRESS --relay HOST:PORT\n"
    "                   [--starttls|--tls|--plain] [--user USER] [--ca-file FILE]\n"
    "                   [--company MFN --company-db DB] [--from ADDRESS] [--name NAME] [--subject TEXT]\n"
    "  forms: 1 both documents formatted in the body, 2 both as plain text in the body,\n"
    "         3 formatted letter in the body and the resume attached, 4 the letter as plain\n"
    "         text and the resume attached, 5 both attached\n"
    "  --starttls (the default) and --tls encrypt the connection; --plain does not and is\n"
    "  meant for a server on this computer. The sender is the career information's name\n"
    "  and e-mail address unless --from and --name are given. A package for many companies\n"
    "  needs --company: the letter is merged for that target.\n"
    "  Password: $VITABROOK_SMTP_PASSWORD, else the keyring entry Preferences saved.\n";

struct Arguments {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> words;
};

const std::set<std::string> kValueOptions = {"--data-dir", "--package", "--form",    "--to",         "--relay",
                                             "--user",     "--ca-file", "--company", "--company-db", "--from",
                                             "--name",     "--subject"};
const std::set<std::string> kFlags = {"--starttls", "--tls", "--plain"};

Result<Arguments> parse(const QStringList& args) {
    Arguments parsed;
    for (int i = 1; i < args.size(); ++i) {
        const std::string arg = args[i].toStdString();
        if (kFlags.count(arg)) {
            parsed.flags.insert(arg);
        } else if (kValueOptions.count(arg)) {
            if (i + 1 >= args.size()) return Result<Arguments>::failure(arg + " needs a value");
            parsed.values[arg] = args[++i].toStdString();
        } else if (arg.starts_with("--")) {
            return Result<Arguments>::failure("unknown option \"" + arg + "\"");
        } else {
            parsed.words.push_back(arg);
        }
    }
    if (parsed.flags.size() > 1) return Result<Arguments>::failure("give one of --starttls, --tls and --plain");
    return parsed;
}

std::string value(const Arguments& arguments, const std::string& name) {
    const auto at = arguments.values.find(name);
    return at == arguments.values.end() ? std::string() : at->second;
}

int fail(const std::string& message, int status = 1) {
    std::cerr << "vbmail: " << message << "\n";
    return status;
}

Result<Relay> relayOf(const Arguments& arguments) {
    const std::string relayText = value(arguments, "--relay");
    const auto colon = relayText.rfind(':');
    Relay relay;
    if (colon == std::string::npos || colon == 0) return Result<Relay>::failure("--relay is HOST:PORT");
    relay.host = relayText.substr(0, colon);
    if (relay.host.size() > 2 && relay.host.front() == '[' && relay.host.back() == ']')
        relay.host = relay.host.substr(1, relay.host.size() - 2);
    try {
        relay.port = std::stoi(relayText.substr(colon + 1));
    } catch (const std::exception&) {
        relay.port = 0;
    }
    if (relay.port < 1 || relay.port > 65535) return Result<Relay>::failure("--relay needs a port from 1 to 65535");
    relay.security = arguments.flags.count("--tls") ? Security::Tls
                     : arguments.flags.count("--plain") ? Security::Plain
                                                        : Security::StartTls;
    relay.user = value(arguments, "--user");
    relay.caFile = value(arguments, "--ca-file");
    return relay;
}

// The password of the relay's user: the environment, else the keyring.
std::optional<std::string> password(const Relay& relay, std::string* why) {
    if (const char* fromEnvironment = std::getenv("VITABROOK_SMTP_PASSWORD")) return std::string(fromEnvironment);
    ui::PasswordKeyring keyring;
    QEventLoop loop;
    std::optional<QString> found;
    keyring.read(ui::PasswordKeyring::keyFor(QString::fromStdString(relay.host), QString::fromStdString(relay.user)),
                 [&](std::optional<QString> stored, const QString& error) {
                     found = std::move(stored);
                     *why = error.toStdString();
                     loop.quit();
                 });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!found && why->empty()) loop.exec();
    if (!found) return std::nullopt;
    return found->toStdString();
}

struct Sender {
    std::string name, address;
};

Result<Sender> sender(const Arguments& arguments, const fs::path& dataRoot, const foundation::TextTable& texts) {
    Sender from{value(arguments, "--name"), value(arguments, "--from")};
    if (!from.address.empty()) return from;
    isis::IsisApplication app(dataRoot);
    career::CPersonalInfoComposite career(app, texts);
    if (!career.ActiveRecord() || career.EMAIL().empty())
        return Result<Sender>::failure("the career information holds no e-mail address; give --from");
    from.address = career.EMAIL();
    if (from.name.empty()) {
        const std::string name = career.Name();
        from.name = foundation::GetSubField(name, 'n') + " " + foundation::GetSubField(name, 'a');
        from.name = foundation::TrimEx(from.name);
    }
    return from;
}

int send(const Arguments& arguments) {
    for (const char* required : {"--package", "--form", "--to", "--relay"}) {
        if (value(arguments, required).empty()) return fail(std::string(required) + " is needed\n" + kUsage, 2);
    }
    const std::string formText = value(arguments, "--form");
    if (formText.size() != 1 || formText[0] < '1' || formText[0] > '5') return fail("--form is 1, 2, 3, 4 or 5", 2);
    const auto form = static_cast<ui::EmailForm>(formText[0] - '0');
    Result<Relay> relay = relayOf(arguments);
    if (!relay) return fail(relay.message(), 2);

    auto texts = foundation::StringTable::FromResource();
    if (!texts) return fail(texts.message());
    std::vector<std::string> rootArgs;
    if (!value(arguments, "--data-dir").empty()) rootArgs = {"--data-dir", value(arguments, "--data-dir")};
    const char* home = std::getenv("HOME");
    const fs::path dataRoot = app::ResolveDataRoot(rootArgs, std::getenv("VITABROOK_DATA"),
                                                   fs::path(home ? home : ".") / ".local/share/Quenmark/Vitabrook");

    package::PackageStore store(dataRoot / "d");
    company::CCompanyDbNull noCompanies;
    company::CCompanyDb companies;
    const std::string companyDb = value(arguments, "--company-db");
    if (!companyDb.empty()) {
        if (Status opened = companies.Create(companyDb, company::kOrderName, nullptr, [](int) { return 1; }); !opened)
            return fail("the company database " + companyDb + " cannot be opened: " + opened.message());
    }
    foundation::SystemClock clock;
    foundation::EnglishDateFormatter dates;
    company::ICompanyDB& db = companyDb.empty() ? static_cast<company::ICompanyDB&>(noCompanies) : companies;
    package::CDispatch dispatch(package::DispatchServices{store, db, *texts, clock, dates});
    if (Status opened = dispatch.OpenDispatch(value(arguments, "--package")); !opened)
        return fail("the package " + value(arguments, "--package") + " cannot be opened: " + opened.message());
    const help::UiTexts uiText(*texts);
    ui::DispatchMailPackage package(uiText, dispatch);

    // A letter merged per company goes to the one company named.
    int company = -1;
    if (dispatch.DispatchType() == package::kDatabaseCompanies) {
        const std::string mfnText = value(arguments, "--company");
        const auto& targets = dispatch.Companies();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (std::to_string(targets[i].mfn) == mfnText) company = static_cast<int>(i);
        }
        if (company < 0) return fail("this package goes to several companies: give --company with one of its targets", 2);
        if (companyDb.empty()) return fail("the letter of a target company needs --company-db", 2);
    }

    Result<Sender> from = sender(arguments, dataRoot, *texts);
    if (!from) return fail(from.message(), 2);

    QString error;
    QByteArray resume, cover;
    if (ui::bodyNeedsResume(form)) resume = package.resumeRtf(&error);
    if (error.isEmpty() && ui::bodyNeedsCover(form)) cover = package.coverRtf(company, &error);
    if (!error.isEmpty()) return fail(error.toStdString());
    editing::CTextConverter converter;
    const ui::CEmailBody body = ui::buildBody(uiText, form, resume, cover, converter);

    ui::OutgoingParts parts;
    parts.form = form;
    parts.company = company;
    parts.from = {from->name, from->address};
    parts.to = value(arguments, "--to");
    parts.subject = value(arguments, "--subject");
    if (parts.subject.empty()) parts.subject = foundation::FormatText(texts->Text(kTextSubject), {from->name});
    parts.textBody = body.AsciiBody.trimmed().toStdString();
    if (body.ContentType != 1) parts.htmlBody = body.HtmlBody.trimmed().toStdString();
    ui::AttachmentFolder folder;
    const std::optional<MailMessage> message = ui::assembleMessage(uiText, package, parts, folder, &error);
    const std::optional<std::string> text = message ? ui::messageText(uiText, *message, &error) : std::nullopt;
    if (!text) return fail(error.toStdString());

    if (!relay->user.empty()) {
        std::string why;
        const std::optional<std::string> secret = password(*relay, &why);
        if (!secret) return fail("no password for " + relay->user + ": set VITABROOK_SMTP_PASSWORD or save it in "
                                 "Preferences (" + why + ")");
        relay->password = *secret;
    }
    const SendOutcome outcome = submitMessage(*relay, from->address, parts.to, *text);
    if (!outcome.ok()) return fail(outcomeText(outcome, *relay, *texts));
    std::cout << outcomeText(outcome, *relay, *texts) << "\n";
    return 0;
}

int runMain(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    auto arguments = parse(QCoreApplication::arguments());
    if (!arguments) return fail(arguments.message() + "\n" + kUsage, 2);
    if (arguments->words != std::vector<std::string>{"send"}) {
        std::cerr << kUsage;
        return 2;
    }
    return send(*arguments);
}

}  // namespace

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbmail", [&] { return runMain(argc, argv); });
}
