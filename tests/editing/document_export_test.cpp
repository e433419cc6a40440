// Export: the final file name, the overwrite question about that name,
// atomic writes with errors shown, HTML with its pictures inside, and every
// format read back by another program (LibreOffice headless with a private
// profile, pdftotext for PDF) with the same text — DOCX also with its tables.
#include "editing/ui/document_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "editing/ui/rich_text_editor.h"
#include "editing_test_support.h"
#include "support/program_texts.h"

namespace vb::editing {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DocumentExport, FinalFileName) {
    struct Case {
        const char* chosen;
        const char* extension;
        const char* final;
    };
    const Case cases[] = {
        {"/home/a/cv.doc", "rtf", "/home/a/cv.rtf"},
        {"/home/a/my.cv.doc", "rtf", "/home/a/my.cv.rtf"},
        {"/home/a/cv", "htm", "/home/a/cv.htm"},
        {"/home/a/cv.rtf", "rtf", "/home/a/cv.rtf"},
        {"/home/a.b/cv", "txt", "/home/a.b/cv.txt"},  // a dot in the folder is not the extension
        {"cv.", "docx", "cv.docx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.chosen), QLatin1String(c.extension)), QString::fromUtf8(c.final)) << c.chosen;
}

// Answers of a user: the name typed, whether to replace, the errors seen.
struct ScriptedUser {
    QString typed;
    bool replace = false;
    QStringList askedAbout;
    QStringList errors;

    SavePrompts prompts() {
        SavePrompts p;
        p.chooseFile = [this](const QString&) { return typed; };
        p.confirmReplace = [this](const QString& path) {
            askedAbout << path;
            return replace;
        };
        p.showError = [this](const QString& message) { errors << message; };
        return p;
    }
};

TEST(DocumentExport, AsksAboutTheFinalNameAndWritesWhole) {
    QTemporaryDir dir;
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("Jane Doe, engineer", TextFormat::PlainText));
    ScriptedUser user;

    user.typed = dir.filePath(QStringLiteral("cv.doc"));
    EXPECT_EQ(SaveDocumentAs(vb::test::programTexts(), editor, ExportFormat::Rtf, user.prompts()),
              dir.filePath(QStringLiteral("cv.rtf")));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("cv.rtf"))).startsWith("{\\rtf"));
    EXPECT_TRUE(user.askedAbout.isEmpty()) << "nothing to replace yet";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cv.doc"))));

    // The typed name is new, the final one exists: the question names the final one.
    user.typed = dir.filePath(QStringLiteral("cv.txt"));
    const QString existing = dir.filePath(QStringLiteral("cv.rtf"));
    const QByteArray before = readAll(existing);
    ASSERT_TRUE(editor.load("Changed text", TextFormat::PlainText));
    user.typed = dir.filePath(QStringLiteral("cv.odt"));
    EXPECT_EQ(SaveDocumentAs(vb::test::programTexts(), editor, ExportFormat::Rtf, user.prompts()), QString());
    EXPECT_EQ(user.askedAbout, QStringList{existing});
    EXPECT_EQ(readAll(existing), before) << "declined: the file is untouched";
    user.replace = true;
    EXPECT_EQ(SaveDocumentAs(vb::test::programTexts(), editor, ExportFormat::Rtf, user.prompts()), existing);
    EXPECT_TRUE(readAll(existing).contains("Changed text"));

    // Cancelled: nothing written, nothing asked.
    user.typed.clear();
    user.askedAbout.clear();
    EXPECT_EQ(SaveDocumentAs(vb::test::programTexts(), editor, ExportFormat::Text, user.prompts()), QString());
    EXPECT_TRUE(user.askedAbout.isEmpty());

    // A folder that cannot be written: the user is told, no file appears.
    user.typed = dir.filePath(QStringLiteral("missing/sub/cv.txt"));
    EXPECT_EQ(SaveDocumentAs(vb::test::programTexts(), editor, ExportFormat::Text, user.prompts()), QString());
    ASSERT_EQ(user.errors.size(), 1);
    EXPECT_TRUE(user.errors[0].contains(QStringLiteral("cv.txt"))) << user.errors[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cv.rtf")}) << "no temporary files left";
}

TEST(DocumentExport, HtmlCarriesItsPictures) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(test::handMadeRtf(), TextFormat::Rtf));
    const QByteArray html = htmlWithEmbeddedImages(*editor.document());
    EXPECT_TRUE(html.contains("src=\"data:image/png;base64,")) << html.right(600).constData();
    EXPECT_FALSE(html.contains("vbimg:"));
    // The picture decodes to the original image.
    const QRegularExpression data(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)"));
    const QRegularExpressionMatch match = data.match(QString::fromUtf8(html));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(QByteArray::fromBase64(match.captured(1).toLatin1()), test::pngBytes(4, 2));
}

