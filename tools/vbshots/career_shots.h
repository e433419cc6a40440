// Pictures of the career information wizard (one per step, filled with a
// sample record) and of its dialogs and pickers.
#pragma once

#include "help/ui/texts.h"

class QDir;

namespace vbshots {

// Writes career-wizard-step-1.png … -9.png, name-details.png,
// address-details.png, skill-headings-picker.png and
// resume-content-picker.png into dir; false when one could not be made.
bool shootCareerWizard(const vb::help::UiTexts& uiText, const QDir& dir);

}  // namespace vbshots
