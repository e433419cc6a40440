#include "wizard/ui/wizard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "wizard/ui/decoration_strip.h"
#include "wizard/ui/window_placement.h"

namespace vb::wizard {
namespace {

// The host's design, in twips.
constexpr int kButtonWidth = 1335, kButtonHeight = 375;
constexpr int kContainerLeft = 860, kContainerTop = 60;
constexpr int kMinPageWidth = 7275, kMinPageHeight = 4260;
constexpr int kStripWidth = 645;
constexpr int kGap = 105, kLineGap = 15, kNextGap = 480, kBackGap = 90;
constexpr int kRightMargin = 335, kBottomMargin = 105;

// Texts of the step caption: "Wizard ~ Step 3 of 9".
constexpr int kTextWizard = 2001, kTextOf = 2002, kTextStep = 2004, kTextNoPageWithKey = 34000;

int px(int twips) { return twipsToPixels(twips); }

// A box the user types into (a combo's own line edit counts as its combo).
bool isTypingBox(const QWidget& widget) {
    if (auto* line = qobject_cast<const QLineEdit*>(&widget))
        return !line->isReadOnly() && !qobject_cast<const QComboBox*>(line->parentWidget());
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&widget)) return !text->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr;
}

// The first box of a page in its tab order, or null when it has none.
QWidget* firstTypingBox(QWidget& form) {
    for (QWidget* widget = form.nextInFocusChain(); widget && widget != &form; widget = widget->nextInFocusChain()) {
        if (!form.isAncestorOf(widget)) continue;
        if (widget->isVisibleTo(&form) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            isTypingBox(*widget))
            return widget;
    }
    return nullptr;
}

}  // namespace

CWizard::CWizard(help::UiTexts uiText, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_uiText(uiText),
      m_help(new QPushButton(this)),
      m_back(new QPushButton(this)),
      m_next(new QPushButton(this)),
      m_cancel(new QPushButton(this)),
      m_container(new QFrame(this)),
      m_darkLine(new QFrame(this)),
      m_lightLine(new QFrame(this)),
      m_strip(new DecorationStrip(this)) {
    setModal(false);
    reportError = [this](const QString& text) { QMessageBox::critical(this, QStringLiteral("Error"), text); };
    m_back->setObjectName(QStringLiteral("cmdStepBack"));
    m_next->setObjectName(QStringLiteral("cmdStepFwd"));
    m_container->setFrameShape(QFrame::NoFrame);
    for (QPushButton* button : {m_help, m_back, m_next, m_cancel}) {
        button->resize(px(kButtonWidth), px(kButtonHeight));
        button->setAutoDefault(false);
    }
    m_darkLine->setFrameShape(QFrame::HLine);
    m_darkLine->setFrameShadow(QFrame::Plain);
    m_darkLine->setStyleSheet(QStringLiteral("color: palette(dark);"));
    m_lightLine->setFrameShape(QFrame::HLine);
    m_lightLine->setFrameShadow(QFrame::Plain);
    m_lightLine->setStyleSheet(QStringLiteral("color: palette(light);"));

    connect(m_help, &QPushButton::clicked, this, [this] {
        pressed(m_help);
        if (m_controller) m_controller->onRequestHelp();
    });
    connect(m_back, &QPushButton::clicked, this, [this] {
        pressed(m_back);
        stepBack();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        pressed(m_next);
        stepForward();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        pressed(m_cancel);
        cancelOrFinish();
    });
}

CWizard::~CWizard() {
    // The pages belong to the controller: hand them back rather than let Qt
    // delete them with the container.
    releasePages();
}

void CWizard::Create(const QString& helpCaption, const QString& backCaption, const QString& nextCaption,
                     const QString& finishCaption, const QString& cancelCaption, const QString& caption,
                     const QString& decorationText, int decorationIcon, IWizardController* controller) {
    m_help->setText(helpCaption);
    m_back->setText(backCaption);
    m_next->setText(nextCaption);
    m_finishText = finishCaption;
    m_cancelText = cancelCaption;
    m_decorationText = decorationText;
    setProperty("captionText", caption);  // kept, not shown: the step caption replaces it
    m_strip->setIcon(decorationIcon);
    m_controller = controller;
    if (!m_controller) {
        tearDown();
        m_closed = true;
    }
}

int CWizard::indexOf(const PageKey& key) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].key == key) return static_cast<int>(i) + 1;
    }
    return -1;
}

