// CWizardHelpNotifier: a callable that tells a wizard controller which help
// page to show. Record navigators call it whenever the user moves between
// occurrences so that the help follows the field being edited.
#pragma once

#include <string>

#include "wizard/wizard_protocol.h"

namespace vb::wizard {

class CWizardHelpNotifier {
public:
    void Create(std::string helpUrl, IWizardController& controller) {
        m_url = std::move(helpUrl);
        m_controller = &controller;
    }
    // Asks the controller to show the help page; nothing before Create.
    void Exec() const {
        if (m_controller) m_controller->updateHelp(m_url);
    }
    const std::string& url() const { return m_url; }

private:
    std::string m_url;
    IWizardController* m_controller = nullptr;
};

}  // namespace vb::wizard
