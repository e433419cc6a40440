// CTextConverter: converts documents between the editor's formats in
// memory and joins documents into one, with a hidden editor of its own
// (txWorker). E-mail composition uses it to turn the résumé and the cover
// letter into one HTML or plain-text message. The form is never shown.
//
// Documents travel as bytes in the format's own encoding (RTF and the own
// format are ASCII, HTML and text UTF-8), so they can be written to a file
// as they are.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "editing/ui/document_formats.h"

namespace vb::editing {

class RichTextEditor;

class CTextConverter final : public QWidget {
    Q_OBJECT
public:
    explicit CTextConverter(QWidget* parent = nullptr);

    // Whole-document properties. Let clears the editor (clearAll) and loads
    // the bytes; Get saves the document. AsAnsi, AsHTML and AsRTF come back
    // without leading and trailing blanks, AsTxText exactly as saved.
    QByteArray AsAnsi() const;
    void setAsAnsi(const QByteArray& text);
    QByteArray AsTxText() const;
    void setAsTxText(const QByteArray& text);
    // HTML with the pictures inside the page (data: addresses).
    QByteArray AsHTML() const;
    void setAsHTML(const QByteArray& text);
    QByteArray AsRTF() const;
    void setAsRTF(const QByteArray& text);

    // Put a document in front of the current content: when the editor holds
    // text, the separator goes first (as plain text) and the document in
    // front of it. False when the bytes are not a document of that format
    // (a separator already inserted stays).
    bool addAsAnsi(const QByteArray& text, const QString& separator);
    bool addAsTxText(const QByteArray& text, const QString& separator);
    bool addAsRtf(const QByteArray& text, const QString& separator);

    // Empties the document and sets the default character format: Arial 12
    // points, black, no bold, italic or underline.
    void clearAll();

    RichTextEditor& txWorker() const { return *m_worker; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool addAs(const QByteArray& text, const QString& separator, TextFormat format);

    RichTextEditor* m_worker;
};

}  // namespace vb::editing
