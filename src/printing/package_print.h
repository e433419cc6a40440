// Printing a presentation package: the résumés, one cover letter per
// target company, then the address labels, in that order whatever order
// the targets were chosen in.
//
// The flow decides what is printed, in which jobs and with which progress
// texts; the drawing is done by an IPrintDevice (the printer, a PDF file)
// and the window side by an IPrintFeedback (progress window, Cancel, the
// question before the labels, error boxes). Every document is one job per
// copy, the labels one job. Cancel is asked before each copy, each page
// and each label: the job being printed is discarded and nothing further
// is printed, while the jobs already ended are kept.
//
// A letter's pages are counted after its company was merged in: a long
// company address can push the letter onto a second page, and counting
// the unmerged letter would cut that page off.
//
// An error inside one target (a letter whose company cannot be read, a
// document the device cannot load, a job that cannot start) is shown and
// the flow goes on with the next target.
#pragma once

#include "foundation/result.h"
#include "foundation/text_table.h"
#include "printing/address_list.h"
#include "printing/label_printer.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vb::printing {

// The print targets, printed in this order.
enum PrintTarget { kCurrentDocument = 0, kResumes = 1, kCoverLetters = 2, kLabels = 3 };

// What the flow prints from: the open package.
class IPackageDocuments {
public:
    virtual ~IPackageDocuments() = default;
    // Copies of the résumé and the letter, and labels: one per target company
    // for a package of database companies, else 1.
    virtual int CopyCount() = 0;
    virtual Result<std::string> ResumeRtf() = 0;
    // The letter of copy `index` (0-based): merged with that target company
    // for a package of database companies, else the letter itself.
    virtual Result<std::string> LetterRtf(int index) = 0;
    // One address a label, CopyCount() of them.
    virtual std::unique_ptr<IAddressList> Addresses() = 0;
};

// Where the pages go.
class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;
    // Makes the document (RTF) the one the next job prints; its page count.
    virtual Result<int> Load(std::string_view rtf) = 0;
    // Starts a job of the loaded document on its own paper; `name` names the job.
    virtual Status BeginJob(const std::string& name) = 0;
    // Prints page `page` (1-based) of the loaded document as the job's next page.
    virtual Status PrintPage(int page) = 0;
    // Starts the labels' job on the package's sheets; the printer it gives
    // puts each address of `addresses` on the next label.
    virtual Result<std::unique_ptr<ILabelPrinter>> BeginLabelJob(IAddressList& addresses,
                                                                 const std::string& name) = 0;
    // Ends the running job (it goes to the printer) or discards it.
    virtual void EndJob() = 0;
    virtual void AbortJob() = 0;
};

class IPrintFeedback {
public:
    virtual ~IPrintFeedback() = default;
    virtual void StartPrintingNewTarget(const std::string& name) = 0;
    virtual void StartPrintingNewDoc(const std::string& name, int percent) = 0;
    // True once the user asked to stop; lets the window handle its events.
    virtual bool Cancelled() = 0;
    // OK / Cancel before the labels; true to print them.
    virtual bool AskToPrintLabels(const std::string& question) = 0;
    virtual void ShowError(const std::string& message) = 0;
};

// For runs without a person (tools, benchmarks): never cancels, prints the
// labels, and leaves the errors to the outcome.
class UnattendedPrintFeedback final : public IPrintFeedback {
public:
    void StartPrintingNewTarget(const std::string&) override {}
    void StartPrintingNewDoc(const std::string&, int) override {}
    bool Cancelled() override { return false; }
    bool AskToPrintLabels(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
};

struct PackagePrintOutcome {
    int jobs = 0;            // jobs ended
    int letterPages = 0;     // pages of all cover letters printed
    bool cancelled = false;
    std::vector<std::string> errors;  // as shown, one per failed target
};

// The chosen package targets in printing order (the current document and
// unknown codes dropped).
std::vector<PrintTarget> PackageTargetsInOrder(const std::set<int>& chosen);

// The question asked before the labels: the short one when labels are the
// only target, else the one that asks to wait for the documents first.
std::string LabelQuestion(const std::set<int>& chosen, const foundation::TextTable& texts);

inline constexpr int kTextResumes = 8724, kTextCoverLetters = 8725, kTextLabelsTarget = 8726, kTextResume = 8727,
                     kTextCoverLetter = 8728, kTextLabel = 8729, kTextOf = 8721, kTextLabelsOnly = 39026,
                     kTextLabelsAfterDocuments = 39027, kTextTargetError = 39028;

class PackagePrintFlow {
public:
    PackagePrintFlow(IPackageDocuments& package, IPrintDevice& device, IPrintFeedback& feedback,
                     const foundation::TextTable& texts)
        : m_package(package), m_device(device), m_feedback(feedback), m_texts(texts) {}

    PackagePrintOutcome Print(const std::set<int>& targets);

private:
    enum class Step { Done, Cancelled, Failed };
    // Each target shows its own error and says whether the user cancelled.
    Step printResumes();
    Step printCoverLetters();
    Step printLabels(const std::set<int>& targets);
    // One job of the loaded document.
    Step printJob(const std::string& name, int pages, std::string& error);
    Step targetFailed(int targetName, const std::string& message);
    std::string copyText(int text, int copy, int count) const;

    IPackageDocuments& m_package;
    IPrintDevice& m_device;
    IPrintFeedback& m_feedback;
    const foundation::TextTable& m_texts;
    PackagePrintOutcome m_outcome;
};

}  // namespace vb::printing
