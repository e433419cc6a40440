/*
 * Builds and runs the print dialog. The combo lists the given printers and then the PDF entry. The
 * options group holds the current-document choice with its copy count, plus the package choice and
 * its three part boxes. prepare sets the starting state; updateEnabled enables the copies only for
 * the current document and the boxes only for the package; keepOneTicked undoes unticking the last
 * ticked box. getPrintingTargets runs the dialog modally and reads choice().
 */
#include "printing/ui/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vb::printing::ui {
namespace {

constexpr int kTextPrint = 6304, kTextCopies = 8211, kTextOptions = 8212, kTextCurrentDocument = 8213,
              kTextPackage = 8214, kTextResumes = 8215, kTextCoverLetters = 8216, kTextLabels = 8217,
              kTextOk = 5005, kTextCancel = 5002, kTextHelp = 5001, kTextPdfFile = 39021,
              kTextSelectedPrinter = 39025;

}  // namespace

CPrint::CPrint(help::UiTexts uiText, const QStringList& printers, QWidget* parent) : QDialog(parent), m_uiText(uiText) {
    m_printers = new QComboBox(this);
    m_printers->addItems(printers);
    // The PDF entry is always last, and choice() treats the last index as PDF.
    m_printers->addItem(m_uiText(kTextPdfFile));
    m_selected = new QLabel(this);

    auto* options = new QGroupBox(m_uiText(kTextOptions), this);
    m_current = new QRadioButton(m_uiText(kTextCurrentDocument), options);
    m_package = new QRadioButton(m_uiText(kTextPackage), options);
    m_resumes = new QCheckBox(m_uiText(kTextResumes), options);
    m_covers = new QCheckBox(m_uiText(kTextCoverLetters), options);
    m_labels = new QCheckBox(m_uiText(kTextLabels), options);
    m_copies = new QSpinBox(options);
    m_copies->setRange(1, 1000);
    m_copies->setValue(1);
    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(m_uiText(kTextCopies), options);
    copiesLabel->setBuddy(m_copies);
    copiesRow->addWidget(m_current);
    copiesRow->addStretch();
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(m_copies);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addLayout(copiesRow);
    optionsLayout->addWidget(m_package);
    // Each part box is indented 24 pixels under the package choice. Only unticking is handled,
    // since a tick can never leave all three clear.
    for (QCheckBox* box : {m_resumes, m_covers, m_labels}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(24);
        row->addWidget(box);
        optionsLayout->addLayout(row);
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!on) keepOneTicked(box);
        });
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_uiText(kTextOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(m_uiText(kTextCancel), QDialogButtonBox::RejectRole);
    QPushButton* helpButton = buttons->addButton(m_uiText(kTextHelp), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (showHelp) showHelp();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_selected);
    layout->addWidget(m_printers);
    layout->addWidget(options);
    layout->addWidget(buttons);

    // Only the current-document button is connected: both buttons share the options group and are
    // auto-exclusive, so picking the package toggles it too.
    connect(m_current, &QRadioButton::toggled, this, &CPrint::updateEnabled);
    connect(m_printers, &QComboBox::currentIndexChanged, this, &CPrint::showPrinter);
    // Called once so the title and label name the first entry before any change.
    showPrinter();
}

void CPrint::showPrinter() {
    const QString name = m_printers->currentText();
    setWindowTitle(m_uiText(kTextPrint) + QStringLiteral("  <") + name + u'>');
    m_selected->setText(m_uiText(kTextSelectedPrinter) + name);
}

// Every call ticks all three parts again. The current document wins when both are allowed; when
// neither is, the radio buttons keep their state.
void CPrint::prepare(bool hasValidPackage, bool canPrintCurrentDocument) {
    m_package->setEnabled(hasValidPackage);
    m_current->setEnabled(canPrintCurrentDocument);
    for (QCheckBox* box : {m_resumes, m_covers, m_labels}) box->setChecked(true);
    if (canPrintCurrentDocument) m_current->setChecked(true);
    else if (hasValidPackage) m_package->setChecked(true);
    updateEnabled();
}

void CPrint::updateEnabled() {
    const bool document = m_current->isChecked();
    const bool package = m_package->isChecked();
    m_copies->setEnabled(document);
    for (QCheckBox* box : {m_resumes, m_covers, m_labels}) box->setEnabled(package);
}

// Runs after a box was unticked; if that cleared all three, the same box is ticked again. For
// example, with résumés and cover letters clear, unticking labels puts its tick back.
void CPrint::keepOneTicked(QCheckBox* unticked) {
    if (!m_resumes->isChecked() && !m_covers->isChecked() && !m_labels->isChecked()) unticked->setChecked(true);
}

// The printer name is empty for the PDF entry. The current document gives only kCurrentDocument
// and the copy count; otherwise the ticked parts are the targets and copies stay 1.
PrintChoice CPrint::choice() const {
    PrintChoice choice;
    const bool pdf = m_printers->currentIndex() == m_printers->count() - 1;
    choice.printer = pdf ? QString() : m_printers->currentText();
    if (m_current->isChecked()) {
        choice.targets = {kCurrentDocument};
        choice.copies = m_copies->value();
    } else {
        if (m_resumes->isChecked()) choice.targets.insert(kResumes);
        if (m_covers->isChecked()) choice.targets.insert(kCoverLetters);
        if (m_labels->isChecked()) choice.targets.insert(kLabels);
    }
    return choice;
}

int CPrint::getPrintingTargets(PrintChoice& choice, bool hasValidPackage, bool canPrintCurrentDocument) {
    prepare(hasValidPackage, canPrintCurrentDocument);
    if (exec() != QDialog::Accepted) return 2;
    choice = this->choice();
    // An empty target set is answered like Cancel.
    return choice.targets.empty() ? 2 : 1;
}

}  // namespace vb::printing::ui
