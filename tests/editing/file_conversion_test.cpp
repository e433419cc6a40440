// vbconvert's conversion: every output type from one RTF, the PDF checked
// with pdftotext, and clear refusals for unknown types and unreadable input.
#include "editing/ui/file_conversion.h"
#include "editing/ui/html_nesting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "editing_test_support.h"
#include "support/test_support.h"

#include <cstdlib>

namespace vb::editing {
namespace {

// A missing or unreadable file reads as an empty array, which the isEmpty checks then report.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open stops only this helper, since a fatal assertion returns from the function it is
// in; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// convertDocumentFile answers an empty string on success and a message otherwise. The output type
// follows the file suffix, and one input feeds all seven types.
TEST(FileConversion, ConvertsToEveryOutputType) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.rtf"));
    writeAll(input, test::handMadeRtf());
    for (const char* suffix : {"rtf", "html", "txt", "vbdoc", "pdf", "odt", "docx"}) {
        const QString output = dir.filePath(QStringLiteral("out.") + QLatin1String(suffix));
        EXPECT_EQ(convertDocumentFile(input, output), QString()) << suffix;
        EXPECT_FALSE(readAll(output).isEmpty()) << suffix;
    }
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("out.txt"))).contains("Dear [@greeting], write to"));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("out.html"))).contains("href=\"4\""));
    // ODT and DOCX files are ZIP packages, whose bytes begin with "PK".
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("out.odt"))).startsWith("PK"));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("out.docx"))).startsWith("PK"));

    QProcess pdftotext;
    // The "-" argument makes pdftotext print to standard output, where it ends each page with a
    // form feed, so two form feeds mean two pages.
    pdftotext.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("out.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Jane Doe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zürich")));
    EXPECT_EQ(text.count(QChar('\f')), 2) << "two pages: the picture paragraph starts a new page";

    // Back from the own format and from HTML.
    EXPECT_EQ(convertDocumentFile(dir.filePath(QStringLiteral("out.vbdoc")), dir.filePath(QStringLiteral("again.rtf"))), QString());
    // Going from the own format back to RTF must give exactly the bytes of the direct RTF output,
    // so the own format keeps everything the RTF writer emits.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("again.rtf"))), readAll(dir.filePath(QStringLiteral("out.rtf"))));
    EXPECT_EQ(convertDocumentFile(dir.filePath(QStringLiteral("out.html")), dir.filePath(QStringLiteral("fromhtml.txt"))), QString());
    // The hex escapes are the UTF-8 bytes of an en dash. The literal is split because a following
    // 2 would otherwise be read as part of the \x93 escape.
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("fromhtml.txt"))).contains("2019\xE2\x80\x93" "2024 Engineer"));
}

// The "unknown input type" case passes a file that does not exist, so the type is judged from the
// suffix before any reading. An input that fails to parse leaves no output file behind.
TEST(FileConversion, RefusesClearly) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.rtf"));
    writeAll(input, "not rtf at all");
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    EXPECT_TRUE(convertDocumentFile(input, output).contains(QStringLiteral("not a readable document")));
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(convertDocumentFile(dir.filePath(QStringLiteral("missing.rtf")), output).contains(QStringLiteral("missing.rtf")));
    EXPECT_TRUE(convertDocumentFile(input, dir.filePath(QStringLiteral("out.doc"))).contains(QStringLiteral("unknown output type")));
    EXPECT_TRUE(convertDocumentFile(dir.filePath(QStringLiteral("in.doc")), output).contains(QStringLiteral("unknown input type")));
}

