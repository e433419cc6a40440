// CWizard: the host window of every wizard. It owns the Help, Back, Next and
// Cancel/Finish buttons, the step caption, the decoration strip and the
// container in which the pages are shown one at a time; a controller
// (IWizardController) decides what help, cancel and finish mean.
//
// The host does not own the controller or the pages (the controller does);
// it holds them until the window closes. Pages are never hidden or reloaded
// when the user moves on: a page keeps its values until the wizard closes.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "help/ui/texts.h"
#include "wizard/wizard_protocol.h"

class QPushButton;
class QFrame;

namespace vb::wizard {

class DecorationStrip;

// Lengths of the host's design, in twips (15 to the pixel at 96 dpi).
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }

class CWizard : public QDialog {
    Q_OBJECT
public:
    explicit CWizard(help::UiTexts uiText, QWidget* parent = nullptr);
    ~CWizard() override;

    // Stores the texts and the controller. Without a controller the host
    // tears itself down at once.
    void Create(const QString& helpCaption, const QString& backCaption, const QString& nextCaption,
                const QString& finishCaption, const QString& cancelCaption, const QString& caption,
                const QString& decorationText, int decorationIcon, IWizardController* controller);

    // Appends a page; a string key already in the table is ignored.
    void addPage(IWizardPage& page, const PageKey& key);
    // Shows the wizard on the first page, or on the page with firstKey.
    void Start(const PageKey* firstKey = nullptr);
    // Goes straight to the page with that key (ignored in a transition).
    void jumpTo(const PageKey& key);

    IWizardPage* Page(const PageKey& key) const;
    static QWidget* wizardPageToForm(IWizardPage& page) { return page.form(); }

    int StepCount() const { return static_cast<int>(m_pages.size()); }
    int CurrentStep() const { return m_currentStep; }
    int LastStep() const { return m_lastStep; }
    int NextStep() const { return m_nextStep; }
    // Only during a transition; a key no page has leaves it unchanged.
    void setNextStep(const PageKey& key);

    // Shows an error box titled "Error" (tests replace it).
    std::function<void(const QString&)> reportError;

    bool Frozen() const { return m_frozen; }
    void setFrozen(bool frozen);
    bool AutoCenterOnResize() const { return m_autoCenter; }
    void setAutoCenterOnResize(bool on) { m_autoCenter = on; }
    bool FinishedLoading() const { return m_finishedLoading; }
    bool inTransition() const { return m_inTransition; }
    IWizardController* Controller() const { return m_controller; }

    // The buttons, for the controller and for tests.
    QPushButton* helpButton() const { return m_help; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* cancelButton() const { return m_cancel; }
    QFrame* container() const { return m_container; }

    // What the buttons do (also callable directly).
    void stepBack() { step(-1); }
    void stepForward() { step(+1); }
    void cancelOrFinish();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Entry {
        PageKey key;
        IWizardPage* page = nullptr;
        QPointer<QWidget> formerParent;
        QPointer<QWidget> form;  // set when embedded; null once the page is gone
        bool loaded = false;
    };

    void step(int direction);
    // Gives the focus to the first box of the current step.
    void focusCurrentPage();
    bool switchPages(int target);
    void embed(Entry& entry);
    void refresh();
    void layOut();
    void tearDown();
    void releasePages();
    void cancelOrFinishForced();
    void pressed(QPushButton* button);
    int indexOf(const PageKey& key) const;
    bool isLastStep() const { return m_currentStep == StepCount(); }

    help::UiTexts m_uiText;
    IWizardController* m_controller = nullptr;
    std::vector<Entry> m_pages;
    QString m_cancelText, m_finishText, m_decorationText;
    int m_currentStep = -1, m_lastStep = -1, m_nextStep = -1;
    bool m_started = false, m_frozen = false, m_autoCenter = true;
    bool m_finishedLoading = false, m_inTransition = false, m_closed = false, m_closeAllowed = false;
    QPushButton* m_help;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    QPushButton* m_lastPressed = nullptr;
    QFrame* m_container;
    QFrame* m_darkLine;
    QFrame* m_lightLine;
    DecorationStrip* m_strip;
};

}  // namespace vb::wizard
