/*
 * Carries out the editor's formatting and insertion commands on the text of its view item, reading
 * the QTextCursor from the view and handing it back afterwards. Commands that touch several
 * stretches of formatting split the range into runs of equal character format. They change each
 * run through its own cursor inside one edit block, working from the end toward the start. Each
 * run is merged or set from its own format, so properties a command does not touch stay as that
 * run had them. Symbols and bullets become characters through the RTF symbol-font and code-page
 * maps.
 */
#include "editing/ui/editing_commands.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "editing/ui/document_properties.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rich_text_editor.h"
#include "editing/rtf/code_pages.h"
#include "editing/rtf/font_map.h"
#include "editing/ui/units.h"

namespace vb::editing::GTxText {
namespace {

// Edits through this copy reach the document, but a new position or selection shows in the view
// only after setCaret hands the cursor back.
QTextCursor caret(const RichTextEditor& editor) { return editor.view()->item()->textCursor(); }
void setCaret(RichTextEditor& editor, const QTextCursor& cursor) { editor.view()->item()->setTextCursor(cursor); }

// A run of equal formatting inside a range of the document.
struct Run {
    int position;
    int length;
    QTextCharFormat format;
    QString text;
};

// The runs that make up [start, end), cut at the range's edges.
std::vector<Run> runsIn(const QTextDocument& document, int start, int end) {
    std::vector<Run> runs;
    // Starts at the block holding start and stops at the first block that begins at or after end.
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments are clipped to [start, end), and one wholly outside gives from >= to and
            // is skipped. Example: a fragment at 10 of length 8 with range [12, 15) gives a run at
            // 12 of length 3, its text taken from offset 2.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to) continue;
            runs.push_back({from, to - from, fragment.charFormat(), fragment.text().mid(from - fragment.position(), to - from)});
        }
    }
    return runs;
}

// Calls change on every run of [start, end) inside one undo step; runs are
// visited from the end so that a change of length leaves the positions of
// the runs still to come valid.
void changeRuns(QTextDocument& document, int start, int end,
                const std::function<void(QTextCursor&, const Run&)>& change) {
    // The runs are collected before any edit, so their positions refer to the document as it was,
    // and the reverse walk keeps them true.
    const std::vector<Run> runs = runsIn(document, start, end);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        change(cursor, *it);
    }
    cursor.endEditBlock();
}

// A run without its own size shows at the document's default font size, so stepping starts from
// that size.
double runSize(const QTextCharFormat& format, const QTextDocument& document) {
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : document.defaultFont().pointSizeF();
}

// Must stay sorted ascending, because upper_bound and lower_bound in steppedFontSize need that
// order.
constexpr std::array<double, 16> kSizeSteps = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr double kLargestSize = 1638, kSmallestSize = 1;

}  // namespace

void InitPageLayout(RichTextEditor& editor) {
    editor.setPageSetup(defaultPageSetup());
    editor.setViewMode(ViewMode::Normal);
    editor.setZoom(100);
}

void ChangeCase(RichTextEditor& editor, bool upper) {
    QTextCursor selection = caret(editor);
    if (!selection.hasSelection()) return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    int growth = 0;
    // Runs change from the end, so start stays where it was and only end moves, by the summed
    // change of length in growth.
    changeRuns(*editor.document(), start, end, [&](QTextCursor& cursor, const Run& run) {
        // A marked field is a placeholder the per-company merge looks for by
        // its text; its case is not the user's to change.
        if (run.format.hasProperty(kFieldId)) return;
        const QString changed = upper ? run.text.toUpper() : run.text.toLower();
        if (changed == run.text) return;
        // Case mapping can change the length, for example when a character's other-case form is
        // two characters long.
        growth += static_cast<int>(changed.size() - run.text.size());
        // The selected run is replaced using the run's own format, so its font and colours carry
        // over to the new text.
        cursor.insertText(changed, run.format);
    });
    // Re-selects the changed range: with growth 1, a selection [4, 10) becomes [4, 11).
    QTextCursor after(editor.document());
    after.setPosition(start);
    after.setPosition(end + growth, QTextCursor::KeepAnchor);
    setCaret(editor, after);
}

