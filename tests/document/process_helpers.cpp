/*
 * Runs external programs through the shell and turns what they write into test data. run builds
 * one command line, every piece single-quoted, with output, error and input redirected, and each
 * of the other process helpers runs its command through the shell as well. convertWithLibreOffice
 * runs soffice under a timeout and returns the path it expects the output at. pdfWords, pdfFonts
 * and firstPage run poppler's pdftotext, pdffonts and pdftoppm, write their files next to the PDF
 * and parse them. When these four fail, they report a gtest failure and return an empty result, so
 * callers check for emptiness.
 */
#include "process_helpers.h"

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vb::document::testing_support {

namespace {

// Wraps text in single quotes for the shell; an embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s' and nothing inside is interpreted.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Prefers the folder the test support reports; when that is empty, falls back to the folder of the
// running executable, read through the Linux /proc/self/exe link.
std::filesystem::path programDir() {
    const std::filesystem::path dir = vb::test::binDir();
    return dir.empty() ? std::filesystem::read_symlink("/proc/self/exe").parent_path() : dir;
}

int run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& out, const std::filesystem::path& err) {
    // The program is quoted like every argument, so paths with spaces or shell characters pass as
    // single words.
    std::string command = quoted(program.string());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    // Standard input comes from /dev/null, so a program that waits for input ends instead of
    // stalling the test.
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    // std::system gives -1 when no shell could start, and a program ended by a signal is not
    // WIFEXITED; both cases return -1, otherwise the program's own exit code.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool onPath(const std::string& program) {
    // command -v succeeds only when the shell finds the name; its output is discarded and only the
    // exit status counts.
    return std::system(("command -v " + quoted(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::filesystem::path convertWithLibreOffice(const std::filesystem::path& dir, const std::filesystem::path& document,
                                             const std::string& format, const std::string& extension) {
    // timeout stops soffice after 300 seconds; the profile folder under dir keeps this run's
    // settings inside the test's own folder.
    const int status = run("timeout", {"300", "soffice", "--headless", "-env:UserInstallation=file://" + (dir / "profile").string(),
                                       "--convert-to", format, "--outdir", dir.string(), document.string()},
                           dir / "soffice.out", dir / "soffice.err");
    // The output is named after the input with the new extension, e.g. design.rtf with .pdf
    // becomes dir/design.pdf; a zero status without that file still counts as failure.
    std::filesystem::path converted = dir / document.filename();
    converted.replace_extension(extension);
    if (status != 0 || !std::filesystem::exists(converted)) {
        ADD_FAILURE() << "LibreOffice could not convert " << document << ": " << vb::test::readFile(dir / "soffice.err");
        return {};
    }
    return converted;
}

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    // -bbox writes an HTML file with each word as a <word> element carrying its box; it is placed
    // next to the PDF and named after it.
    const std::filesystem::path html = pdf.parent_path() / (pdf.stem().string() + "-words.html");
    const std::filesystem::path err = pdf.parent_path() / "pdftotext.err";
    if (run("pdftotext", {"-bbox", pdf.string(), html.string()}, pdf.parent_path() / "pdftotext.out", err) != 0) {
        ADD_FAILURE() << "pdftotext failed: " << vb::test::readFile(err);
        return {};
    }
    const std::string text = vb::test::readFile(html);
    // Only word elements with exactly these four attributes, in this order, are matched; others
    // are skipped.
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // page counts the <page openings before the current match, so the first page's words get page
    // 1.
    int page = 0;
    std::size_t nextPage = text.find("<page");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
        while (nextPage != std::string::npos && nextPage < static_cast<std::size_t>(it->position())) {
            ++page;
            nextPage = text.find("<page", nextPage + 1);
        }
        std::string content = (*it)[5];
        // Only these four entities are turned back into their characters.
        for (const auto& [entity, character] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
            for (auto at = content.find(entity); at != std::string::npos; at = content.find(entity, at + 1))
                content.replace(at, std::string(entity).size(), character);
        }
        words.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), content});
    }
    return words;
}

PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text) {
    // Linear scan where the first match wins, so a repeated word always yields its first
    // occurrence in reading order.
    for (const PdfWord& word : words)
        if (word.text == text) return word;
    return {};
}

std::vector<std::string> pdfFonts(const std::filesystem::path& pdf) {
    const std::filesystem::path out = pdf.parent_path() / "pdffonts.out";
    if (run("pdffonts", {pdf.string()}, out, pdf.parent_path() / "pdffonts.err") != 0) {
        ADD_FAILURE() << "pdffonts failed";
        return {};
    }
    std::istringstream lines(vb::test::readFile(out));
    std::vector<std::string> fonts;
    std::string line;
    for (int number = 0; std::getline(lines, line); ++number) {
        if (number < 2 || line.empty()) continue;  // the heading and its underline
        // The name is the line's first column, up to its first space.
        fonts.push_back(line.substr(0, line.find(' ')));
    }
    return fonts;
}

int Picture::count(int red, int green, int blue) const {
    int n = 0;
    // i + 2 < size stops before an incomplete last pixel; only exact colour matches count, so edge
    // pixels in near shades are left out.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        n += rgb[i] == red && rgb[i + 1] == green && rgb[i + 2] == blue;
    return n;
}

Picture firstPage(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
    Picture picture;
    // -f 1 -l 1 renders only page 1, and -singlefile drops the page number from the output name,
    // so the picture is stem.ppm.
    if (run("pdftoppm", {"-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", pdf.string(), stem.string()},
            pdf.parent_path() / "pdftoppm.out", pdf.parent_path() / "pdftoppm.err") != 0) {
        ADD_FAILURE() << "pdftoppm failed";
        return picture;
    }
    std::istringstream in(vb::test::readFile(stem.string() + ".ppm"));
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // The header is magic, width, height and maximum separated by whitespace; get() skips the one
    // whitespace byte before the binary pixels.
    in.get();
    // Only binary P6 with one byte per channel is read; anything else yields an empty picture.
    if (magic != "P6" || maximum != 255) {
        ADD_FAILURE() << "not a PPM picture";
        return {};
    }
    // The size comes from the header, three bytes per pixel; a shorter file leaves the remaining
    // bytes zero.
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    return picture;
}

}  // namespace vb::document::testing_support
