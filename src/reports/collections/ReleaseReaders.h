#pragma once
// The readers of what the collection release program leaves in the exchange
// folder: TMakeSbor reads one text file into a TSbornik, a tree of nodes by
// their level letters ("A" highest; skipped levels get "#EMPTY#" fillers);
// TMakeSborRazd walks oglavl.txt and takes, for each table and norm named
// there, its lines of the text file into a TRazdSbornik, a flat list in
// contents order. Both read in their constructors.
//
// 1. The text file is read once, whole lines (no cut at 1023 characters),
//    repaired and converted from 866 unless it is already in 1251; the
//    sectioned reader indexes it (the 'K' table heads, the first 'P' line of
//    each norm code).
// 2. A file that cannot be read, or a table whose head is not in the text
//    file, is told in one box naming the file and the code, and the reader
//    is not Ok: no empty or partial collection is to be printed.
// 3. A line whose letter is above the current top level starts a new top
//    level node; an attribute line (first character not a Latin letter) goes
//    to the node made last, its first value kept.
// 4. Values: the fields under 0, 1, 2, …; 1000 + the attribute's character
//    (1035 the measure '#', 1036 the common name '$'); 1500 the mass taken
//    from the "999-9999" resource line.

#include "pricing/CtSmetaInfo.h"
#include "reports/collections/ReleaseFiles.h"
#include "reports/collections/TListRangeOglav.h"

#include <map>
#include <memory>
#include <vector>

namespace nsPrintSbor {

using TValues = std::map<int, Str::CStr>;

inline constexpr int MeasureKey = 1035;
inline constexpr int CommonNameKey = 1036;
inline constexpr int MassKey = 1500;
inline constexpr EType ResourceKind = EType(13);

class TSbornik;

class TNode : public TWorkWithFile {
public:
    TNode(TSbornik* sbornik, TNode* parent) : m_sbornik(sbornik), m_parent(parent) {}
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    // The line becomes a new child.
    void ProcessLine(const Str::CStr& line) override;
    // Hands the line down the current branch; "" once placed, else the line.
    Str::CStr AddLine(const Str::CStr& line);

    char16_t GetLetter() const { return m_letter; }
    void SetLetter(char16_t letter) { m_letter = letter; }
    TValues& GetValues() { return m_values; }
    const TValues& GetValues() const { return m_values; }
    const std::vector<std::unique_ptr<TNode>>& GetChildren() const { return m_children; }
    TNode* GetParent() const { return m_parent; }

private:
    friend class TSbornik;
    std::vector<std::unique_ptr<TNode>> m_children;
    TValues m_values;
    char16_t m_letter = 0;
    TSbornik* m_sbornik;
    TNode* m_parent;
};

class TSbornik : public TWorkWithFile {
public:
    // The line becomes a new top-level node.
    void ProcessLine(const Str::CStr& line) override;
    void AddLine(const Str::CStr& line);

    signed char GetKind() const { return m_kind; }
    void SetKind(signed char kind) { m_kind = kind; }
    const std::vector<std::unique_ptr<TNode>>& GetNodes() const { return m_nodes; }
    LocalSmetaCalculation::CtSmetaInfo& GetSmetaInfo() { return m_smetaInfo; }

private:
    friend class TNode;
    // Makes the node of a line under parent (null: the top level) into list.
    TNode& makeNode(const Str::CStr& line, TNode* parent, std::vector<std::unique_ptr<TNode>>& list);
    void addAttribute(char16_t c, const Str::CStr& line);

    std::vector<std::unique_ptr<TNode>> m_nodes;
    signed char m_kind = 0;
    LocalSmetaCalculation::CtSmetaInfo m_smetaInfo;
    TNode* m_last = nullptr;
};

class TMakeSbor {
public:
    TMakeSbor(const QString& path, bool converted);
    virtual ~TMakeSbor() = default;
    bool Ok() const { return m_ok; }
    TSbornik& GetSbornik() { return m_sbornik; }

private:
    bool m_ReadFile();
    TSbornik m_sbornik;
    QString m_path;
    bool m_converted;
    bool m_ok = false;
};

struct TLineSbornik {
    EType Kind = eNone;
    TValues Values;
};

class TRazdSbornik : public std::vector<TLineSbornik> {
public:
    void Clear();
    LocalSmetaCalculation::CtSmetaInfo& GetSmetaInfo() { return SmetaInfo; }
    TSbornikInfo& GetSbornikInfo() { return Info; }

    LocalSmetaCalculation::CtSmetaInfo SmetaInfo;
    TSbornikInfo Info;
    signed char Kind = 0;
    std::vector<EType> LevelsMet;
    TListRangeOglav Ranges;
};

class TMakeSborRazd : public TWorkWithFile {
public:
    TMakeSborRazd(const QString& path, bool converted);
    void ProcessLine(const Str::CStr&) override {}
    bool Ok() const { return m_ok; }
    TRazdSbornik& GetSbornik() { return m_sbornik; }

    // The text after the first double tab; the whole line without one.
    static Str::CStr m_CutNote(const Str::CStr& line);

private:
    bool m_ReadFile();
    bool m_ReadTable(const Str::CStr& nextContentsLine, EType kind);
    void m_ReadNorma(const Str::CStr& contentsLine, EType kind);
    bool m_ReadResources(size_t at, size_t normLine);
    void m_AddHeading(const Str::CStr& contentsLine, EType kind);
    static TValues m_ReadFields(const Str::CStr& line);

    TRazdSbornik m_sbornik;
    QString m_path;
    bool m_converted;
    bool m_ok = false;
    std::vector<Str::CStr> m_lines;
    std::vector<size_t> m_tableHeads;
    std::map<QString, size_t> m_norms;
};

} // namespace nsPrintSbor
