// The protocol between a wizard host (CWizard), the controller that decides
// what cancel, finish and help mean (IWizardController) and the pages shown
// one per step (IWizardPage). The host knows nothing about the data: pages
// talk to their controller, the controller talks to the host.
//
// Ownership: the controller owns its pages and the host; the host holds the
// controller and the pages by pointer until it closes. A page is also a
// window; form() hands the host that window to embed.
#pragma once

#include <string>
#include <variant>

class QWidget;

namespace vb::wizard {

class CWizard;

// A page key: the wizards number their pages 1, 2, 3…; strings are allowed.
using PageKey = std::variant<int, std::string>;

class IWizardController {
public:
    virtual ~IWizardController() = default;
    virtual CWizard* WizardContainer() const = 0;
    // The host window's native id, 0 when there is none.
    virtual long long hWndWizard() const = 0;
    virtual void beforeUILoad() = 0;
    // direction: +1 next, -1 back, 0 jump. False refuses the step.
    virtual bool beforeStep(int direction) = 0;
    virtual void afterStep() = 0;
    // True lets the host close.
    virtual bool onCancel() = 0;
    virtual void onRequestHelp() = 0;
    virtual void onTerminate() = 0;
    virtual void updateHelp(const std::string& url) = 0;
};

// The do-nothing controller: refuses steps and cancelling, has no window.
class CWizardControllerNull : public IWizardController {
public:
    CWizard* WizardContainer() const override { return nullptr; }
    long long hWndWizard() const override { return 0; }
    void beforeUILoad() override {}
    bool beforeStep(int) override { return false; }
    void afterStep() override {}
    bool onCancel() override { return false; }
    void onRequestHelp() override {}
    void onTerminate() override {}
    void updateHelp(const std::string&) override {}
};

class IWizardPage {
public:
    virtual ~IWizardPage() = default;
    virtual void Create(IWizardController& controller) = 0;
    virtual void beforePageShow(CWizard& wizard, int previousStep) = 0;
    virtual void afterPageShow(CWizard& wizard) = 0;
    // False keeps the user on this page. targetStep is -1 when finishing.
    virtual bool beforePageHide(CWizard& wizard, int targetStep) = 0;
    virtual void updateController() = 0;
    // The page's borderless window.
    virtual QWidget* form() = 0;
};

}  // namespace vb::wizard
