// CPrint: the print dialog. The user picks where to print (a printer of
// the system or a PDF file), what (the current document with a number of
// copies, or a presentation package's résumés, cover letters and labels)
// and confirms. A choice that is not available is disabled; at least one
// package part stays ticked.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <set>

#include "printing/package_print.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace vb::printing::ui {

struct PrintChoice {
    std::set<int> targets;
    int copies = 1;
    QString printer;   // the system printer's name; empty for a PDF file
};

class CPrint : public QDialog {
    Q_OBJECT
public:
    // printers: the system's printers, the default first; the PDF file is
    // always offered after them.
    CPrint(help::UiTexts uiText, const QStringList& printers, QWidget* parent = nullptr);

    // 1 (OK: choice filled) or 2 (cancelled).
    int getPrintingTargets(PrintChoice& choice, bool hasValidPackage, bool canPrintCurrentDocument);

    // Sets the choices up without running the dialog (tests, pictures).
    void prepare(bool hasValidPackage, bool canPrintCurrentDocument);
    PrintChoice choice() const;

    // Opens the dialog's help page; set by the owner.
    std::function<void()> showHelp;

    QRadioButton* currentDocumentChoice() const { return m_current; }
    QRadioButton* packageChoice() const { return m_package; }
    QCheckBox* resumesBox() const { return m_resumes; }
    QCheckBox* coverLettersBox() const { return m_covers; }
    QCheckBox* labelsBox() const { return m_labels; }
    QSpinBox* copiesBox() const { return m_copies; }
    QComboBox* printerBox() const { return m_printers; }

private:
    void updateEnabled();
    void keepOneTicked(QCheckBox* unticked);
    void showPrinter();

    help::UiTexts m_uiText;
    QComboBox* m_printers;
    QLabel* m_selected;
    QRadioButton* m_current;
    QRadioButton* m_package;
    QCheckBox* m_resumes;
    QCheckBox* m_covers;
    QCheckBox* m_labels;
    QSpinBox* m_copies;
};

}  // namespace vb::printing::ui
