// CNewLabel: the dialog that defines a new label sheet type. Lengths are
// typed in the unit of the chosen paper (US Letter in inches with two
// decimals, A4 in millimetres with one), the paper defaulting from the
// locale; the right margin follows the left one. OK runs the sheet-type
// checks: a missing size or name keeps the dialog open, the others ask
// whether to save the type anyway.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <functional>

#include "printing/label.h"
#include "printing/label_check.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vb::printing::ui {

class CNewLabel : public QDialog {
    Q_OBJECT
public:
    explicit CNewLabel(help::UiTexts uiText, bool metricLocale, QWidget* parent = nullptr);

    // 1 when OK was accepted (label holds the new type), else 2.
    int getNewLabel(CLabel& label);

    // The type as typed so far.
    CLabel typed() const;
    void setPaper(PaperType paper);

    // Shows a check's message; for questions answers true for "Yes". The
    // default uses message boxes titled "Vitabrook"; tests replace it.
    std::function<bool(LabelCheck check, const QString& message)> showCheck;
    // Opens the dialog's help page; set by the owner.
    std::function<void()> showHelp;

    QLineEdit* nameBox() const { return m_name; }
    QSpinBox* columnsBox() const { return m_columns; }
    QSpinBox* rowsBox() const { return m_rows; }
    QComboBox* printerBox() const { return m_printer; }
    QComboBox* paperBox() const { return m_paper; }
    QLabel* unitsLabel() const { return m_units; }
    QPushButton* helpButton() const { return m_help; }
    // The lengths in the order of the sheet type: sheet top, left and right
    // margin, horizontal and vertical gap, label top and left margin, label
    // width and height.
    QDoubleSpinBox* lengthBox(int index) const { return m_lengths[index]; }
    static constexpr int kSheetTop = 0, kSheetLeft = 1, kSheetRight = 2, kHorizontalGap = 3, kVerticalGap = 4,
                         kLabelTop = 5, kLabelLeft = 6, kLabelWidth = 7, kLabelHeight = 8, kLengthCount = 9;

    void accept() override;

private:
    help::UiTexts m_uiText;
    QLineEdit* m_name;
    QSpinBox* m_columns;
    QSpinBox* m_rows;
    QComboBox* m_printer;
    QComboBox* m_paper;
    QLabel* m_units;
    QPushButton* m_help;
    QDoubleSpinBox* m_lengths[kLengthCount];
    PaperType m_currentPaper = PaperType::Letter;
};

}  // namespace vb::printing::ui