void CWizard::addPage(IWizardPage& page, const PageKey& key) {
    if (m_closed) return;
    if (const auto* name = std::get_if<std::string>(&key); name && !name->empty() && indexOf(key) > 0) return;
    m_pages.push_back(Entry{key, &page, nullptr, nullptr, false});
    page.Create(*m_controller);
}

IWizardPage* CWizard::Page(const PageKey& key) const {
    const int index = indexOf(key);
    return index > 0 ? m_pages[static_cast<size_t>(index - 1)].page : nullptr;
}

void CWizard::setNextStep(const PageKey& key) {
    if (!m_inTransition) return;
    if (const int index = indexOf(key); index > 0) m_nextStep = index;
}

void CWizard::Start(const PageKey* firstKey) {
    if (m_started || m_closed) return;
    m_started = true;
    m_finishedLoading = false;
    m_controller->beforeUILoad();
    m_cancel->setText(m_cancelText);
    m_strip->setText(m_decorationText);
    if (!m_pages.empty()) {
        if (!firstKey) {
            step(+1);
        } else if (indexOf(*firstKey) < 0) {
            reportError(m_uiText(kTextNoPageWithKey));
            cancelOrFinishForced();
            return;
        } else {
            jumpTo(*firstKey);
        }
    }
    show();
    raise();
    activateWindow();
    focusCurrentPage();
    m_finishedLoading = true;
}

void CWizard::focusCurrentPage() {
    if (m_currentStep < 1 || m_currentStep > StepCount()) return;
    // The first box of the step; a step without boxes leaves the focus on
    // the button Enter presses (Next, or Finish on the last step).
    QWidget* box = firstTypingBox(*m_pages[static_cast<size_t>(m_currentStep - 1)].page->form());
    QWidget* target = box ? box : isLastStep() ? m_cancel : m_next;
    target->setFocus(Qt::TabFocusReason);
}

void CWizard::jumpTo(const PageKey& key) {
    if (m_inTransition || m_closed) return;
    const int index = indexOf(key);
    if (index < 0) return;
    m_nextStep = index;
    step(0);
}

void CWizard::step(int direction) {
    if (m_inTransition || m_closed) return;
    if (m_currentStep == -1) {
        if (direction != 0) m_nextStep = 1;
        m_currentStep = 0;
    }
    const int target = direction == 0 ? m_nextStep : m_currentStep + direction;
    if (target < 1 || target > StepCount()) return;

    m_inTransition = true;
    m_nextStep = target;
    if (m_currentStep >= 1 && m_currentStep <= StepCount()) {
        m_pages[static_cast<size_t>(m_currentStep - 1)].page->updateController();
    }
    const bool switched = m_controller->beforeStep(direction) && switchPages(m_nextStep);
    if (switched) {
        m_lastStep = m_currentStep;
        m_currentStep = m_nextStep;
        m_nextStep = -1;
        refresh();
        m_controller->afterStep();
        focusCurrentPage();
    } else {
        m_nextStep = -1;
    }
    m_inTransition = false;
}

bool CWizard::switchPages(int target) {
    IWizardPage* current =
        m_currentStep >= 1 && m_currentStep <= StepCount() ? m_pages[static_cast<size_t>(m_currentStep - 1)].page
                                                           : nullptr;
    if (current && !current->beforePageHide(*this, target)) return false;

    Entry& entry = m_pages[static_cast<size_t>(target - 1)];
    if (!entry.loaded) embed(entry);
    entry.page->beforePageShow(*this, m_currentStep);
    QWidget* form = entry.page->form();
    form->move(0, 0);
    form->raise();
    form->show();
    form->update();
    if (current && current != entry.page) current->form()->hide();
    entry.page->afterPageShow(*this);
    return true;
}

void CWizard::embed(Entry& entry) {
    QWidget* form = entry.page->form();
    entry.formerParent = form->parentWidget();
    entry.form = form;
    form->setParent(m_container, Qt::Widget);
    entry.loaded = true;
}

void CWizard::refresh() {
    layOut();
    m_back->setEnabled(true);
    m_next->setEnabled(true);
    m_next->setDefault(true);
    m_cancel->setText(m_cancelText);
    m_cancel->setDefault(false);
    setWindowTitle(m_uiText(kTextWizard) + QStringLiteral(" ~ ") + m_uiText(kTextStep) + u' ' +
                   QString::number(m_currentStep) + m_uiText(kTextOf) + QString::number(StepCount()));
    if (isLastStep()) {
        m_next->setEnabled(false);
        m_next->setDefault(false);
        m_cancel->setText(m_finishText);
        m_cancel->setDefault(true);
    }
    if (m_currentStep == 1) m_back->setEnabled(false);
}

