#pragma once
// TNormContentsNode: one node of a base's contents as the contents model keeps
// it (kind, code, source code, name) and the rule that tells two nodes under one
// parent apart and orders them. Kind and code compare byte by byte; the name
// in the natural name order of Windows (1251) text, as the jobs hold names.

#include <QByteArray>

#include <cstdint>

class TNormContentsNode {
public:
    static constexpr uint32_t DefaultCompareMask = 0x16;

    // Mask bits: what Compare looks at, and the options of the name order.
    enum : uint32_t {
        CompareType = 0x01,
        CompareKind = 0x02,
        CompareCode = 0x04,
        CompareSourceCode = 0x08,
        CompareName = 0x10,
        NameIgnoreCase = 0x20,
        NameDropControl = 0x40,
        NameDropPunctuation = 0x80,
        NameLookAlikes = 0x100,
        NameDropDashes = 0x200,
        NameDropQuotes = 0x400,
    };

    explicit TNormContentsNode(uint32_t mask = 0);
    TNormContentsNode(int8_t type, char kind, QByteArray code, QByteArray sourceCode, QByteArray name, uint32_t mask);
    TNormContentsNode(char kind, QByteArray code, QByteArray name, uint32_t mask);

    // Type 0, kind blank, texts empty; the mask stays.
    void Clear();
    // Replaces the name, or appends the text with one blank between two non-empty parts.
    void SetName(const QByteArray& text, bool replace);

    int8_t GetType() const { return m_type; }
    void SetType(int8_t type) { m_type = type; }
    char GetKind() const { return m_kind; }
    const QByteArray& GetCode() const { return m_code; }
    const QByteArray& GetSrcCode() const { return m_sourceCode; }
    const QByteArray& GetName() const { return m_name; }
    uint32_t GetCompareMask() const { return m_mask; }

    // Whether left comes before right under the common bits of their masks;
    // throws EBaseLocExcept when the masks share none of the first five bits.
    static bool Compare(const TNormContentsNode& left, const TNormContentsNode& right);

private:
    int8_t m_type = 0;
    char m_kind = ' ';
    QByteArray m_code;
    QByteArray m_sourceCode;
    QByteArray m_name;
    uint32_t m_mask = DefaultCompareMask;
};

struct TNormContentsNodeLess {
    bool operator()(const TNormContentsNode& l, const TNormContentsNode& r) const
    {
        return TNormContentsNode::Compare(l, r);
    }
};
