/*
 * Lets the user edit the document in an outside word processor through an RTF file. ExternalEdit
 * saves the editor as RTF into a new temporary folder and starts the configured command on that
 * file. It then waits in a modal window until the user says done, reads the file back, adds
 * background colours to highlights and reloads the editor. For cover letters it also marks the
 * placeholders as fields again. The RTF from before the edit is kept per document kind, and
 * RestorePreviousVersion can load it back once. Every message and question goes through the
 * Prompts callbacks, which systemPrompts fills with message boxes and the waiting window.
 */
#include "editing/ui/external_editor.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <string_view>

#include "editing/ui/document_formats.h"
#include "editing/ui/editing_texts.h"
#include "editing/ui/rich_text_editor.h"
#include "editing/rtf/rtf_tokenizer.h"
#include "editing/ui/text_fields.h"

namespace vb::editing {
namespace {

constexpr int kTextProgram = 8700;

QString placeholderList() { return coverLetterPlaceholders().join(QStringLiteral(", ")); }

// Empty when the file cannot be opened, which ExternalEdit then reports as not RTF.
QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The modal "Done editing" window: the file's name, and as hints the end of
// the process and the last time the file was saved.
void showEditingDialog(const help::UiTexts& uiText, QWidget* parent, QProcess& process, const QString& file) {
    QDialog dialog(parent);
    dialog.setWindowTitle(uiText(kTextEditingTitle));
    auto* layout = new QVBoxLayout(&dialog);
    auto* body = new QLabel(uiText(kTextEditingBody).arg(QDir::toNativeSeparators(file)));
    body->setWordWrap(true);
    body->setMinimumWidth(420);
    layout->addWidget(body);
    auto* hint = new QLabel;
    hint->setStyleSheet(QStringLiteral("color: palette(dark);"));
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox;
    QPushButton* done = buttons->addButton(uiText(kTextDone), QDialogButtonBox::AcceptRole);
    done->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);

