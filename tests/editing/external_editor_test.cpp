// The round trip through an outside word processor: fake editors (small
// scripts started without a shell) that edit, leave, spoil or drop the
// document, one that cannot start, and LibreOffice headless rewriting the
// cover letter with its placeholders; the kept version; the highlight
// clean-up on RTF tokens.
#include "editing/ui/external_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "editing/ui/editing_texts.h"
#include "editing/ui/rich_text_editor.h"
#include "support/program_texts.h"

namespace vb::editing {
namespace {

TEST(HighlightToBackground, AddsTheBackgroundToEveryHighlightToken) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"{\\rtf1 {\\highlight3 marked} text}", "{\\rtf1 {\\highlight3\\cb3 marked} text}"},
        {"{\\rtf1 \\highlight12\\b x\\highlight0 y}", "{\\rtf1 \\highlight12\\cb12\\b x\\highlight0\\cb0 y}"},
        {"{\\rtf1 \\\\highlight3 typed by the user}", "{\\rtf1 \\\\highlight3 typed by the user}"},
        {"{\\rtf1 \\highlight x}", "{\\rtf1 \\highlight x}"},
        {"{\\rtf1 {\\bin12 \\highlight1 }\\highlight2 z}", "{\\rtf1 {\\bin12 \\highlight1 }\\highlight2\\cb2 z}"},
        {"{\\rtf1 \\highlighted4 x}", "{\\rtf1 \\highlighted4 x}"},
    };
    for (const Case& c : cases) EXPECT_EQ(HighlightToBackground(c.in), QByteArray(c.out)) << c.in;
}

