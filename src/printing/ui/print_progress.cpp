/*
 * Shows the print progress window and adapts it to the package flow's IPrintFeedback. The
 * constructor disables the parent and shows the window non-modally; FinishedPrinting, or failing
 * that the destructor, enables the parent again. Cancel, Escape and the close box only emit
 * OnCancelPrint. WindowPrintFeedback turns that signal into a flag and pumps pending events each
 * time it is asked, so a click can land while printing runs.
 */
#include "printing/ui/print_progress.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb::printing::ui {
namespace {

constexpr int kTextCaption = 8720, kTextCancel = 5002;

}  // namespace

CPrintProgress::CPrintProgress(help::UiTexts uiText, QWidget* parent) : QDialog(parent), m_parent(parent) {
    setWindowTitle(uiText(kTextCaption));
    setWindowModality(Qt::NonModal);
    m_message = new QLabel(this);
    m_message->setMinimumWidth(280);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_cancel = new QPushButton(uiText(kTextCancel), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit OnCancelPrint(this); });
    if (m_parent) m_parent->setEnabled(false);
    // The window is enabled explicitly after its parent is disabled, so Cancel stays usable.
    setEnabled(true);
    show();
    // Paints the window before the caller starts printing.
    QApplication::processEvents();
}

CPrintProgress::~CPrintProgress() {
    // Restores the parent when printing ended without FinishedPrinting.
    if (m_parent && !m_finished) m_parent->setEnabled(true);
}

void CPrintProgress::StartPrintingNewTarget(const QString& name) {
    m_message->setText(name);
    m_bar->setValue(1);
}

void CPrintProgress::StartPrintingNewDoc(const QString& name, int percent) {
    m_message->setText(name);
    // Clamped so the bar does not drop to 0 mid-run: a report of 0 shows 1, and 150 shows 100.
    m_bar->setValue(std::clamp(percent, 1, 100));
}

void CPrintProgress::FinishedPrinting() {
    m_bar->setValue(100);
    hide();
    if (m_parent) m_parent->setEnabled(true);
    m_finished = true;
    close();
}

QString CPrintProgress::message() const { return m_message->text(); }
int CPrintProgress::percent() const { return m_bar->value(); }

void CPrintProgress::reject() { emit OnCancelPrint(this); }

WindowPrintFeedback::WindowPrintFeedback(CPrintProgress& progress) : m_progress(progress) {
    QObject::connect(&progress, &CPrintProgress::OnCancelPrint, &progress, [this] { m_cancelled = true; });
}

void WindowPrintFeedback::StartPrintingNewTarget(const std::string& name) {
    m_progress.StartPrintingNewTarget(QString::fromStdString(name));
}

void WindowPrintFeedback::StartPrintingNewDoc(const std::string& name, int percent) {
    m_progress.StartPrintingNewDoc(QString::fromStdString(name), percent);
}

bool WindowPrintFeedback::Cancelled() {
    QCoreApplication::processEvents();
    return m_cancelled;
}

bool WindowPrintFeedback::AskToPrintLabels(const std::string& question) {
    // Without an ask hook, the labels are declined.
    return ask && ask(QString::fromStdString(question));
}

void WindowPrintFeedback::ShowError(const std::string& message) {
    if (showError) showError(QString::fromStdString(message));
}

}  // namespace vb::printing::ui
