#include "printing/package_print.h"

#include "foundation/text_util.h"

#include <algorithm>

namespace vb::printing {

std::vector<PrintTarget> PackageTargetsInOrder(const std::set<int>& chosen) {
    std::vector<PrintTarget> order;
    for (PrintTarget target : {kResumes, kCoverLetters, kLabels})
        if (chosen.count(target)) order.push_back(target);
    return order;
}

std::string LabelQuestion(const std::set<int>& chosen, const foundation::TextTable& texts) {
    const bool labelsOnly = PackageTargetsInOrder(chosen) == std::vector<PrintTarget>{kLabels};
    return texts.Text(labelsOnly ? kTextLabelsOnly : kTextLabelsAfterDocuments);
}

PackagePrintOutcome PackagePrintFlow::Print(const std::set<int>& targets) {
    m_outcome = {};
    for (PrintTarget target : PackageTargetsInOrder(targets)) {
        Step step = Step::Done;
        switch (target) {
            case kResumes: step = printResumes(); break;
            case kCoverLetters: step = printCoverLetters(); break;
            case kLabels: step = printLabels(targets); break;
            case kCurrentDocument: break;
        }
        if (step == Step::Cancelled) {
            m_outcome.cancelled = true;
            break;
        }
    }
    return m_outcome;
}

std::string PackagePrintFlow::copyText(int text, int copy, int count) const {
    return m_texts.Text(text) + std::to_string(copy) + m_texts.Text(kTextOf) + std::to_string(count);
}

PackagePrintFlow::Step PackagePrintFlow::targetFailed(int targetName, const std::string& message) {
    std::string shown = m_texts.Text(kTextTargetError);
    shown = foundation::ReplaceString(foundation::ReplaceString(shown, "%1", m_texts.Text(targetName)), "%2", message);
    m_outcome.errors.push_back(shown);
    m_feedback.ShowError(shown);
    return Step::Failed;
}

PackagePrintFlow::Step PackagePrintFlow::printJob(const std::string& name, int pages, std::string& error) {
    if (Status begun = m_device.BeginJob(name); !begun) {
        error = begun.message();
        return Step::Failed;
    }
    for (int page = 1; page <= pages; ++page) {
        if (m_feedback.Cancelled()) {
            m_device.AbortJob();
            return Step::Cancelled;
        }
        if (Status printed = m_device.PrintPage(page); !printed) {
            m_device.AbortJob();
            error = printed.message();
            return Step::Failed;
        }
    }
    m_device.EndJob();
    ++m_outcome.jobs;
    return Step::Done;
}

PackagePrintFlow::Step PackagePrintFlow::printResumes() {
    m_feedback.StartPrintingNewTarget(m_texts.Text(kTextResumes));
    const int count = m_package.CopyCount();
    if (count < 1) return Step::Done;
    auto resume = m_package.ResumeRtf();
    if (!resume) return targetFailed(kTextResumes, resume.message());
    auto pages = m_device.Load(*resume);
    if (!pages) return targetFailed(kTextResumes, pages.message());
    for (int copy = 1; copy <= count; ++copy) {
        if (m_feedback.Cancelled()) return Step::Cancelled;
        const std::string name = copyText(kTextResume, copy, count);
        m_feedback.StartPrintingNewDoc(name, copy * 100 / count);
        std::string error;
        const Step step = printJob(name, *pages, error);
        if (step == Step::Failed) return targetFailed(kTextResumes, error);
        if (step == Step::Cancelled) return step;
    }
    return Step::Done;
}

PackagePrintFlow::Step PackagePrintFlow::printCoverLetters() {
    m_feedback.StartPrintingNewTarget(m_texts.Text(kTextCoverLetters));
    const int count = m_package.CopyCount();
    for (int copy = 1; copy <= count; ++copy) {
        if (m_feedback.Cancelled()) return Step::Cancelled;
        const std::string name = copyText(kTextCoverLetter, copy, count);
        m_feedback.StartPrintingNewDoc(name, copy * 100 / count);
        auto letter = m_package.LetterRtf(copy - 1);
        if (!letter) return targetFailed(kTextCoverLetters, letter.message());
        // Counted after the merge: the company's data can add a page.
        auto pages = m_device.Load(*letter);
        if (!pages) return targetFailed(kTextCoverLetters, pages.message());
        std::string error;
        const Step step = printJob(name, *pages, error);
        if (step == Step::Failed) return targetFailed(kTextCoverLetters, error);
        if (step == Step::Cancelled) return step;
        m_outcome.letterPages += *pages;
    }
    return Step::Done;
}

PackagePrintFlow::Step PackagePrintFlow::printLabels(const std::set<int>& targets) {
    m_feedback.StartPrintingNewTarget(m_texts.Text(kTextLabelsTarget));
    if (!m_feedback.AskToPrintLabels(LabelQuestion(targets, m_texts))) return Step::Done;
    std::unique_ptr<IAddressList> addresses = m_package.Addresses();
    if (!addresses) return Step::Done;
    auto printer = m_device.BeginLabelJob(*addresses, m_texts.Text(kTextLabelsTarget));
    if (!printer) return targetFailed(kTextLabelsTarget, printer.message());
    const int count = std::max(1, m_package.CopyCount());
    for (int label = 1; (*printer)->More(); ++label) {
        if (m_feedback.Cancelled()) {
            m_device.AbortJob();
            return Step::Cancelled;
        }
        m_feedback.StartPrintingNewDoc(copyText(kTextLabel, label, count), std::min(100, label * 100 / count));
        (*printer)->PrintIt();
        (*printer)->NextOne();
    }
    m_device.EndJob();
    ++m_outcome.jobs;
    return Step::Done;
}

}  // namespace vb::printing