TEST(WordProcessorCommand, SplitsWithoutAShell) {
    struct Case {
        const char* command;
        QStringList words;
    };
    const Case cases[] = {
        {"libreoffice --writer", {"libreoffice", "--writer"}},
        {"\"/opt/My Editor/bin/edit\" -x", {"/opt/My Editor/bin/edit", "-x"}},
        {"wp; rm -rf ~", {"wp;", "rm", "-rf", "~"}},  // words, never a second command
        {"nil", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitWordProcessorCommand(QString::fromUtf8(c.command)), c.words) << c.command;
}

QByteArray letterRtf() {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Dear {\\field{\\*\\fldinst VBFIELD 1}{\\fldrslt [@greeting]}},\\par "
           "{\\field{\\*\\fldinst VBFIELD 2}{\\fldrslt [@company_name]}}\\line "
           "{\\field{\\*\\fldinst VBFIELD 3}{\\fldrslt [@company_address]}}\\par "
           "Attn. {\\field{\\*\\fldinst VBFIELD 4}{\\fldrslt [@contact_name]}}\\par I am an engineer.\\par}";
}

class ExternalEditorTest : public ::testing::Test {
protected:
    // A fake word processor: a script run as the program itself.
    QString script(const QString& name, const QString& body) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString log() const {
        QFile file(m_dir.filePath(QStringLiteral("log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    CExternalEditor editorWith() {
        CExternalEditor::Prompts prompts;
        prompts.inform = [this](const QString& text) { m_messages << text; };
        prompts.askYesNo = [this](const QString& text) {
            m_messages << text;
            return true;
        };
        prompts.waitForEditing = [](QProcess& process, const QString&) { process.waitForFinished(300000); };
        return CExternalEditor(vb::test::programTexts(), std::move(prompts));
    }
    bool told(int text) const {
        for (const QString& message : m_messages) {
            if (message.contains(vb::test::programTexts()(text).left(40))) return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    QStringList m_messages;
};

TEST_F(ExternalEditorTest, EditsComeBackAndThePreviousVersionOnce) {
    const QString logPath = m_dir.filePath(QStringLiteral("log"));
    const QString edit = script(QStringLiteral("edit"),
                                QStringLiteral("for f; do :; done\n"  // the file is the last argument
                                               "echo \"$# $(stat -c %a \"$(dirname \"$f\")\") $(basename \"$f\")\" >> '%1'\n"
                                               "echo \"$(dirname \"$f\")\" > '%1.dir'\n"
                                               "sed -i 's/engineer/senior engineer/' \"$f\"")
                                    .arg(logPath));
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("{\\rtf1\\pard I am an {\\highlight1 engineer}.\\par}", TextFormat::Rtf));
    CExternalEditor external = editorWith();
    EXPECT_FALSE(external.CanUndoExternalEdit(DocumentKind::Resume));

    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::Resume, edit + QStringLiteral(" --new-window"), false),
              CExternalEditor::Outcome::Replaced);
    EXPECT_EQ(editor.plainText(), QStringLiteral("I am an senior engineer."));
    EXPECT_EQ(log(), QStringLiteral("2 700 Resume.rtf\n")) << "the command's own argument and the file as one, a private folder";
    QFile dirFile(logPath + QStringLiteral(".dir"));
    ASSERT_TRUE(dirFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QDir(QString::fromUtf8(dirFile.readAll()).trimmed()).exists()) << "the folder is removed afterwards";
    EXPECT_TRUE(told(kTextInstructions));
    EXPECT_TRUE(told(kTextCheckResult));
    EXPECT_FALSE(told(kTextKeepPlaceholders)) << "a résumé has no placeholders to keep";

    // A second round trip: the previous version is the one from before it.
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::Resume, edit, false), CExternalEditor::Outcome::Replaced);
    EXPECT_EQ(editor.plainText(), QStringLiteral("I am an senior senior engineer."));
    EXPECT_EQ(log(), QStringLiteral("2 700 Resume.rtf\n1 700 Resume.rtf\n"));
    ASSERT_TRUE(external.CanUndoExternalEdit(DocumentKind::Resume));
    EXPECT_FALSE(external.CanUndoExternalEdit(DocumentKind::CoverLetter));
    EXPECT_TRUE(external.RestorePreviousVersion(editor, DocumentKind::Resume));
    EXPECT_TRUE(told(kTextAskRestore));
    EXPECT_EQ(editor.plainText(), QStringLiteral("I am an senior engineer."));
    EXPECT_FALSE(external.CanUndoExternalEdit(DocumentKind::Resume)) << "once only";
    EXPECT_FALSE(external.RestorePreviousVersion(editor, DocumentKind::Resume));
}

TEST_F(ExternalEditorTest, AWordProcessorThatEndsAtOnceLeavesTheDocument) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    const QString before = editor.plainText();
    CExternalEditor external = editorWith();
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::CoverLetter, script(QStringLiteral("handover"), QStringLiteral("exit 0")), true),
              CExternalEditor::Outcome::Replaced);
    EXPECT_EQ(editor.plainText(), before);
    EXPECT_EQ(editor.fields().size(), 4u);
    EXPECT_TRUE(told(kTextKeepPlaceholders)) << "the many-company letter names its placeholders";
    EXPECT_FALSE(told(kTextPlaceholdersLost));
    EXPECT_TRUE(told(kTextCheckResult));
}

TEST_F(ExternalEditorTest, ANonRtfFileLeavesTheDocumentAndKeepsTheVersion) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    const QString before = editor.plainText();
    CExternalEditor external = editorWith();
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::CoverLetter,
                                    script(QStringLiteral("saveas"), QStringLiteral("printf 'PK zipped' > \"$1\"")), true),
              CExternalEditor::Outcome::NotRtf);
    EXPECT_TRUE(told(kTextNotRtf));
    EXPECT_EQ(editor.plainText(), before);
    EXPECT_TRUE(external.CanUndoExternalEdit(DocumentKind::CoverLetter));
}

