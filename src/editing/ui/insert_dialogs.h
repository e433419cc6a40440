// The small modal dialogs of the editing commands: insert table (CTable),
// insert symbol (CSymbol) and colour choice (CColorPicker), and the file
// dialog of Insert > Image. Each is centred over the window it is given.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "help/ui/texts.h"

class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;

namespace vb::editing {

class RichTextEditor;

// CTable: rows 1-1000 and columns 1-40, both starting at 2. The sample
// shows at most kSampleRows x kSampleColumns cells, so a large table costs
// nothing while the user picks its size.
class CTable final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSampleRows = 12, kSampleColumns = 10;

    explicit CTable(const help::UiTexts& uiText, QWidget* parent = nullptr);

    // 1 (Insert; rows and columns filled) or 2 (cancelled).
    int InsertTable(int& rows, int& columns);

    QSpinBox* rowsBox() const { return m_rows; }
    QSpinBox* columnsBox() const { return m_columns; }
    RichTextEditor* sample() const { return m_sample; }

private:
    void refreshSample();

    QSpinBox* m_rows;
    QSpinBox* m_columns;
    RichTextEditor* m_sample;
};

// CSymbol: a font list, the characters 32-255 of the font in a grid of 32
// x 7 cells, the chosen one large with its code, and a sample sentence.
class CSymbol final : public QDialog {
    Q_OBJECT
public:
    explicit CSymbol(help::UiTexts uiText, QWidget* parent = nullptr);

    // Shows fontName and code (an empty font becomes "Symbol", a code
    // outside 32-255 becomes 183); on Insert returns 1 with both filled, else 2.
    int getSymbol(QString& fontName, int& code);

    QComboBox* fontBox() const { return m_font; }
    QTableWidget* grid() const { return m_grid; }
    QLabel* codeLabel() const { return m_code; }
    void chooseCode(int code);

private:
    void fillGrid();

    help::UiTexts m_uiText;
    QComboBox* m_font;
    QTableWidget* m_grid;
    QLabel* m_large;
    QLabel* m_code;
    QLabel* m_sample;
    int m_chosen = 183;
};

// One entry of the colour list.
struct NamedColour {
    QString name;
    std::optional<QColor> colour;  // none: "None", which removes the colour
};
// "None" first, then the 57 named colours in alphabetical order.
std::vector<NamedColour> pickerColours(const help::UiTexts& uiText);

// CColorPicker: the named colours with swatches.
class CColorPicker final : public QDialog {
    Q_OBJECT
public:
    // initial: preselected when it is "None" (empty) or in the list, else white.
    CColorPicker(const help::UiTexts& uiText, const std::optional<QColor>& initial, const QString& caption,
                 QWidget* parent = nullptr);

    // 1 (OK; colour filled, empty for "None") or 2.
    int getColor(std::optional<QColor>& colour);

    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
    std::vector<NamedColour> m_colours;
};

// The filter of the image dialog: every format Qt can read here.
QString imageFileFilter(const help::UiTexts& uiText);
// Asks for an image file (starting in the user's Pictures folder); empty
// when cancelled.
QString chooseImageFile(const help::UiTexts& uiText, QWidget* parent);

}  // namespace vb::editing
