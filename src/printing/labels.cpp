#include "printing/labels.h"

namespace vb::printing {

Status CLabels::Create(isis::IsisApplication& app, const std::filesystem::path& path) {
    m_types.clear();
    m_current = 0;
    m_space.reset();
    Result<isis::Space> space = app.openSpace(path);
    if (!space) return app.logged(space.status());
    m_space.emplace(std::move(*space));
    for (isis::Mfn mfn = 1; mfn <= m_space->recordCount(); ++mfn) {
        CLabel label;
        if (label.CreateFromDb(*m_space, 0, mfn)) m_types.push_back({mfn, std::move(label)});
    }
    m_current = m_types.empty() ? 0 : 1;
    return {};
}

const CLabel* CLabels::Current() const {
    return m_current >= 1 && m_current <= Count() ? &m_types[m_current - 1].label : nullptr;
}

void CLabels::SetCurrentLabel(int position) {
    if (position >= 1 && position <= Count()) m_current = position;
}

int CLabels::FindByName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_types[i].label.Name == name) return i + 1;
    }
    return 0;
}

std::vector<std::string> CLabels::ListLines(const foundation::TextTable& texts) const {
    std::vector<std::string> lines;
    lines.reserve(m_types.size());
    for (const Entry& entry : m_types) {
        const int kind = entry.label.PrinterType == PrinterKind::Inkjet ? kTextInkjet : kTextLaser;
        lines.push_back(texts.Text(kind) + " (" + entry.label.Name + ")");
    }
    return lines;
}

bool CLabels::NewLabel(const std::function<std::optional<CLabel>()>& dialog) {
    if (!m_space) return false;
    std::optional<CLabel> label = dialog();
    if (!label) return false;
    const isis::Mfn mfn = label->Persist(*m_space, 0);
    if (mfn == 0) return false;
    m_types.push_back({mfn, std::move(*label)});
    m_current = Count();
    if (m_onCreate) m_onCreate(*this);
    return true;
}

}  // namespace vb::printing