void InsertPageBreak(RichTextEditor& editor) { editor.setSelectedText(QStringLiteral("\f")); }

QString symbolCharacter(const QString& fontName, int code) {
    // Codes outside 32-255 are clamped, so 10 becomes 32 and 300 becomes 255.
    const auto byte = static_cast<unsigned char>(std::clamp(code, 32, 255));
    const rtf::SymbolFont symbolFont = rtf::symbolFontOf(fontName.toStdString());
    // A symbol font maps the byte to its Unicode glyph; any other font decodes the byte as code
    // page 1252.
    if (symbolFont != rtf::SymbolFont::None) {
        const char32_t glyph = rtf::mapSymbolChar(symbolFont, byte);
        return QString::fromUcs4(&glyph, 1);
    }
    return QString(QChar(rtf::decodeByte(1252, byte)));
}

void InsertSymbol(RichTextEditor& editor, const QString& fontName, int code) {
    QTextCursor cursor = caret(editor);
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamilies({fontName});
    cursor.beginEditBlock();
    // Removing the selection inside the same edit block makes the replacement and the insertion
    // one undo step.
    cursor.removeSelectedText();
    cursor.insertText(symbolCharacter(fontName, code), format);
    cursor.endEditBlock();
    setCaret(editor, cursor);
}

BulletGlyph bulletGlyph(Bullet kind) {
    switch (kind) {
    case Bullet::Dot: return {"Symbol", 183};
    case Bullet::Diamond: return {"Wingdings", 119};
    case Bullet::FourDiamonds: return {"Wingdings", 118};
    case Bullet::Arrow: return {"Wingdings", 196};
    case Bullet::Pin: return {"Webdings", 235};
    case Bullet::Wedge: return {"Webdings", 52};
    }
    // Reached only for a value outside the enumerators, and falls back to the dot.
    return {"Symbol", 183};
}

void InsertBullet(Bullet kind, RichTextEditor& editor) {
    const BulletGlyph glyph = bulletGlyph(kind);
    const QString font = QString::fromLatin1(glyph.font);
    QTextCursor cursor = caret(editor);
    // The bullet always goes to the start of the caret's paragraph, whatever was selected.
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::StartOfBlock);
    const int start = cursor.position();
    cursor.beginEditBlock();
    QTextCharFormat text = cursor.charFormat();
    QTextCharFormat bullet = text;
    bullet.setFontFamilies({font});
    bullet.setFontPointSize(12);
    // The dot is forced upright and normal weight, while other glyphs keep the weight and slant of
    // the text at the caret.
    if (kind == Bullet::Dot) {
        bullet.setFontWeight(QFont::Normal);
        bullet.setFontItalic(false);
    }
    // Link properties are removed so that a bullet put before a link does not become part of it.
    bullet.clearProperty(QTextFormat::AnchorHref);
    bullet.setAnchor(false);
    cursor.insertText(symbolCharacter(font, glyph.code), bullet);
    cursor.insertText(QStringLiteral("\t"), text);
    QTextBlockFormat hanging;
    // The first line, holding the bullet, starts at 500 - 300 = 200 twips, and wrapped lines start
    // at 500.
    hanging.setLeftMargin(twipsToLayout(500));
    hanging.setTextIndent(twipsToLayout(-300));
    cursor.mergeBlockFormat(hanging);
    cursor.endEditBlock();
    QTextCursor selection(editor.document());
    selection.setPosition(start);
    selection.setPosition(start + 2, QTextCursor::KeepAnchor);
    setCaret(editor, selection);
}

