#pragma once
// The report tree in memory. Attributes enumerate in the byte order of their
// 1251 names, tags in the byte order of theirs (the empty tag first), the
// children of a tag in the order they were added or inserted. Each of the
// three enumerations (attributes, tags, the children of each tag) runs on
// its own and is not disturbed by additions. An element owns its children.
//
// The QString members are the same tree for the system's own code: texts
// are converted to and from 1251 on the way.

#include "core/iReportElement.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CcReportElement : public virtual iReportElement {
public:
    explicit CcReportElement(QString tag = QString()) : m_tag(std::move(tag)) {}
    CcReportElement(const CcReportElement&) = delete;
    CcReportElement& operator=(const CcReportElement&) = delete;
    ~CcReportElement() override { CcReportElement::Clear(); }

    void ResetAttributes() override;
    void ResetChildNames() override;
    void ResetChildren(const char* tag) override;
    bool NextAttribute(std::string& name, std::string& value) override;
    bool NextChildName(std::string& tag) override;
    bool NextChild(const char* tag, iReportElement*& child) override;
    std::string GetAttribute(const char* name) override;
    void SetAttribute(const char* name, const char* value) override;
    iReportElement* GetFirstChild(const char* tag) override;
    iReportElement* InsertChildCopy(const char* tag, iReportElement* element, iReportElement* before) override;
    iReportElement* InsertChild(const char* tag, iReportElement* before) override;
    iReportElement* AddChildCopy(const char* tag, iReportElement* element) override;
    iReportElement* AddChild(const char* tag) override;
    int GetAttributeCount() override { return int(m_attributes.size()); }
    int GetChildCount(const char* tag) override;
    iReportElement* Clone() override;
    // Destroys the children and empties attributes, tags and counters.
    virtual void Clear();

    // The tag this element was added under.
    const QString& Tag() const { return m_tag; }
    void SetAttribute(const QString& name, const QString& value);
    QString Attribute(const QString& name) const;
    // A new child under the tag.
    CcReportElement& AddChild(const QString& tag);
    // All children, tag after tag.
    int ChildCount() const;
    const CcReportElement& Child(int i) const;
    CcReportElement& Child(int i) { return const_cast<CcReportElement&>(std::as_const(*this).Child(i)); }

private:
    using List = std::vector<std::unique_ptr<iReportElement>>;
    iReportElement* Insert(const char* tag, std::unique_ptr<iReportElement> element, iReportElement* before);

    QString m_tag;
    std::map<std::string, std::string> m_attributes;
    std::map<std::string, List> m_children;
    std::map<std::string, size_t> m_counters;
    std::map<std::string, std::string>::iterator m_attributeCursor = m_attributes.end();
    std::map<std::string, List>::iterator m_tagCursor = m_children.end();
};
