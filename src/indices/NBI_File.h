#pragma once
// NBI_File: a file of current price indices as a report tree, read straight
// from the file one record at a time. Its children, under the tag "*" only,
// are two views over the current record: NBI_Index for an index record
// (VID "i" or "z", either case), NBI_Razdel for every other. The same view
// is given for every record of its kind, so a reader takes a child's
// attributes before asking for the next child. The number of children is not
// known in advance (-1).
//
// 1. The root answers "ReportElementName" with "NBI_File" and "ReportType"
//    (any case) with "1" to "4" from the NAIM of the first record; every
//    other name with the empty text. "ReportType" reads the first record on
//    a table of its own, so an enumeration under way goes on.
// 2. A view answers "ReportElementName" with its own name and any other name
//    with the field of that name in the current record (OEM texts, blanks at
//    both ends dropped); a name that is no field of the file, or a closed file,
//    gives the empty text.
// 3. The file opens at the first ResetChildren("*") and stays open (a second
//    one does not restart) until the root is destroyed. A path without a
//    file gives no children and no box; a file that does not open shows the
//    table layer's box once and gives no children.

#include "core/CcReportElement.h"
#include "core/WDbfFile.h"

#include <memory>

class NBI_File;

// The answers of an element that is only read and has no attributes to
// enumerate: nothing is written, added or copied.
template <class Base> class NBI_ReadOnly : public Base {
public:
    using Base::Base;

    void ResetAttributes() override {}
    void ResetChildNames() override {}
    bool NextAttribute(std::string&, std::string&) override { return false; }
    bool NextChildName(std::string&) override { return false; }
    void SetAttribute(const char*, const char*) override {}
    iReportElement* GetFirstChild(const char*) override { return nullptr; }
    iReportElement* InsertChildCopy(const char*, iReportElement*, iReportElement*) override { return nullptr; }
    iReportElement* InsertChild(const char*, iReportElement*) override { return nullptr; }
    iReportElement* AddChildCopy(const char*, iReportElement*) override { return nullptr; }
    iReportElement* AddChild(const char*) override { return nullptr; }
    int GetAttributeCount() override { return 0; }
    iReportElement* Clone() override { return nullptr; }
};

class NBI_Element : public NBI_ReadOnly<iReportElement> {
public:
    NBI_Element(NBI_File& file, const char* name) : m_file(file), m_name(name) {}

    void ResetChildren(const char*) override {}
    bool NextChild(const char*, iReportElement*&) override { return false; }
    std::string GetAttribute(const char* name) override;
    int GetChildCount(const char*) override { return 0; }

private:
    NBI_File& m_file;
    const char* m_name;
};

class NBI_Razdel final : public NBI_Element {
public:
    explicit NBI_Razdel(NBI_File& file) : NBI_Element(file, "NBI_Razdel") {}
};

class NBI_Index final : public NBI_Element {
public:
    explicit NBI_Index(NBI_File& file) : NBI_Element(file, "NBI_Index") {}
};

class NBI_File : public NBI_ReadOnly<CcReportElement> {
public:
    explicit NBI_File(const QString& path);
    ~NBI_File() override;

    const QString& FileName() const { return m_path; }
    // 1 contents averages, 2 collection averages, 3 table averages, 4 each
    // position (also for any other title and a file that does not open).
    int GetReportType() const;

    void ResetChildren(const char* tag) override;
    bool NextChild(const char* tag, iReportElement*& child) override;
    std::string GetAttribute(const char* name) override;
    int GetChildCount(const char*) override { return -1; }

private:
    friend class NBI_Element;
    void Open();
    void Close();

    QString m_path;
    WDbfFile::TablePtr m_table;
    bool m_opened = false; // the enumeration has started
    std::unique_ptr<NBI_Razdel> m_razdel;
    std::unique_ptr<NBI_Index> m_index;
    long m_count = 0;
};
