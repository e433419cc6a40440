/*
 * A dialog in which a new sheet type is typed: name, paper, columns, rows, printer kind and nine
 * lengths. setPaper switches every length box between inch and millimetre settings and converts
 * the values already typed when the paper changes. m_currentPaper records which unit those values
 * are in. typed() builds a CLabel from the boxes. accept() runs CheckNewLabel and closes only on
 * Accept or on a question answered yes; the message goes through the replaceable showCheck.
 * getNewLabel runs the dialog modally and returns 1 together with the typed type, or 2.
 */
#include "printing/ui/new_label_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/text_table.h"

namespace vb::printing::ui {
namespace {

constexpr int kTextCaption = 8550, kTextName = 8551, kTextColumns = 8612, kTextRows = 8611, kTextPrinter = 8557,
              kTextPrinterKinds = 8558, kTextUnitsInches = 8559, kTextUnitsMillimetres = 39008, kTextPaper = 39009,
              kTextPapers = 39010, kTextPaperTip = 39020, kTextOk = 5005, kTextCancel = 5002, kTextHelp = 5001,
              kTextProgram = 8700;
constexpr int kTipName = 6810, kTipColumns = 6811, kTipRows = 6812, kTipPrinter = 6813;
// Captions (39011-39019) and tips of the lengths, in the order of lengthBox().
constexpr int kLengthCaptions[] = {39011, 39012, 39013, 39014, 39015, 39016, 39017, 39018, 39019};
// Tips are indexed like the captions; both arrays need kLengthCount entries in the order of the
// length indices.
constexpr int kLengthTips[] = {6815, 6816, 6817, 6819, 6818, 6821, 6820, 6822, 6823};

}  // namespace

CNewLabel::CNewLabel(help::UiTexts uiText, bool metricLocale, QWidget* parent) : QDialog(parent), m_uiText(uiText) {
    setWindowTitle(m_uiText(kTextCaption));
    m_name = new QLineEdit(this);
    m_name->setToolTip(m_uiText(kTipName));
    m_columns = new QSpinBox(this);
    m_rows = new QSpinBox(this);
    // Columns and rows both allow 1 to 100 and start at 1.
    for (QSpinBox* box : {m_columns, m_rows}) {
        box->setRange(1, 100);
        box->setValue(1);
    }
    m_columns->setToolTip(m_uiText(kTipColumns));
    m_rows->setToolTip(m_uiText(kTipRows));
    m_printer = new QComboBox(this);
    // The printer kinds and papers each come from one text split at '#', so the combo order
    // follows that text. Paper position 1 is A4 and any other position is Letter.
    m_printer->addItems(m_uiText(kTextPrinterKinds).split(u'#'));
    m_printer->setCurrentIndex(static_cast<int>(PrinterKind::Inkjet));
    m_printer->setToolTip(m_uiText(kTipPrinter));
    m_paper = new QComboBox(this);
    m_paper->addItems(m_uiText(kTextPapers).split(u'#'));
    m_paper->setToolTip(m_uiText(kTextPaperTip));
    m_units = new QLabel(this);

    auto* form = new QFormLayout;
    form->addRow(m_uiText(kTextName), m_name);
    form->addRow(m_uiText(kTextPaper), m_paper);
    form->addRow(m_uiText(kTextColumns), m_columns);
    form->addRow(m_uiText(kTextRows), m_rows);
    form->addRow(m_uiText(kTextPrinter), m_printer);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kLengthCount; ++i) {
        m_lengths[i] = new QDoubleSpinBox(this);
        m_lengths[i]->setToolTip(m_uiText(kLengthTips[i]));
        m_lengths[i]->setAlignment(Qt::AlignRight);
        auto* caption = new QLabel(m_uiText(kLengthCaptions[i]), this);
        caption->setBuddy(m_lengths[i]);
        // Sheet values on the left, label values on the right.
        const int column = i < kLabelTop ? 0 : 2;
        // Indices 0–4 take rows 0–4 of columns 0 and 1; indices 5–8 take rows 0–3 of columns 2 and
        // 3. Example: kLabelLeft (6) lands in row 1, column 2.
        const int row = i < kLabelTop ? i : i - kLabelTop;
        grid->addWidget(caption, row, column);
        grid->addWidget(m_lengths[i], row, column + 1);
    }
    m_lengths[kSheetRight]->setEnabled(false);
    // The right margin cannot be edited and copies each new left value.
    connect(m_lengths[kSheetLeft], &QDoubleSpinBox::valueChanged, m_lengths[kSheetRight], &QDoubleSpinBox::setValue);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_uiText(kTextOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(m_uiText(kTextCancel), QDialogButtonBox::RejectRole);
    m_help = buttons->addButton(m_uiText(kTextHelp), QDialogButtonBox::HelpRole);
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (showHelp) showHelp();
    });
    // OK goes to the overridden accept so the checks run; Cancel closes without them.
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewLabel::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_units);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // A non-question check shows an information box and answers false. A question defaults to No
    // and answers true only for Yes.
    showCheck = [this](LabelCheck check, const QString& message) {
        if (!IsQuestion(check)) {
            QMessageBox::information(this, m_uiText(kTextProgram), message);
            return false;
        }
        return QMessageBox::question(this, m_uiText(kTextProgram), message, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };

    const PaperType paper = DefaultPaper(metricLocale);
    m_currentPaper = paper == PaperType::A4 ? PaperType::Letter : PaperType::A4;  // so setPaper converts nothing
    setPaper(paper);
    const bool metric = paper == PaperType::A4;
    // Default label margins are set after setPaper, so they are already in the unit of the chosen
    // paper: 4 mm or 0.16 in.
    m_lengths[kLabelTop]->setValue(metric ? 4 : 0.16);
    m_lengths[kLabelLeft]->setValue(metric ? 4 : 0.16);
    // Connected after the initial setPaper. setPaper also blocks this combo while it sets the
    // index itself, so that change never calls back into it.
    connect(m_paper, &QComboBox::currentIndexChanged, this,
            [this](int index) { setPaper(index == 1 ? PaperType::A4 : PaperType::Letter); });
}

