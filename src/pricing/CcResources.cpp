#include "pricing/CcResources.h"

namespace LocalSmetaCalculation {

CcResources::CcResources(const CcResources& other)
{
    m_lines.reserve(other.m_lines.size());
    for (const auto& line : other.m_lines)
        m_lines.push_back(std::make_unique<CcResource>(*line));
}

CcResources& CcResources::operator=(const CcResources& other)
{
    if (this != &other) {
        CcResources copy(other);
        m_lines.swap(copy.m_lines);
    }
    return *this;
}

void CcResources::outOfRange()
{
    throw CcExc_ResourcesOutOfRange();
}

CcResource& CcResources::Set(int position, const CcResource& resource)
{
    if (position == Count())
        return Insert(resource, position);
    CcResource& line = Get(position);
    line = resource;
    return line;
}

CcResource& CcResources::Insert(const CcResource& resource, int position)
{
    if (position < -1 || position > Count())
        outOfRange();
    return insert(std::make_unique<CcResource>(resource), position);
}

CcResource& CcResources::Insert(CcResource&& resource, int position)
{
    if (position < -1 || position > Count())
        outOfRange();
    return insert(std::make_unique<CcResource>(std::move(resource)), position);
}

CcResource& CcResources::insert(std::unique_ptr<CcResource> line, int position)
{
    CcResource& stored = *line;
    m_lines.insert(m_lines.begin() + (position == -1 ? Count() : position), std::move(line));
    return stored;
}

CcResource* CcResources::FindBySplit(const CcKodSplit& split, int start) const
{
    CcKodSplit asked = split;
    asked.SetPart(1, Str::UpperCase(asked.GetPartText(1)));
    const int n = Count();
    if (start < 0 || start >= n)
        start = 0;
    for (int i = start; i < n; ++i) {
        if (CcKodSplit::IsSameKod(m_lines[static_cast<size_t>(i)]->GetKodSplit(), asked))
            return m_lines[static_cast<size_t>(i)].get();
    }
    for (int i = 0; i <= start && i < n; ++i) {
        if (CcKodSplit::IsSameKod(m_lines[static_cast<size_t>(i)]->GetKodSplit(), asked))
            return m_lines[static_cast<size_t>(i)].get();
    }
    return nullptr;
}

} // namespace LocalSmetaCalculation