// Runs a program; its standard output, or nothing when it failed.
QByteArray run(const QString& program, const QStringList& arguments, int timeoutMs = 300000) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// Lines of a text without blank ones, pictures and extra blanks.
std::vector<std::string> textLines(QString text) {
    text.remove(QChar::ObjectReplacementCharacter);
    // LibreOffice reads Symbol's bullet from RTF as the font's own code
    // point (U+F0B7), the form Word uses; it is the same glyph.
    text.replace(QChar(0xF0B7), QChar(0x2022));
    std::vector<std::string> lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        // HTML readers make one blank of every run of blanks and tabs.
        const QString trimmed = line.simplified();
        if (!trimmed.isEmpty()) lines.push_back(trimmed.toStdString());
    }
    return lines;
}

class ExportsOpenElsewhere : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this test";
    }
    // LibreOffice converts each file to the type (its own profile, never the user's).
    void convert(const QStringList& files, const QString& type) {
        run(QStringLiteral("timeout"), QStringList{QStringLiteral("300"), QStringLiteral("soffice"), QStringLiteral("--headless"),
                                                   QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
                                                   QStringLiteral("--convert-to"), type, QStringLiteral("--outdir"),
                                                   m_dir.filePath(QStringLiteral("back"))} + files);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        EXPECT_EQ(writeFileAtomically(path, bytes), QString());
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ExportsOpenElsewhere, EveryFormatWithTheSameText) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(test::handMadeRtf(), TextFormat::Rtf));
    const std::vector<std::string> expected = textLines(editor.plainText());
    ASSERT_GE(expected.size(), 6);

    const std::pair<const char*, ExportFormat> formats[] = {{"doc_rtf.rtf", ExportFormat::Rtf}, {"doc_htm.htm", ExportFormat::Html},
                                                            {"doc_txt.txt", ExportFormat::Text}, {"doc_odt.odt", ExportFormat::Odt},
                                                            {"doc_docx.docx", ExportFormat::Docx}};
    QStringList files;
    for (const auto& [name, format] : formats) {
        QString error;
        const QByteArray bytes = exportBytes(*editor.document(), format, &error);
        ASSERT_FALSE(bytes.isEmpty()) << name << " " << error.toStdString();
        files << write(QLatin1String(name), bytes);
    }
    convert(files, QStringLiteral("txt:Text (encoded):UTF8"));
    for (const QString& file : files) {
        const QString back = m_dir.filePath(QStringLiteral("back/") + QFileInfo(file).completeBaseName() + QStringLiteral(".txt"));
        QString text = QString::fromUtf8(readAll(back));
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        EXPECT_EQ(textLines(text), expected) << file.toStdString();
    }

    // PDF: the text is selectable text of the right page size.
    QString error;
    const QString pdf = write(QStringLiteral("doc.pdf"), exportBytes(*editor.document(), ExportFormat::Pdf, &error));
    EXPECT_TRUE(QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).contains(QStringLiteral("2019\u20132024 Engineer")));
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts"))) << "the document's A4 page: " << info.toStdString();
    // pdffonts: one line per font after two header lines; "emb" is the fifth column from the end.
    const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "not embedded: " << font.toStdString();
    }
}

TEST_F(ExportsOpenElsewhere, DocxKeepsTablesFormatsAndPageSetup) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(test::handMadeRtf(), TextFormat::Rtf));
    QString error;
    const QString docx = write(QStringLiteral("cv.docx"), exportBytes(*editor.document(), ExportFormat::Docx, &error));
    // LibreOffice reads it and writes it as RTF again; our reader then sees
    // the same table, formats and page.
    convert({docx}, QStringLiteral("rtf"));
    RichTextEditor back;
    ASSERT_TRUE(back.load(readAll(m_dir.filePath(QStringLiteral("back/cv.rtf"))), TextFormat::Rtf));
    EXPECT_EQ(textLines(back.plainText()), textLines(editor.plainText()));
    const QString described = test::describe(*back.document());
    const QString original = test::describe(*editor.document());
    for (QString line : original.split(u'\n')) {
        // The page set-up, the table's size and every cell's shading come back.
        if (line.startsWith(QStringLiteral(" cell"))) line.truncate(line.indexOf(QStringLiteral(" borders=")));
        else if (!line.startsWith(QStringLiteral("page")) && !line.startsWith(QStringLiteral("table"))) continue;
        EXPECT_TRUE(described.contains(line)) << "missing: " << line.toStdString() << "\nread back:\n" << described.toStdString();
    }
    // The picture and the link are still there.
    EXPECT_TRUE(described.contains(QStringLiteral(" image="))) << described.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral(" href="))) << described.toStdString();
    // The name's run: Arial 16 points, bold.
    EXPECT_TRUE(described.contains(QStringLiteral("run \"Jane Doe\" font=Arial size=16 b=1"))) << described.toStdString();
}

}  // namespace
}  // namespace vb::editing
