/*
 * Implements a report tree node that keeps its children in lists grouped by tag. The byte-string
 * members and the QString ones work on the same maps, and the members that add a child end in
 * Insert. An enumeration is a Reset call followed by Next calls until one returns false, with the
 * position kept in the element itself. Clone walks its source through these same calls and so
 * moves those positions.
 */
#include "core/CcReportElement.h"

#include "core/CStr.h"
#include "platform/base/CodePage.h"

#include <stdexcept>

namespace {

std::string Ansi(const QString& text)
{
    return Str::CStr(text).toAnsi().toStdString();
}

// The 1251 bytes of a text up to its first NUL (all that its c_str() gives),
// nothing made on the way.
std::string AnsiUpToNul(QStringView text)
{
    std::string out(size_t(text.size()), '\0');
    size_t n = 0;
    for (const QChar ch : text) {
        const int b = CodePage::ansiByte(ch.unicode());
        if (b == 0)
            break;
        out[n++] = b > 0 ? char(b) : '?';
    }
    out.resize(n);
    return out;
}

} // namespace

void CcReportElement::ResetAttributes()
{
    // Adding to a std::map leaves its iterators valid, so attributes may be set between
    // NextAttribute calls. A new name is met only if it sorts after the entry the cursor stands
    // on.
    m_attributeCursor = m_attributes.begin();
}

void CcReportElement::ResetChildNames()
{
    m_tagCursor = m_children.begin();
}

void CcReportElement::ResetChildren(const char* tag)
{
    // The position is an index because growth of the vector would invalidate an iterator. The
    // entry has to exist before NextChild, which returns false for a tag without one.
    m_counters[tag] = 0;
}

bool CcReportElement::NextAttribute(std::string& name, std::string& value)
{
    if (m_attributeCursor == m_attributes.end())
        return false;
    name = m_attributeCursor->first;
    value = m_attributeCursor->second;
    ++m_attributeCursor;
    return true;
}

bool CcReportElement::NextChildName(std::string& tag)
{
    if (m_tagCursor == m_children.end())
        return false;
    tag = m_tagCursor->first;
    ++m_tagCursor;
    return true;
}

bool CcReportElement::NextChild(const char* tag, iReportElement*& child)
{
    const auto list = m_children.find(tag);
    const auto counter = m_counters.find(tag);
    if (list == m_children.end() || counter == m_counters.end() || counter->second >= list->second.size())
        return false;
    child = list->second[counter->second++].get();
    return true;
}

std::string CcReportElement::GetAttribute(const char* name)
{
    const auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::string() : it->second;
}

void CcReportElement::SetAttribute(const char* name, const char* value)
{
    m_attributes[name] = value;
}

iReportElement* CcReportElement::GetFirstChild(const char* tag)
{
    const auto it = m_children.find(tag);
    return it == m_children.end() || it->second.empty() ? nullptr : it->second.front().get();
}

iReportElement* CcReportElement::Insert(const char* tag, std::unique_ptr<iReportElement> element,
                                        iReportElement* before)
{
    List& list = m_children[tag];
    if (!before)
        return list.emplace_back(std::move(element)).get();
    auto at = list.begin();
    // If before is not in this tag's list, the position ends up at the end and the new child is
    // appended.
    while (at != list.end() && at->get() != before)
        ++at;
    return list.insert(at, std::move(element))->get();
}

iReportElement* CcReportElement::InsertChildCopy(const char* tag, iReportElement* element, iReportElement* before)
{
    // Returning before Insert keeps a null element from creating an empty tag entry, which
    // NextChildName would then report.
    if (!element)
        return nullptr;
    // Clone finishes before the insertion starts, so an element can be copied under itself.
    return Insert(tag, std::unique_ptr<iReportElement>(element->Clone()), before);
}

iReportElement* CcReportElement::InsertChild(const char* tag, iReportElement* before)
{
    auto child = std::make_unique<CcReportElement>(Str::CStr::fromAnsi(tag));
    return Insert(tag, std::move(child), before);
}

iReportElement* CcReportElement::AddChildCopy(const char* tag, iReportElement* element)
{
    return InsertChildCopy(tag, element, nullptr);
}

iReportElement* CcReportElement::AddChild(const char* tag)
{
    return InsertChild(tag, nullptr);
}

int CcReportElement::GetChildCount(const char* tag)
{
    const auto it = m_children.find(tag);
    return it == m_children.end() ? 0 : int(it->second.size());
}

// The caller owns the result. Children are copied recursively, as AddChildCopy calls Clone on
// each. An enumeration running on this element is used up afterwards and needs a new reset.
iReportElement* CcReportElement::Clone()
{
    auto copy = std::make_unique<CcReportElement>(m_tag);
    std::string name, value;
    ResetAttributes();
    while (NextAttribute(name, value))
        copy->SetAttribute(name.c_str(), value.c_str());
    std::string tag;
    ResetChildNames();
    while (NextChildName(tag)) {
        ResetChildren(tag.c_str());
        iReportElement* child = nullptr;
        while (NextChild(tag.c_str(), child))
            copy->AddChildCopy(tag.c_str(), child);
    }
    return copy.release();
}

void CcReportElement::Clear()
{
    m_children.clear();
    m_counters.clear();
    m_attributes.clear();
    // Clearing the maps invalidates iterators to their entries, so both cursors go to the end,
    // where the Next calls return false.
    m_attributeCursor = m_attributes.end();
    m_tagCursor = m_children.end();
}

void CcReportElement::SetAttribute(const QString& name, const QString& value)
{
    // As SetAttribute of the texts' bytes (none holds a NUL), the made strings moved in.
    m_attributes.insert_or_assign(AnsiUpToNul(name), AnsiUpToNul(value));
}

QString CcReportElement::Attribute(const QString& name) const
{
    const auto it = m_attributes.find(Ansi(name));
    return it == m_attributes.end() ? QString() : Str::CStr::fromAnsi(QByteArrayView(it->second));
}

CcReportElement& CcReportElement::AddChild(const QString& tag)
{
    auto child = std::make_unique<CcReportElement>(tag);
    // The reference is taken before the pointer is moved away; the object itself stays where it
    // is, even when the list grows.
    CcReportElement& added = *child;
    Insert(AnsiUpToNul(tag).c_str(), std::move(child), nullptr);
    return added;
}

int CcReportElement::ChildCount() const
{
    int n = 0;
    for (const auto& [tag, list] : m_children)
        n += int(list.size());
    return n;
}

const CcReportElement& CcReportElement::Child(int i) const
{
    // With lists of 2 and 3 children, i = 3 is past the first list, becomes 1 and picks the second
    // child of the next. A negative i turns huge as size_t, fits no list and ends in the throw.
    // The cast is dynamic because iReportElement is a virtual base; a child of another class gives
    // std::bad_cast.
    for (const auto& [tag, list] : m_children) {
        if (size_t(i) < list.size())
            return dynamic_cast<const CcReportElement&>(*list[size_t(i)]);
        i -= int(list.size());
    }
    throw std::out_of_range("CcReportElement::Child");
}
