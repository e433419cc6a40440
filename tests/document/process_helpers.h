// Running the programs the document tests check against: our vbdesign tool
// and LibreOffice. Commands run through the shell with arguments quoted.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vb::document::testing_support {

// The folder of the built programs (build/bin).
std::filesystem::path programDir();

// Runs program with arguments, standard output and error to the given files;
// returns the exit status, or -1 when the program could not be run.
int run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& out, const std::filesystem::path& err);

// True when a program of that name is on the PATH.
bool onPath(const std::string& program);

// Converts a document with LibreOffice (headless, a private profile in
// dir/profile) into dir; `format` is a filter such as "pdf". Returns the
// converted file's path, or an empty path (and a test failure) when the
// conversion fails.
std::filesystem::path convertWithLibreOffice(const std::filesystem::path& dir, const std::filesystem::path& document,
                                             const std::string& format, const std::string& extension);

// A word of a PDF as pdftotext -bbox sees it, in points from the page's top left.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
    double height() const { return yMax - yMin; }
};
// Every word of the PDF in reading order.
std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf);
// The first word with that text; a word with empty text when there is none.
PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text);

// The names of the fonts pdffonts lists for the PDF.
std::vector<std::string> pdfFonts(const std::filesystem::path& pdf);

// Page 1 of a PDF as RGB pixels (pdftoppm at `dpi`).
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3
    // How many pixels have this colour, exactly.
    int count(int red, int green, int blue) const;
};
Picture firstPage(const std::filesystem::path& pdf, int dpi);

}  // namespace vb::document::testing_support
