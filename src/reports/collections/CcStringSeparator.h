#pragma once
// The name splitter: cuts a list of names, in print order, into blocks of
// neighbouring names with a common head printed once and each name's
// remainder after it. Names are never reordered: walking the blocks in order
// and each block's names in order gives every name of the list once, in turn.

#include "core/CStr.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace PrintSbor {

// A failure the caller shows (its text is the message of the box).
class SeparatorError : public std::runtime_error {
public:
    explicit SeparatorError(const Str::CStr& text);
    Str::CStr Text() const;
};

class CcStringSeparator {
public:
    struct CsSortString {
        int Index = -1;
        Str::CStr Text;
    };

    // The key of a block; keys compare by first index, then level.
    struct CsPrefix {
        int First = -1;
        int Level = -1;
        Str::CStr Head;
        bool operator<(const CsPrefix& other) const
        {
            return First != other.First ? First < other.First : Level < other.Level;
        }
    };

    struct CsTestValues {
        bool BlockType = true;
        int MinBlockSize = 2;
        int LastWordsCount = 0;
        bool TestNumbers = true;
        std::set<char16_t> LastSymbols;
        std::set<Str::CStr> LastWords; // lower case
    };

    // One block of the result: the index of its first name, its head (empty
    // for a block without one) and its names in index order.
    struct Block {
        int First = -1;
        Str::CStr Head;
        std::vector<CsSortString> Names;
    };
    using Result = std::vector<Block>;
    using Progress = std::function<void(int)>;

    CcStringSeparator() = default;
    virtual ~CcStringSeparator() = default;

    // Reads the settings file (code page 1251, "key value" a line). A missing
    // file leaves the settings as they are and raises SeparatorError.
    void LoadSettings(const QString& path);
    // LoadSettings of a file that exists and reads; otherwise the settings stay.
    void LoadSettingsIfPresent(const QString& path);
    // Applies the lines of a settings file, in order.
    void ApplySettings(const QStringList& lines);
    const CsTestValues& Settings() const { return Values; }

    // Fills result (emptied first); progress, when given, receives the first
    // index of each name or run of the whole list, then the number of names.
    void Separate(const std::vector<Str::CStr>& names, Result& result, Progress progress = {});

    // The word operations over normalised texts (positions count from 1).
    static Str::CStr NormalizeSpaces(const Str::CStr& text);
    static int WordCount(const Str::CStr& text);
    static int BlankPos(const Str::CStr& text, int n);
    static Str::CStr FirstWords(const Str::CStr& text, int n);
    static Str::CStr TextAfterWords(const Str::CStr& text, int n);
    static Str::CStr LastWordOf(const Str::CStr& text);
    static Str::CStr WordBeforeLast(const Str::CStr& text);
    static bool HasWordEndingWith(const Str::CStr& text, QChar c);

protected:
    using Group = std::vector<CsSortString>;

    virtual bool TestHead(const CsPrefix& parent, const Str::CStr& head, int from, int to, const Group& group);
    virtual bool TestSingle(const Group& group, int runEnd, int count, const CsPrefix& parent,
                            const CsSortString& name);
    virtual bool TestBlock(const Group& group, const CsPrefix& key);

private:
    static int RunEnd(const Group& group, int i, const Str::CStr& w);
    void SplitBlock(Group group, CsPrefix parent);
    void SplitBlockSteps(const Group& group, CsPrefix& parent);
    int CountCommonWords(const CsPrefix& parent, const Group& group, int from, int to, const Str::CStr& text);
    void RemoveFromParent(const std::set<int>& taken, const CsPrefix& newKey, CsPrefix& parent);
    bool PlaceSingle(CsPrefix& parent, const CsSortString& name, int i);
    void ReportProgress(const CsPrefix& parent, int i);
    void Store(const CsPrefix& key, Group names);
    static Str::CStr Joined(const Str::CStr& head, const Str::CStr& text);

    CsTestValues Values;
    Progress OnProgress;
    std::map<CsPrefix, Group> Blocks;
};

} // namespace PrintSbor