// The depth is the deepest nesting of elements that need an end tag. html, body, p, li, br and img
// are not counted, so the first case is 0 and the lists case is 2 for its two ul elements.
// Comments, script contents and quoted attribute values hide what looks like tags, and names match
// in any case. A self-closing tag adds nothing, and a bare "<3" is text.
TEST(FileConversion, HtmlNestingCountsElementsThatMustBeClosed) {
    const struct {
        const char* html;
        std::size_t depth;
    } cases[] = {
        {"<html><body><p>one<p>two<br><img src='x.png'></body></html>", 0},
        {"<div><div><b>x</b></div><span>y</span></div>", 3},
        {"<ul><li>a<li>b<ul><li>c</ul></ul>", 2},
        {"<!-- <div><div> --><DIV class=\"a>b\"><i/></Div>", 1},
        {"<script>if (a <b) { '<div>' }</script><div>", 1},
        {"<!DOCTYPE html><?xml version='1.0'?>1 <3 and <b>x", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(htmlNestingDepth(c.html), c.depth) << c.html;
}

// The editor's HTML import takes time growing with the square of the
// nesting: a document nested far too deeply is refused before it.
TEST(FileConversion, RefusesHtmlNestedTooDeeply) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("deep.html"));
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    // 100000 nested divs exceed the limit and are refused with a message naming the input. Exactly
    // 1000 levels are still accepted, so the limit includes 1000.
    writeAll(input, QByteArray("<div>").repeated(100000) + "text" + QByteArray("</div>").repeated(100000));
    EXPECT_EQ(convertDocumentFile(input, output),
              input + QStringLiteral(": elements nested more than 1000 levels deep; such a document cannot be converted"));
    EXPECT_FALSE(QFile::exists(output));
    writeAll(input, QByteArray("<div>").repeated(1000) + "text" + QByteArray("</div>").repeated(1000));
    EXPECT_EQ(convertDocumentFile(input, output), QString());
    EXPECT_TRUE(readAll(output).contains("text"));
}

// vbconvert writing into a 64 KiB file system of its own (a private mount
// namespace): the old output stays and the failure is reported.
TEST(FileConversion, AFullDiskKeepsTheOldOutputAndFails) {
    // The test needs an unprivileged user and mount namespace; where unshare cannot create them,
    // it is skipped.
    if (std::system("unshare -r -m true 2>/dev/null") != 0) GTEST_SKIP() << "cannot mount a small file system here (unshare -r -m is not allowed)";
    QTemporaryDir dir;
    QByteArray words = "{\\rtf1 ";
    // The text comes to 108890 bytes, more than the 65536 bytes of the small file system: 10 words
    // of 6 bytes, 90 of 7, 900 of 8, 9000 of 9 and 2000 of 10.
    for (int i = 0; i < 12000; ++i) words += "word" + QByteArray::number(i) + ' ';
    writeAll(dir.filePath(QStringLiteral("big.rtf")), words + '}');
    const std::string folder = dir.path().toStdString(), small = folder + "/small";
    const std::string vbconvert = (vb::test::binDir() / "vbconvert").string();
    for (const char* output : {"out.txt", "out.pdf", "out.html"}) {
        const std::string target = small + "/" + output;
        // Inside the namespace the script mounts the 64 KiB tmpfs, writes "old" into the target
        // and runs vbconvert into it. It then copies what the target holds and lists the
        // directory. The braces with ";" record vbconvert's exit status without its failure ending
        // the && chain. Results go to the temporary folder outside the mount, so they stay
        // readable after the namespace and its tmpfs are gone.
        const std::string script = "mkdir -p " + small + " && mount -t tmpfs -o size=64k tmpfs " + small + " && echo old > " +
                                   target + " && { QT_QPA_PLATFORM=offscreen " + vbconvert + " " + folder + "/big.rtf " +
                                   target + " 2> " + folder + "/err.txt; echo $? > " + folder + "/status.txt; } && cat " +
                                   target + " > " + folder + "/kept.txt && ls -A " + small + " > " + folder + "/files.txt";
        ASSERT_EQ(std::system(("unshare -r -m sh -c '" + script + "'").c_str()), 0) << output;
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("status.txt"))), "1\n") << output;
        EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("err.txt"))).contains("No space left on device"))
            << output << ": " << readAll(dir.filePath(QStringLiteral("err.txt"))).toStdString();
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("kept.txt"))), "old\n") << output;
        // The listing must hold only the output name, so no other file is left in the full file
        // system.
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("files.txt"))), QByteArray(output) + "\n") << output;
    }
}

}  // namespace
}  // namespace vb::editing
