// vbdesign: renders a design spec with a style sheet, for designers and tests.
//
//   vbdesign render [--style FILE.rtfss] [--check] SPEC.rtfspec > out.rtf
//
// --check repairs and checks the spec as composition does (ErroneousInput).
// Every error goes to standard error as one line "number<TAB>source<TAB>text"
// (line breaks inside a source or text written as "\n"); the RTF of whatever
// was built still goes to standard output. Exit status: 0 when no error was
// reported, 1 otherwise, 2 for a wrong command line.
#include "foundation/tool_entry.h"
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "document/rtf_driver.h"

namespace {

using vb::document::CRtfDriver;
using vb::Error;

int usage() {
    std::cerr << "usage: vbdesign render [--style FILE.rtfss] [--check] SPEC.rtfspec > out.rtf\n";
    return 2;
}

// One line: CR LF, CR and LF become "\n", a backslash "\\".
std::string oneLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

void printError(const Error& error) {
    std::cerr << error.code << '\t' << oneLine(error.source) << '\t' << oneLine(error.message) << '\n';
}

}  // namespace

static int runMain(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "render") return usage();
    std::string style;
    std::string spec;
    bool check = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--style" && i + 1 < argc) {
            style = argv[++i];
        } else if (!arg.starts_with("--") && spec.empty()) {
            spec = arg;
        } else {
            return usage();
        }
    }
    if (spec.empty()) return usage();

    CRtfDriver driver;
    driver.SetErroneousInput(check);
    bool failed = false;
    if (!style.empty()) {
        if (const auto status = driver.SetStyleSheetFile(style); !status) {
            printError(status.error());
            failed = true;
        }
    }
    if (const auto status = driver.ParseFile(spec); !status) {
        printError(status.error());
        return 1;
    }
    for (const Error& error : driver.Errors()) printError(error);
    const std::string& rtf = driver.Contents();
    std::fwrite(rtf.data(), 1, rtf.size(), stdout);
    return failed || !driver.Errors().empty() ? 1 : 0;
}

int main(int argc, char** argv) {
    return vb::foundation::RunTool("vbdesign", [&] { return runMain(argc, argv); });
}
