#pragma once
// The report tree as the report library walks it. Names, tags and values are
// code page 1251 bytes: zero-terminated texts in, standard strings out.
// Elements given back belong to the element they were asked of, except the
// result of Clone, which belongs to the caller.

#include <string>

class iReportElement {
public:
    virtual ~iReportElement() = default;

    virtual void ResetAttributes() = 0;
    virtual void ResetChildNames() = 0;
    virtual void ResetChildren(const char* tag) = 0;
    // False at the end of the enumeration, the outputs left as they were.
    virtual bool NextAttribute(std::string& name, std::string& value) = 0;
    virtual bool NextChildName(std::string& tag) = 0;
    virtual bool NextChild(const char* tag, iReportElement*& child) = 0;
    // The empty text for an attribute the element does not have.
    virtual std::string GetAttribute(const char* name) = 0;
    virtual void SetAttribute(const char* name, const char* value) = 0;
    virtual iReportElement* GetFirstChild(const char* tag) = 0;
    // A copy of element ahead of before (appended when before is no child
    // of the tag); nullptr, and nothing changed, when element is nullptr.
    virtual iReportElement* InsertChildCopy(const char* tag, iReportElement* element, iReportElement* before) = 0;
    virtual iReportElement* InsertChild(const char* tag, iReportElement* before) = 0;
    virtual iReportElement* AddChildCopy(const char* tag, iReportElement* element) = 0;
    virtual iReportElement* AddChild(const char* tag) = 0;
    virtual int GetAttributeCount() = 0;
    virtual int GetChildCount(const char* tag) = 0;
    // A deep copy, or nullptr for an element that cannot be copied.
    virtual iReportElement* Clone() = 0;
};
