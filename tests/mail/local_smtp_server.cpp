#include "local_smtp_server.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace vb::test {
namespace {

const char* kPython = "/usr/bin/python3";  // Debian's own, which has aiosmtpd

std::string scriptPath(const char* name) { return std::string(VB_MAIL_TEST_DIR) + "/" + name; }

int run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

std::string LocalSmtpServer::missingTools() {
    if (run(std::string(kPython) + " -c 'import aiosmtpd' >/dev/null 2>&1") != 0) {
        return "/usr/bin/python3 with aiosmtpd (python3-aiosmtpd) is not installed";
    }
    if (run("openssl version >/dev/null 2>&1") != 0) return "openssl is not installed";
    return {};
}

LocalSmtpServer::LocalSmtpServer(SmtpServerOptions options) : m_dir(m_temp.path()) {
    std::vector<std::string> args{kPython, scriptPath("smtp_server.py"), m_dir.string()};
    if (options.mode == SmtpServerOptions::StartTls || options.mode == SmtpServerOptions::Tls) {
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=vitabrook-test"
                                 " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                 (m_dir / "key.pem").string() + "' -out '" + certificate().string() +
                                 "' >/dev/null 2>&1";
        if (run(make) != 0) throw std::runtime_error("openssl could not make the test certificate");
        args.insert(args.end(), {options.mode == SmtpServerOptions::Tls ? "--tls" : "--starttls",
                                 certificate().string(), (m_dir / "key.pem").string()});
    }
    if (options.mode == SmtpServerOptions::Silent) args.push_back("--silent");
    if (!options.user.empty()) args.insert(args.end(), {"--auth", options.user, options.password});

    int toServer[2], fromServer[2];
    if (pipe(toServer) != 0 || pipe(fromServer) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toServer[0]);
    close(fromServer[1]);
    m_stdin = toServer[1];
    fcntl(m_stdin, F_SETFD, FD_CLOEXEC);
    if (spawned != 0) throw std::runtime_error("the test mail server could not be started");

    std::string line;
    char c;
    while (read(fromServer[0], &c, 1) == 1 && c != '\n') line += c;
    close(fromServer[0]);
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("the test mail server did not start: " + line);
    m_port = std::stoi(line.substr(5));
}

LocalSmtpServer::~LocalSmtpServer() {
    if (m_stdin >= 0) close(m_stdin);  // the server ends when its input closes
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
}

std::vector<std::filesystem::path> LocalSmtpServer::messages() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        if (entry.path().extension() == ".eml") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> LocalSmtpServer::envelope(std::size_t n) const {
    std::vector<std::string> lines;
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "%03zu.envelope", n + 1);
    std::ifstream in(m_dir / name.data());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

nlohmann::json parseMessage(const std::filesystem::path& file) {
    const std::string command = std::string(kPython) + " '" + scriptPath("parse_message.py") + "' '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("parse_message.py could not run");
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    if (pclose(pipe) != 0) throw std::runtime_error("parse_message.py failed on " + file.string());
    return nlohmann::json::parse(out);
}

nlohmann::json partOfType(const nlohmann::json& parsed, const std::string& type, int n) {
    for (const auto& part : parsed["parts"]) {
        if (part["type"] == type && n-- == 0) return part;
    }
    return nullptr;
}

}  // namespace vb::test
