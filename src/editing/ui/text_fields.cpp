#include "editing/ui/text_fields.h"

#include <QTextBlock>
#include <QTextDocument>

#include "editing/ui/document_properties.h"

namespace vb::editing {
namespace {

int nextFieldId(const QTextDocument& document) {
    int highest = 0;
    for (const TextField& field : textFields(document)) highest = std::max(highest, field.id);
    return highest + 1;
}

}  // namespace

std::vector<TextField> textFields(const QTextDocument& document) {
    std::vector<TextField> fields;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(kFieldId)) continue;
            const int id = format.intProperty(kFieldId);
            if (!fields.empty() && fields.back().id == id && fragment.position() <= fields.back().end + 1) {
                if (fragment.position() > fields.back().end) fields.back().text += QChar('\n');
                fields.back().end = fragment.position() + fragment.length();
                fields.back().text += fragment.text();
            } else {
                fields.push_back({id, fragment.position(), fragment.position() + fragment.length(), fragment.text()});
            }
        }
    }
    return fields;
}

std::optional<TextField> textFieldById(const QTextDocument& document, int id) {
    for (const TextField& field : textFields(document)) {
        if (field.id == id) return field;
    }
    return std::nullopt;
}

std::optional<TextField> textFieldAt(const QTextDocument& document, int position) {
    for (const TextField& field : textFields(document)) {
        if (position >= field.start && position <= field.end) return field;
    }
    return std::nullopt;
}

int createTextField(QTextCursor selection) {
    if (!selection.hasSelection()) return 0;
    const int id = nextFieldId(*selection.document());
    QTextCharFormat format;
    format.setProperty(kFieldId, id);
    selection.mergeCharFormat(format);
    return id;
}

bool setTextFieldText(QTextDocument& document, int id, const QString& text) {
    const std::optional<TextField> field = textFieldById(document, id);
    if (!field) return false;
    QString value = text;
    value.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    value.replace(QChar('\n'), QChar::LineSeparator);
    value.replace(QChar('\r'), QChar::LineSeparator);
    QTextCursor cursor(&document);
    cursor.setPosition(field->start);
    cursor.setPosition(field->start + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format = cursor.charFormat();  // the format of the field's first character
    cursor.setPosition(field->start);
    cursor.setPosition(field->end, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    // An empty field would vanish; a zero-width space keeps it in place.
    cursor.insertText(value.isEmpty() ? QString(QChar(0x200B)) : value, format);
    cursor.endEditBlock();
    return true;
}

std::vector<int> textFieldsContaining(const QTextDocument& document, const QString& text) {
    std::vector<int> ids;
    for (const TextField& field : textFields(document)) {
        if (field.text.contains(text)) ids.push_back(field.id);
    }
    return ids;
}

}  // namespace vb::editing