TEST_F(ExternalEditorTest, ADroppedPlaceholderIsReportedOnlyForManyCompanies) {
    const QString drop = script(QStringLiteral("drop"), QStringLiteral("sed -i 's/\\[@contact_name\\]/Ms Smith/' \"$1\""));
    for (const bool many : {true, false}) {
        m_messages.clear();
        RichTextEditor editor;
        ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
        CExternalEditor external = editorWith();
        EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::CoverLetter, drop, many), CExternalEditor::Outcome::Replaced);
        EXPECT_TRUE(editor.plainText().contains(QStringLiteral("Attn. Ms Smith"))) << editor.plainText().toStdString();
        EXPECT_EQ(told(kTextPlaceholdersLost), many);
        EXPECT_TRUE(external.CanUndoExternalEdit(DocumentKind::CoverLetter));
    }
}

TEST_F(ExternalEditorTest, ACommandThatCannotStartIsReported) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("Unchanged", TextFormat::PlainText));
    CExternalEditor external = editorWith();
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::Resume, m_dir.filePath(QStringLiteral("no-such-program")), false),
              CExternalEditor::Outcome::NotStarted);
    EXPECT_TRUE(told(kTextNotStarted));
    EXPECT_FALSE(told(kTextCheckResult));
    EXPECT_EQ(editor.plainText(), QStringLiteral("Unchanged"));
    EXPECT_FALSE(external.CanUndoExternalEdit(DocumentKind::Resume)) << "nothing was edited";
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::Resume, QStringLiteral("nil"), false), CExternalEditor::Outcome::NoCommand);
}

TEST_F(ExternalEditorTest, TheDoneDialogOutlivesTheProcessAndShowsHints) {
    // A word processor that hands the file to another instance: it saves
    // and ends at once; the dialog stays until the user says "Done editing".
    const QString file = m_dir.filePath(QStringLiteral("Resume.rtf"));
    QFile(file).open(QIODevice::WriteOnly);
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2; echo '{\\rtf1 x}' > \"$0\""), file});
    ASSERT_TRUE(process.waitForStarted());
    QString hints;
    bool pressed = false;
    QTimer::singleShot(2500, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr) << "still waiting for the user";
        for (const QLabel* label : dialog->findChildren<QLabel*>()) hints += label->text() + u'\n';
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == vb::test::programTexts()(kTextDone)) {
                pressed = true;
                button->click();
            }
        }
    });
    CExternalEditor::systemPrompts(vb::test::programTexts(), nullptr).waitForEditing(process, file);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(hints.contains(QDir::toNativeSeparators(file))) << hints.toStdString();
    EXPECT_TRUE(hints.contains(vb::test::programTexts()(kTextEnded))) << hints.toStdString();
    EXPECT_TRUE(hints.contains(vb::test::programTexts()(kTextSavedAt).left(20))) << hints.toStdString();
}

TEST_F(ExternalEditorTest, LibreOfficeRewritesTheLetterAndThePlaceholdersSurvive) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this test";
    // LibreOffice opens the file and saves it as its own RTF in its place
    // (private profile, no window).
    const QString office = script(QStringLiteral("office"),
                                  QStringLiteral("cd \"$(dirname \"$1\")\" && mkdir out && "
                                                 "timeout 300 soffice --headless -env:UserInstallation=file://%1 "
                                                 "--convert-to rtf --outdir out \"$1\" >/dev/null 2>&1 && mv \"out/$(basename \"$1\")\" \"$1\"")
                                      .arg(m_dir.filePath(QStringLiteral("profile"))));
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    CExternalEditor external = editorWith();
    EXPECT_EQ(external.ExternalEdit(editor, DocumentKind::CoverLetter, office, true), CExternalEditor::Outcome::Replaced);
    EXPECT_FALSE(told(kTextNotRtf)) << m_messages.join(u'\n').toStdString();
    EXPECT_FALSE(told(kTextPlaceholdersLost));
    EXPECT_TRUE(editor.plainText().contains(QStringLiteral("I am an engineer.")));
    for (const QString& placeholder : coverLetterPlaceholders()) {
        EXPECT_EQ(editor.fieldsContaining(placeholder).size(), 1u) << placeholder.toStdString() << "\n"
                                                                   << editor.plainText().toStdString();
    }
}

}  // namespace
}  // namespace vb::editing
