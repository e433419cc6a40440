// The round trip through the user's own word processor: the document the
// editor shows goes to an RTF file in a private temporary folder (mode 0700,
// removed afterwards), the word processor is started on it without a shell
// (the file name is one argument), and the user says when editing is done —
// word processors that keep one instance hand the file to it and exit at
// once, so the end of the process proves nothing. The file is read back,
// checked and put in place of the document; the version from before is
// kept so that it can be brought back once.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "help/ui/texts.h"

class QProcess;
class QWidget;

namespace vb::editing {

class RichTextEditor;

// Every "\highlight N" control word gets "\cb N" right behind it, so that
// highlighted text also carries the colour as its character background.
// Works on the RTF's tokens: text that merely reads "\highlight" (escaped
// backslashes, picture data) is left alone.
QByteArray HighlightToBackground(const QByteArray& rtf);

// The placeholders a cover letter for many companies must keep, in order.
const QStringList& coverLetterPlaceholders();

// Marks every placeholder text that is not a marked field yet as a field
// (after a word processor that dropped the fields but kept the text).
// Returns how many were marked.
int markPlaceholderFields(RichTextEditor& editor);

// The program and arguments of a command line, split as a shell would
// split words (quotes group), without running any shell. Empty when the
// command is blank or "nil".
QStringList splitWordProcessorCommand(const QString& command);

enum class DocumentKind { Resume = 0, CoverLetter = 1 };

class CExternalEditor {
public:
    // How the round trip talks to the user; tests put in their own.
    struct Prompts {
        std::function<void(const QString& text)> inform;
        std::function<bool(const QString& text)> askYesNo;
        // Shows that the document is being edited and returns when the user
        // says it is done. The process reports its end (a hint only).
        std::function<void(QProcess& process, const QString& file)> waitForEditing;
    };
    static Prompts systemPrompts(help::UiTexts uiText, QWidget* parent);

    CExternalEditor(help::UiTexts uiText, Prompts prompts) : m_uiText(uiText), m_prompts(std::move(prompts)) {}

    // What happened, for the caller and for tests.
    enum class Outcome { Replaced, NotStarted, NotRtf, NoCommand };

    // The round trip for the document editor shows. placeholdersRequired:
    // a cover letter for many companies (the placeholders must survive).
    Outcome ExternalEdit(RichTextEditor& editor, DocumentKind kind, const QString& command, bool placeholdersRequired);

    bool CanUndoExternalEdit(DocumentKind kind) const { return !m_undo[index(kind)].isEmpty(); }
    // Asks, then loads the kept version into editor and forgets it. True
    // when the version was brought back.
    bool RestorePreviousVersion(RichTextEditor& editor, DocumentKind kind);
    // Forgets both kept versions (the package closed).
    void Reset() { m_undo = {}; }

private:
    static size_t index(DocumentKind kind) { return static_cast<size_t>(kind); }

    help::UiTexts m_uiText;
    Prompts m_prompts;
    std::array<QByteArray, 2> m_undo;
};

}  // namespace vb::editing