void CNewLabel::setPaper(PaperType paper) {
    const bool metric = paper == PaperType::A4;
    const bool convert = paper != m_currentPaper;
    // Example: switching to A4 turns 1.5 in into 38.1 mm; switching to Letter turns 38.1 mm back
    // into 1.5 in.
    const double factor = metric ? 25.4 : 1 / 25.4;
    for (QDoubleSpinBox* box : m_lengths) {
        // The value is read before setDecimals and setRange, which round and clamp it. Otherwise
        // 500 mm would be clamped to 100 before conversion instead of becoming about 19.69 in.
        const double value = box->value();
        box->setDecimals(metric ? 1 : 2);
        box->setRange(0, metric ? 1000 : 100);
        box->setSingleStep(metric ? 1 : 0.05);
        if (convert) box->setValue(value * factor);
    }
    m_currentPaper = paper;
    const QSignalBlocker quiet(m_paper);
    m_paper->setCurrentIndex(metric ? 1 : 0);
    m_units->setText(m_uiText(metric ? kTextUnitsMillimetres : kTextUnitsInches));
}

CLabel CNewLabel::typed() const {
    CLabel label;
    // The name is trimmed, so a name of spaces reaches the checks empty.
    label.Name = m_name->text().trimmed().toStdString();
    label.PrinterType = m_printer->currentIndex() == 1 ? PrinterKind::Inkjet : PrinterKind::Laser;
    label.Columns = m_columns->value();
    label.Rows = m_rows->value();
    label.SheetTopMargin = m_lengths[kSheetTop]->value();
    label.SheetLeftMargin = m_lengths[kSheetLeft]->value();
    label.SheetRightMargin = m_lengths[kSheetLeft]->value();
    label.HorizontalGap = m_lengths[kHorizontalGap]->value();
    label.VerticalGap = m_lengths[kVerticalGap]->value();
    label.LabelTopMargin = m_lengths[kLabelTop]->value();
    label.LabelLeftMargin = m_lengths[kLabelLeft]->value();
    label.LabelWidth = m_lengths[kLabelWidth]->value();
    label.LabelHeight = m_lengths[kLabelHeight]->value();
    label.Paper = m_currentPaper;
    // The unit is derived from the paper rather than chosen separately.
    label.Unit = UnitsOfPaper(m_currentPaper);
    return label;
}

void CNewLabel::accept() {
    const CLabel label = typed();
    const LabelCheck check = CheckNewLabel(label);
    // A type that passes every check closes the dialog without any message.
    if (check == LabelCheck::Accept) {
        QDialog::accept();
        return;
    }
    const foundation::TextTable& texts = m_uiText.table();
    const bool yes = showCheck(check, QString::fromStdString(CheckMessage(check, label, texts)));
    // An information-only check keeps the dialog open whatever showCheck returns; a question
    // closes it only on yes.
    if (IsQuestion(check) && yes) QDialog::accept();
}

int CNewLabel::getNewLabel(CLabel& label) {
    // The widgets still exist after exec returns, so typed() can read them here.
    if (exec() != QDialog::Accepted) return 2;
    label = typed();
    return 1;
}

}  // namespace vb::printing::ui
