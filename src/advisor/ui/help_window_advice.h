// Connects the advisor to the advice tab of a help window (help::CHelp):
// the tab's default page becomes the "doing fine" page, advice pages are
// shown as tips, and the tab's "Warn me whenever I make a mistake" box
// reaches every reporter of the rules made with the returned pane. The pane
// lives as long as the help window; rules hold it weakly, so reporting goes
// silent once the window is closed and destroyed.
#pragma once

#include "advisor/g_reporter.h"
#include "advisor/semantic_mistake.h"

#include <memory>

namespace vb::help {
class CHelp;
}

namespace vb::advisor::ui {

// Call before help.Create(wizard), which loads the default page.
std::shared_ptr<AdviceWindow> ConnectAdvice(help::CHelp& help, GReporter& reporters);

}  // namespace vb::advisor::ui
