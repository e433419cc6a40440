// The rich-text editor component every part of the program uses to show,
// edit, convert, merge and print documents: one visible instance in the main
// window, hidden instances for conversion, merging and printing. It owns its
// QTextDocument and shows it in a PageView. Lengths in the API are twips.
//
// Groups of operations: content (load/save in format codes 1, 3, 4, 5, also
// at the selection), selection and find, character and paragraph attributes,
// page set-up, view mode, zoom, grid lines and control characters, its own
// dialogs, clipboard and undo, images and tables, page count and printing,
// marked text fields, numbered hypertext links, and the events below. The
// component never shows an error message itself; it reports errorOccurred
// and lets the caller decide.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

#include "editing/ui/document_formats.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/page_view.h"
#include "editing/ui/text_fields.h"
#include "help/ui/texts.h"

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace vb::editing {

struct FindOptions {
    bool wholeWord = false;
    bool matchCase = false;
};

enum class ClipboardAction { Cut = 1, Copy = 2, Paste = 3, Delete = 4 };

class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    // What errorOccurred reports; the image errors name their file.
    enum class Error { UnreadableDocument, NothingToPaste, ImageNotOpened, NotAnImage };
    Q_ENUM(Error)
    // The message the program shows for an error.
    static QString errorText(const help::UiTexts& uiText, Error error, const QString& file);

    explicit RichTextEditor(QWidget* parent = nullptr);
    ~RichTextEditor() override;

    QTextDocument* document() const { return m_document; }

    // 1. Content.
    bool load(const QByteArray& bytes, TextFormat format, bool insertAtSelection = false);
    QByteArray save(TextFormat format) const;
    QString plainText() const;
    void clear();

    // 2. Selection and find. Positions count characters of the plain text.
    int selectionStart() const;
    int selectionLength() const;
    void setSelection(int start, int length);  // length -1: to the end
    QString selectedText() const;
    // Replaces the selection; "\f" inserts a page break, "\n" a paragraph.
    void setSelectedText(const QString& text);
    // from 0: the start; -1: the current position. Answers the match's
    // position (and selects it) or -1.
    int find(const QString& text, int from, FindOptions options = {});

    // 3. Character attributes of the selection (or of the insertion point).
    QString fontName() const;
    void setFontName(const QString& name);
    double fontSize() const;
    void setFontSize(double points);
    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);
    bool underline() const;
    void setUnderline(bool on);
    bool strikeOut() const;
    void setStrikeOut(bool on);
    bool superscript() const;
    void setSuperscript(bool on);
    std::optional<QColor> textColor() const;
    void setTextColor(const QColor& color);
    std::optional<QColor> backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    // 4. Paragraph attributes of the current paragraph(s).
    int leftIndent() const;
    void setLeftIndent(int twips);
    int firstLineIndent() const;
    void setFirstLineIndent(int twips);

    // 5. Page and view.
    PageSetup pageSetup() const;
    void setPageSetup(const PageSetup& setup);
    ViewMode viewMode() const;
    void setViewMode(ViewMode mode);
    int zoom() const;
    void setZoom(int percent);
    int fitWidthZoom() const;
    int fitPageZoom() const;
    bool gridLinesShown() const { return m_gridLines; }
    void setGridLinesShown(bool on);
    bool controlCharactersShown() const { return m_controlCharacters; }
    void setControlCharactersShown(bool on);
    void setReadOnly(bool readOnly);

    // 6. Dialogs (modal, over the editor).
    void showFontDialog();
    void showParagraphDialog(const help::UiTexts& uiText);
    void showTableDialog(const help::UiTexts& uiText);
    void showFindDialog(const help::UiTexts& uiText);
    void showReplaceDialog(const help::UiTexts& uiText);

    // 7. Editing.
    void clipboardAction(ClipboardAction action);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;

    // 8. Insertions at the selection.
    bool insertImageFile(const QString& path);
    bool insertTable(int rows, int columns);

    // 9. Printing.
    int pageCount() const;
    bool printPage(int page, QPainter& painter) const;
    bool printPage(int page, QPaintDevice& device) const;

    // 10. Marked text fields.
    int createField();                            // from the selection; 0 when none
    std::vector<TextField> fields() const;
    std::optional<TextField> currentField() const;
    bool selectionInField() const;
    bool setFieldText(int id, const QString& text);
    std::vector<int> fieldsContaining(const QString& text) const;

    // 11. Links: the number a link target stands for ("4", "#4", "link:4"), 0 if none.
    static int linkNumber(const QString& target);

    PageView* view() const { return m_view; }

signals:
    void contentChanged();
    void mouseReleased();
    void escapePressed();
    void rightButtonPressed(const QPoint& globalPosition);
    void undoStateChanged(bool canUndo);
    void linkClicked(int number, const QString& target);
    void errorOccurred(vb::editing::RichTextEditor::Error error, const QString& file);

private:
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    void mergeFormat(const QTextCharFormat& format);
    QTextCharFormat currentCharFormat() const;
    void applyTextOptions();
    void resetUndo();

    QTextDocument* m_document;
    PageView* m_view;
    bool m_gridLines = false;
    bool m_controlCharacters = false;
};

}  // namespace vb::editing