void CWizard::layOut() {
    QWidget* form = m_pages[static_cast<size_t>(m_currentStep - 1)].page->form();
    // The page area grows to what the page needs at the current text size
    // and never shrinks while the wizard is open, so the buttons stay put
    // from step to step.
    QSize size = form->size().expandedTo(form->sizeHint()).expandedTo(form->minimumSizeHint());
    size = size.expandedTo(QSize(px(kMinPageWidth), px(kMinPageHeight)));
    size = size.expandedTo(m_container->size());
    form->resize(size);
    if (size == m_container->size()) return;

    const bool wasLoading = m_finishedLoading;
    m_finishedLoading = false;
    const int left = px(kContainerLeft), top = px(kContainerTop);
    m_container->setGeometry(left, top, size.width(), size.height());
    const int lineY = top + size.height() + px(kGap);
    m_darkLine->setGeometry(left, lineY, size.width(), 1);
    m_lightLine->setGeometry(left, lineY + px(kLineGap), size.width(), 1);
    const int buttonY = lineY + px(kLineGap) + px(kGap);
    const int cancelX = left + size.width() - px(kButtonWidth);
    const int nextX = cancelX - px(kNextGap) - px(kButtonWidth);
    const int backX = nextX - px(kBackGap) - px(kButtonWidth);
    m_cancel->move(cancelX, buttonY);
    m_next->move(nextX, buttonY);
    m_back->move(backX, buttonY);
    m_help->move(left, buttonY);

    const int height = buttonY + px(kButtonHeight) + px(kBottomMargin);
    m_strip->setGeometry(0, 0, px(kStripWidth), height);
    m_strip->setBaseline(lineY + px(kLineGap));
    setFixedSize(left + size.width() + px(kRightMargin), height);

    if (m_autoCenter) {
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            moveFrameTo(*this, area.center() - QPoint(width() / 2, height / 2));
        }
    }
    if (m_lastPressed) QCursor::setPos(m_lastPressed->mapToGlobal(m_lastPressed->rect().center()));
    m_finishedLoading = wasLoading;
}

void CWizard::setFrozen(bool frozen) {
    m_frozen = frozen;
    m_help->setEnabled(!frozen);
    m_back->setEnabled(!frozen && m_currentStep != 1);
    m_next->setEnabled(!frozen && !isLastStep());
    m_cancel->setEnabled(!frozen);
    QCoreApplication::processEvents();
}

void CWizard::pressed(QPushButton* button) {
    m_lastPressed = button;
}

void CWizard::cancelOrFinish() {
    if (m_closed) return;
    bool pageAgrees = true;
    if (isLastStep() && m_currentStep >= 1) {
        pageAgrees = m_pages[static_cast<size_t>(m_currentStep - 1)].page->beforePageHide(*this, m_nextStep);
    }
    const bool controllerAgrees = m_controller->onCancel();
    if (pageAgrees && controllerAgrees) cancelOrFinishForced();
}

void CWizard::cancelOrFinishForced() {
    m_closeAllowed = true;
    tearDown();
    close();
}

void CWizard::tearDown() {
    if (m_inTransition) return;
    if (m_currentStep >= 1 && m_currentStep <= StepCount()) {
        m_pages[static_cast<size_t>(m_currentStep - 1)].page->form()->hide();
    }
    releasePages();
}

void CWizard::releasePages() {
    for (Entry& entry : m_pages) {
        if (!entry.form) continue;
        entry.form->hide();
        entry.form->setParent(entry.formerParent, entry.form->windowFlags());
    }
    m_pages.clear();
}

void CWizard::reject() {
    // Esc answers as the Cancel button does.
    pressed(m_cancel);
    cancelOrFinish();
}

void CWizard::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (!m_closeAllowed) {
        // Closed by the window system: the controller decides, as for Cancel.
        event->ignore();
        cancelOrFinish();
        return;
    }
    m_closed = true;
    hide();
    if (m_controller) m_controller->onTerminate();
    m_controller = nullptr;
    releasePages();
    event->accept();
}

}  // namespace vb::wizard
