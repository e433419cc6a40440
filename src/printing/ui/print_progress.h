// CPrintProgress: the small window shown while a print run lasts — the
// current target or copy, a progress bar and Cancel. The window over which
// it is shown is disabled until printing finishes. (No animation: the bar
// shows the progress.)
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <functional>

#include "printing/package_print.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vb::printing::ui {

class CPrintProgress : public QDialog {
    Q_OBJECT
public:
    // Shows the window over parent and disables parent.
    explicit CPrintProgress(help::UiTexts uiText, QWidget* parent);
    ~CPrintProgress() override;

    void StartPrintingNewTarget(const QString& name);
    void StartPrintingNewDoc(const QString& name, int percent);
    // Bar at 100, the parent enabled again, the window closed.
    void FinishedPrinting();

    QString message() const;
    int percent() const;
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void OnCancelPrint(CPrintProgress* sender);

protected:
    void reject() override;  // Escape and the close box cancel too

private:
    QWidget* m_parent;
    QLabel* m_message;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_finished = false;
};

// The progress window as the package flow's feedback: its message and
// bar, its Cancel (pending events run before each answer), and the
// question and error boxes through the owner's hooks.
class WindowPrintFeedback final : public IPrintFeedback {
public:
    explicit WindowPrintFeedback(CPrintProgress& progress);

    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& message)> showError;

    void StartPrintingNewTarget(const std::string& name) override;
    void StartPrintingNewDoc(const std::string& name, int percent) override;
    bool Cancelled() override;
    bool AskToPrintLabels(const std::string& question) override;
    void ShowError(const std::string& message) override;

private:
    CPrintProgress& m_progress;
    bool m_cancelled = false;
};

}  // namespace vb::printing::ui