    // The file's time when the window opens; a later, different time means the word processor
    // saved the file.
    const QDateTime written = QFileInfo(file).lastModified();
    bool ended = process.state() == QProcess::NotRunning;
    const auto refresh = [&] {
        QStringList hints;
        const QDateTime saved = QFileInfo(file).lastModified();
        if (saved.isValid() && saved != written) hints << uiText(kTextSavedAt).arg(QLocale().toString(saved.time()));
        if (ended) hints << uiText(kTextEnded);
        hint->setText(hints.join(u' '));
    };
    // Both connections use the dialog as context, so they end with it, before the locals they
    // capture by reference are gone, even while the process lives on.
    QObject::connect(&process, &QProcess::finished, &dialog, [&] {
        ended = true;
        refresh();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, refresh);
    // Polled every second, because a save by the other program raises no signal here.
    poll.start(1000);
    refresh();
    dialog.exec();
}

}  // namespace

// Copies the RTF unchanged except that a \cbN with the same number is inserted after each
// \highlightN, so a highlight also sets the character background. Example: "\highlight3 text"
// becomes "\highlight3\cb3 text".
QByteArray HighlightToBackground(const QByteArray& rtf) {
    const std::string_view bytes(rtf.constData(), static_cast<size_t>(rtf.size()));
    rtf::RtfTokenizer tokenizer(bytes);
    QByteArray out;
    out.reserve(rtf.size() + 64);
    std::size_t copied = 0;
    for (rtf::Token token = tokenizer.next(); token.kind != rtf::Token::Kind::End; token = tokenizer.next()) {
        if (token.kind != rtf::Token::Kind::ControlWord) continue;
        // The bytes of a \bin word are passed over, so binary data is never read as control words.
        if (token.word == "bin" && token.hasParameter && token.parameter > 0) {
            tokenizer.binary(static_cast<std::size_t>(token.parameter));
            continue;
        }
        if (token.word != "highlight" || !token.hasParameter) continue;
        // Right after the word's number, before its delimiter.
        std::size_t end = tokenizer.position();
        // When the word's delimiter is a space, it is left after the inserted \cb, where it still
        // ends the control word.
        if (end > 0 && bytes[end - 1] == ' ') --end;
        out.append(rtf.constData() + copied, static_cast<qsizetype>(end - copied));
        out.append("\\cb" + QByteArray::number(token.parameter));
        copied = end;
    }
    // Appends the rest after the last insertion; without any \highlight the output equals the
    // input.
    out.append(rtf.constData() + copied, static_cast<qsizetype>(bytes.size() - copied));
    return out;
}

const QStringList& coverLetterPlaceholders() {
    static const QStringList placeholders = {QStringLiteral("[@greeting]"), QStringLiteral("[@company_name]"),
                                             QStringLiteral("[@company_address]"), QStringLiteral("[@contact_name]")};
    return placeholders;
}

int markPlaceholderFields(RichTextEditor& editor) {
    int marked = 0;
    for (const QString& placeholder : coverLetterPlaceholders()) {
        int from = 0;
        // The search is case-sensitive without whole-word matching. After each match the caret is
        // put right past it, and the next search uses -1.
        for (int at = editor.find(placeholder, from, {false, true}); at >= 0; at = editor.find(placeholder, -1, {false, true})) {
            // A position inside the match tells whether it is already a field with this text. Such
            // matches are not wrapped again, so marking twice adds nothing.
            const std::optional<TextField> field = textFieldAt(*editor.document(), at + 1);
            if (!field || field->text != placeholder) {
                editor.setSelection(at, static_cast<int>(placeholder.size()));
                // Counts only the fields the editor actually created.
                if (editor.createField()) ++marked;
            }
            from = at + static_cast<int>(placeholder.size());
            editor.setSelection(from, 0);
        }
    }
    editor.setSelection(0, 0);
    return marked;
}

QStringList splitWordProcessorCommand(const QString& command) {
    const QString trimmed = command.trimmed();
    // An empty command or nil means no word processor is set.
    if (trimmed.isEmpty() || trimmed == u"nil") return {};
    // splitCommand keeps quoted words together, so a quoted path with spaces stays one word.
    return QProcess::splitCommand(trimmed);
}

CExternalEditor::Prompts CExternalEditor::systemPrompts(help::UiTexts uiText, QWidget* parent) {
    Prompts prompts;
    prompts.inform = [uiText, parent](const QString& text) {
        QMessageBox::information(parent, uiText(kTextProgram), text);
    };
    prompts.askYesNo = [uiText, parent](const QString& text) {
        return QMessageBox::question(parent, uiText(kTextProgram), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    prompts.waitForEditing = [uiText, parent](QProcess& process, const QString& file) {
        showEditingDialog(uiText, parent, process, file);
    };
    return prompts;
}

CExternalEditor::Outcome CExternalEditor::ExternalEdit(RichTextEditor& editor, DocumentKind kind, const QString& command,
                                                       bool placeholdersRequired) {
    const QStringList words = splitWordProcessorCommand(command);
    if (words.isEmpty()) return Outcome::NoCommand;
    QString instructions = m_uiText(kTextInstructions);
    if (placeholdersRequired) instructions += m_uiText(kTextKeepPlaceholders).arg(placeholderList());
    m_prompts.inform(instructions);

    const QByteArray before = editor.save(TextFormat::Rtf);
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vitabrook-XXXXXX")));  // mode 0700
    // The file is named by the translated resume or cover-letter text. QTemporaryDir removes the
    // folder and the file when this function returns.
    const QString file = folder.filePath(
        m_uiText(kind == DocumentKind::Resume ? kTextResumeFile : kTextCoverLetterFile) + QStringLiteral(".rtf"));
    {
        QFile out(file);
        if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(before) != before.size()) {
            // When the folder was not made, its own error is shown, since the file was never
            // opened.
            m_prompts.inform(
                m_uiText(kTextNotStarted).arg(folder.isValid() ? out.errorString() : folder.errorString()));
            return Outcome::NotStarted;
        }
    }

    // The process outlives this call when the user says "done" while the
    // word processor still runs: it deletes itself when it ends, and is
    // never killed by the program.
    auto* process = new QProcess;
    process->setProgram(words.first());
    // The file path always comes last, after the command's own arguments.
    process->setArguments(words.mid(1) << file);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        m_prompts.inform(m_uiText(kTextNotStarted).arg(process->errorString()));
        delete process;
        return Outcome::NotStarted;
    }
    // The previous version is kept only once the program has started, so a failed start leaves the
    // earlier kept version in place.
    m_undo[index(kind)] = before;
    m_prompts.waitForEditing(*process, file);
    // A process that has ended is deleted now; one still running deletes itself when it finishes.
    if (process->state() == QProcess::NotRunning) delete process;
    else QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);

    const QByteArray after = readWhole(file);
    // When the file is not RTF the editor stays as it was, though the version from before remains
    // kept for restore.
    if (!after.startsWith("{\\rtf")) {
        m_prompts.inform(m_uiText(kTextNotRtf));
        return Outcome::NotRtf;
    }
    if (placeholdersRequired) {
        for (const QString& placeholder : coverLetterPlaceholders()) {
            // Placeholders are searched for as Latin-1 bytes in the raw RTF. A missing one gives a
            // single warning, and the text is loaded anyway.
            if (!after.contains(placeholder.toLatin1())) {
                m_prompts.inform(m_uiText(kTextPlaceholdersLost).arg(placeholderList()));
                break;
            }
        }
    }
    editor.load(HighlightToBackground(after), TextFormat::Rtf);
    if (kind == DocumentKind::CoverLetter) markPlaceholderFields(editor);
    m_prompts.inform(m_uiText(kTextCheckResult));
    return Outcome::Replaced;
}

bool CExternalEditor::RestorePreviousVersion(RichTextEditor& editor, DocumentKind kind) {
    QByteArray& kept = m_undo[index(kind)];
    // With nothing kept, or when the user says no, returns false and leaves the kept version
    // alone.
    if (kept.isEmpty() || !m_prompts.askYesNo(m_uiText(kTextAskRestore))) return false;
    editor.load(kept, TextFormat::Rtf);
    // Cleared after loading, so each external edit can be undone only once.
    kept.clear();
    return true;
}

}  // namespace vb::editing
