// GTxText: the editing commands of the main window's Edit, Insert, Format
// and View menus, carried out on a given editor. Each command that changes
// the document is one undo step, keeps the character formats it does not
// mean to change, and keeps marked text fields (the cover-letter
// placeholders) in place.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace vb::editing {

class RichTextEditor;

namespace GTxText {

// The page set-up and view every editor that shows or prints a document
// starts with: US Letter, margins 1418/1701 twips, normal view, 100 %.
void InitPageLayout(RichTextEditor& editor);

// Upper- or lower-case form of the selection, character run by character
// run, so fonts, colours and fields stay as they were; the text of marked
// fields (placeholders the merge finds by their text) is left as it is.
void ChangeCase(RichTextEditor& editor, bool upper);

// Replaces the selection by a page break.
void InsertPageBreak(RichTextEditor& editor);

// Inserts the character with that code (32-255) of the font at the caret,
// in that font. For Symbol, Wingdings and Webdings the character is the
// Unicode glyph the code stands for, which the RTF writer writes back as
// the font's own byte; other fonts read the code as Windows-1252.
void InsertSymbol(RichTextEditor& editor, const QString& fontName, int code);
// The character InsertSymbol puts in the document for that font and code.
QString symbolCharacter(const QString& fontName, int code);

enum class Bullet { Dot, Diamond, FourDiamonds, Arrow, Pin, Wedge };
struct BulletGlyph {
    const char* font;
    int code;
};
BulletGlyph bulletGlyph(Bullet kind);

// Puts the bullet and a tab at the start of the caret's paragraph, in the
// bullet's font at 12 points, gives the paragraph a hanging indent (500 /
// -300 twips) and selects the bullet and the tab.
void InsertBullet(Bullet kind, RichTextEditor& editor);

// One step of the size list bigger or smaller for every run of the
// selection, or of the whole text when nothing is selected; the selection
// (or caret) is left as it was.
void StepFontSize(RichTextEditor& editor, bool bigger);
// The size one step up or down from points.
double steppedFontSize(double points, bool bigger);

// The character format the format painter carries. A colour left empty
// is left unchanged when the record is applied.
struct CharFormatRecord {
    QString fontName;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool superscript = false;
    std::optional<QColor> background;
    std::optional<QColor> foreground;
};
CharFormatRecord CaptureCharFormat(const RichTextEditor& editor);
void ApplyCharFormat(RichTextEditor& editor, const CharFormatRecord& record);

// Text background of the selection; no colour removes the background, so
// the text shows on the page as it is.
void SetTextBackground(RichTextEditor& editor, const std::optional<QColor>& colour);

}  // namespace GTxText
}  // namespace vb::editing
