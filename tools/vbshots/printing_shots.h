// Pictures of printing and labels: the sheet-type chooser with its sample,
// the new-label dialog, the print dialog, the progress window, the print
// preview and a sheet outline.
#pragma once

#include "help/ui/texts.h"

class QDir;

namespace vb::printing {
class CLabels;
}
namespace vb::editing {
class RichTextEditor;
}

namespace vbshots {

// Writes labels-chooser.png, new-label.png, print-dialog.png,
// print-progress.png, print-preview.png, print-preview-width.png and
// sheet-outline.png into dir; document is what the preview shows.
bool shootPrinting(const vb::help::UiTexts& uiText, const QDir& dir, vb::printing::CLabels& labels,
                   vb::editing::RichTextEditor& document);

}  // namespace vbshots