double steppedFontSize(double points, bool bigger) {
    if (bigger) {
        // Adding 0.01 skips a step equal to points despite rounding: 12 gives 14 and 11.5 gives
        // 12. Past 72 the size goes up to the next multiple of ten, capped at 1638, so 72 gives 80
        // and 85 gives 90.
        const auto next = std::upper_bound(kSizeSteps.begin(), kSizeSteps.end(), points + 0.01);
        return next != kSizeSteps.end() ? *next : std::min(kLargestSize, std::floor(points / 10) * 10 + 10);
    }
    // Above 72 the size goes down to the multiple of ten below, but not under 72: 85 gives 80 and
    // 80 gives 72.
    if (points > kSizeSteps.back()) return std::max(kSizeSteps.back(), std::ceil(points / 10) * 10 - 10);
    // The step before the first one not below points is the largest step under it, so 12 gives 11
    // and 13 gives 12. At or under 8 the size drops one point, to no less than 1, so 8 gives 7.
    const auto below = std::lower_bound(kSizeSteps.begin(), kSizeSteps.end(), points - 0.01);
    return below != kSizeSteps.begin() ? *(below - 1) : std::max(kSmallestSize, std::ceil(points) - 1);
}

void StepFontSize(RichTextEditor& editor, bool bigger) {
    const QTextCursor remembered = caret(editor);
    QTextDocument& document = *editor.document();
    int start = remembered.selectionStart();
    int end = remembered.selectionEnd();
    // Without a selection the whole text is stepped; characterCount() - 1 leaves out the
    // document's final paragraph separator.
    if (start == end) {
        start = 0;
        end = document.characterCount() - 1;
    }
    changeRuns(document, start, end, [&](QTextCursor& cursor, const Run& run) {
        QTextCharFormat size;
        // Each run steps from its own size, so mixed sizes keep their order, and only the size
        // property is merged.
        size.setFontPointSize(steppedFontSize(runSize(run.format, document), bigger));
        cursor.mergeCharFormat(size);
    });
    setCaret(editor, remembered);
}

CharFormatRecord CaptureCharFormat(const RichTextEditor& editor) {
    CharFormatRecord record;
    record.fontName = editor.fontName();
    record.size = editor.fontSize();
    record.bold = editor.bold();
    record.italic = editor.italic();
    record.underline = editor.underline();
    record.strikeOut = editor.strikeOut();
    record.superscript = editor.superscript();
    record.background = editor.backgroundColor();
    record.foreground = editor.textColor();
    return record;
}

void ApplyCharFormat(RichTextEditor& editor, const CharFormatRecord& record) {
    QTextCursor cursor = caret(editor);
    // The format is built from the record alone, so merging it leaves any property the record has
    // no field for as it was.
    QTextCharFormat format;
    format.setFontFamilies({record.fontName});
    format.setFontPointSize(record.size);
    format.setFontWeight(record.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(record.italic);
    format.setFontUnderline(record.underline);
    format.setFontStrikeOut(record.strikeOut);
    format.setVerticalAlignment(record.superscript ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    // An empty colour is not set, so the merge keeps the text's existing colour.
    if (record.background) format.setBackground(*record.background);
    if (record.foreground) format.setForeground(*record.foreground);
    cursor.mergeCharFormat(format);  // one undo step
    setCaret(editor, cursor);
}

void SetTextBackground(RichTextEditor& editor, const std::optional<QColor>& colour) {
    const QTextCursor selection = caret(editor);
    if (colour) {
        editor.setBackgroundColor(*colour);
        return;
    }
    if (!selection.hasSelection()) {
        QTextCursor cursor = selection;
        QTextCharFormat format = cursor.charFormat();
        format.clearBackground();
        cursor.setCharFormat(format);
        setCaret(editor, cursor);
        return;
    }
    // Each run's format is copied without its background and set back whole, because a merge
    // cannot remove a property. The run's other properties survive because they come from that
    // copy.
    changeRuns(*editor.document(), selection.selectionStart(), selection.selectionEnd(),
               [](QTextCursor& cursor, const Run& run) {
                   QTextCharFormat format = run.format;
                   format.clearBackground();
                   cursor.setCharFormat(format);
               });
    setCaret(editor, selection);
}

}  // namespace vb::editing::GTxText
