// CEmailProgress: the window that shows a message on its way ("Sending...",
// a progress bar) and then the outcome. "Cancel" stops the sending; "Close"
// is enabled once the outcome is known.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vb::mail::ui {

class CEmailProgress : public QDialog {
    Q_OBJECT
public:
    explicit CEmailProgress(help::UiTexts uiText, QWidget* parent = nullptr);

    void setPercent(int percent);
    // The outcome: the bar full, the text shown, Close enabled.
    void finish(const QString& text);

    QString status() const;
    int percent() const;
    QPushButton* closeButton() const { return m_close; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

private:
    QLabel* m_status;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QPushButton* m_close;
};

}  // namespace vb::mail::ui
