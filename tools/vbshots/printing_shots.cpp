#include "printing_shots.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "foundation/text_table.h"
#include "printing/address_list.h"
#include "printing/labels.h"
#include "printing/ui/address_printer.h"
#include "printing/ui/document_print.h"
#include "printing/ui/labels_display.h"
#include "printing/ui/new_label_dialog.h"
#include "printing/ui/preview.h"
#include "printing/ui/print_dialog.h"
#include "printing/ui/print_progress.h"
#include "shot.h"

namespace vbshots {

bool shootPrinting(const vb::help::UiTexts& uiText, const QDir& dir, vb::printing::CLabels& labels,
                   vb::editing::RichTextEditor& document) {
    if (labels.Count() == 0) return false;
    bool ok = true;

    vb::printing::CFakeAddressList sample(uiText.table());
    vb::printing::ui::CVLabelsDisplay chooser(uiText, labels, sample);
    chooser.SetSelectedLabelId(labels.FindByName("21 a sheet 63.5 × 38.1 mm"));
    chooser.resize(520, 320);
    ok = saveShot(chooser, dir, QStringLiteral("labels-chooser.png")) && ok;

    vb::printing::ui::CNewLabel newLabel(uiText, false);
    newLabel.nameBox()->setText(QStringLiteral("My return-address labels"));
    newLabel.columnsBox()->setValue(4);
    newLabel.rowsBox()->setValue(20);
    const double lengths[] = {0.5, 0.28, 0.28, 0.31, 0, 0.04, 0.08, 1.75, 0.5};
    for (int i = 0; i < vb::printing::ui::CNewLabel::kLengthCount; ++i) newLabel.lengthBox(i)->setValue(lengths[i]);
    newLabel.adjustSize();
    ok = saveShot(newLabel, dir, QStringLiteral("new-label.png")) && ok;

    vb::printing::ui::CPrint print(uiText, {QStringLiteral("Office LaserJet")});
    print.prepare(false, true);
    print.adjustSize();
    ok = saveShot(print, dir, QStringLiteral("print-dialog.png")) && ok;

    {
        vb::printing::ui::CPrintProgress progress(uiText, nullptr);
        progress.StartPrintingNewDoc(vb::printing::ui::CopyCaption(uiText, 2, 3), 66);
        ok = saveShot(progress, dir, QStringLiteral("print-progress.png")) && ok;
        progress.FinishedPrinting();
    }

    vb::printing::ui::CPreview preview(uiText, vb::printing::ui::CPreview::kWithPrint,
                                       QStringLiteral("Vitabrook ( Print Preview )"), document);
    preview.resize(760, 900);
    preview.show();
    ok = saveShot(preview, dir, QStringLiteral("print-preview.png")) && ok;
    preview.toggleFit();
    ok = saveShot(preview, dir, QStringLiteral("print-preview-width.png")) && ok;

    const QImage outline = vb::printing::ui::DrawSheetOutline(labels.Item(1), 440);
    ok = outline.save(dir.filePath(QStringLiteral("sheet-outline.png"))) && ok;
    return ok;
}

}  // namespace vbshots
