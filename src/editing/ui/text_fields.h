// Marked text fields: ranges of a document tagged with a field identifier
// (the cover-letter placeholders). A field is the run of consecutive
// characters that carry the same identifier; setting its text replaces the
// run and keeps the field (and its formatting), so it can be set again.
#pragma once

#include <QString>
#include <QTextCursor>
#include <optional>
#include <vector>

class QTextDocument;

namespace vb::editing {

struct TextField {
    int id = 0;
    int start = 0;  // document positions, end exclusive
    int end = 0;
    QString text;
};

// All fields in document order.
std::vector<TextField> textFields(const QTextDocument& document);
std::optional<TextField> textFieldById(const QTextDocument& document, int id);
// The field that holds the position (a caret right after a field's last
// character is still in it).
std::optional<TextField> textFieldAt(const QTextDocument& document, int position);

// Turns the cursor's selection into a new field; returns its identifier, or
// 0 when nothing is selected.
int createTextField(QTextCursor selection);

// Replaces the text of a field, keeping the field. Line breaks ("\r\n",
// "\n", "\r") become line separators inside the paragraph. False when no
// field has that identifier.
bool setTextFieldText(QTextDocument& document, int id, const QString& text);

// Identifiers of the fields whose text contains the given text.
std::vector<int> textFieldsContaining(const QTextDocument& document, const QString& text);

}  // namespace vb::editing
