// CTip: the tip of the day. It shows one tip of the tips database at a time,
// starting with the one whose number ordUltTruco holds; "Next tip >>" goes
// on to the following one. When the dialog closes, however it is closed,
// fTrucos takes the state of "Show tips on startup" and ordUltTruco the
// number after the tip last shown, both written to the store at once, so
// the next start shows the following tip.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>

#include "app/app_settings.h"
#include "app/tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vb::app::ui {

class CTip : public QDialog {
    Q_OBJECT
public:
    CTip(help::UiTexts uiText, TipBook& book, AppSettings& settings, QWidget* parent = nullptr);

    // The next tip.
    void showNextTip();
    // The number the next "Next tip >>" (or the next start) shows.
    int nextNumber() const { return m_next; }

    QLabel* tipLabel() const { return m_tip; }
    QCheckBox* showOnStartup() const { return m_showOnStartup; }
    QPushButton* nextButton() const { return m_nextButton; }

    void done(int result) override;

private:
    void showTip(int number);
    void updateCheckTip();

    help::UiTexts m_uiText;
    TipBook& m_book;
    AppSettings& m_settings;
    int m_next = 1;
    bool m_stored = false;
    QLabel* m_tip = nullptr;
    QCheckBox* m_showOnStartup = nullptr;
    QPushButton* m_nextButton = nullptr;
};

}  // namespace vb::app::ui
