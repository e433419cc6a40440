// Pictures of the editing dialogs: insert table, insert symbol and the
// colour picker.
#pragma once

#include "help/ui/texts.h"

class QDir;

namespace vbshots {

// Writes insert-table.png, insert-symbol.png and color-picker.png into dir;
// false when one could not be made.
bool shootEditingDialogs(const vb::help::UiTexts& uiText, const QDir& dir);

}  // namespace vbshots
