#pragma once
// An element of a report tree handed to the report library: a tag name, its
// attributes in the order they were set, and its children.

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class CcReportElement {
public:
    explicit CcReportElement(QString tag = QString()) : m_tag(std::move(tag)) {}

    const QString& Tag() const { return m_tag; }
    // Sets an attribute; a second value of a name replaces the first.
    void SetAttribute(const QString& name, const QString& value)
    {
        for (auto& a : m_attributes)
            if (a.first == name) {
                a.second = value;
                return;
            }
        m_attributes.append({name, value});
    }
    QString Attribute(const QString& name) const
    {
        for (const auto& a : m_attributes)
            if (a.first == name)
                return a.second;
        return {};
    }
    const QList<QPair<QString, QString>>& Attributes() const { return m_attributes; }

    // A new child under the tag; owned by this element.
    CcReportElement& AddChild(const QString& tag)
    {
        m_children.push_back(std::make_unique<CcReportElement>(tag));
        return *m_children.back();
    }
    int ChildCount() const { return int(m_children.size()); }
    const CcReportElement& Child(int i) const { return *m_children[size_t(i)]; }

private:
    QString m_tag;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<CcReportElement>> m_children;
};
