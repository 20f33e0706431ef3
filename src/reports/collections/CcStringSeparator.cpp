/*
 * Divides a list of names into blocks that share leading words, keeping for a block its common
 * head and the rest of each name. Separate numbers the cleaned names, and SplitBlock turns runs of
 * neighbours with the same first word into blocks, recursing where TestBlock accepts a further
 * split. Blocks is the shared working store: a block is put there first, then its nested blocks
 * and lone names are taken out of it while the First of its key moves along. Values steers the
 * tests, so settings have to be loaded before Separate to take effect.
 */
#include "reports/collections/CcStringSeparator.h"

#include "core/AnsiStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <new>

namespace PrintSbor {

SeparatorError::SeparatorError(const Str::CStr& text) : std::runtime_error(text.toStdString()) {}

Str::CStr SeparatorError::Text() const
{
    return QString::fromStdString(what());
}

namespace {

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

// Cuts every character up to the space code from both ends, which covers tabs and the '\r' left
// when a CRLF file is split at '\n'.
Str::CStr TrimmedText(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlankOrControl(text[from]))
        ++from;
    while (to > from && IsBlankOrControl(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Leaves out untouched when the text is not a whole decimal int, such as "7x" or a number too
// large; the caller then sets its fallback.
bool ReadInt(const QString& value, int& out)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (ok)
        out = n;
    return ok;
}

} // namespace

void CcStringSeparator::LoadSettingsIfPresent(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    try {
        LoadSettings(path);
    } catch (const SeparatorError&) {
        // Its defaults stand.
    }
}

void CcStringSeparator::LoadSettings(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw SeparatorError(Str::CStr("Ошибка инициализации. Не найден файл:\n") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw SeparatorError(Str::CStr("Ошибка инициализации. Не удалось прочитать файл:\n") + path + "\n" +
                             file.errorString());
    const QByteArray bytes = file.readAll();
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines << Str::CStr::fromAnsi(line);
    // The lists are emptied only after a successful read, so a failed load keeps the old ones. The
    // single values are not reset: a key absent from the file leaves its value as it was.
    Values.LastWords.clear();
    Values.LastSymbols.clear();
    ApplySettings(lines);
}

void CcStringSeparator::ApplySettings(const QStringList& lines)
{
    for (const QString& line : lines) {
        // A line that starts with a space is skipped whole, so its key is not read.
        if (line.isEmpty() || line[0] == u' ')
            continue;
        const qsizetype blank = line.indexOf(u' ');
        const Str::CStr key = TrimmedText(blank < 0 ? line : line.left(blank));
        const Str::CStr value = blank < 0 ? Str::CStr() : TrimmedText(line.mid(blank + 1));
        if (key == u"MinBlockSize") {
            if (!ReadInt(value, Values.MinBlockSize))
                Values.MinBlockSize = 2;
        } else if (key == u"LastWordsCount") {
            if (!ReadInt(value, Values.LastWordsCount))
                Values.LastWordsCount = 0;
        } else if (key == u"BlockType") {
            Values.BlockType = value == u"True";
        } else if (key == u"TestNumbers") {
            Values.TestNumbers = value == u"True";
        } else if (key == u"LastWord") {
            // Each LastWord line adds one entry, as does LastSymbol below, which keeps just the
            // first character of its value.
            Values.LastWords.insert(Str::CStr::fromAnsi(AnsiLowerCase(value.toAnsi())));
        } else if (key == u"LastSymbol") {
            if (!value.isEmpty())
                Values.LastSymbols.insert(value[0].unicode());
        }
    }
}

// The word helpers treat each space as a word boundary, so "a  b" would count as three words. The
// loop is needed because one pass only halves a long gap: four spaces become two, then one.
Str::CStr CcStringSeparator::NormalizeSpaces(const Str::CStr& text)
{
    QString t = TrimmedText(text);
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t;
}

int CcStringSeparator::WordCount(const Str::CStr& text)
{
    return text.isEmpty() ? 0 : int(text.count(u' ')) + 1;
}

// Gives the 1-based position of the n-th space, or 0 when the text has fewer; an n below 1 comes
// back as is. For "a bc d" and n = 2 the result is 5, so FirstWords takes 4 characters, "a bc",
// and TextAfterWords starts at offset 5, "d". A result of 0 means the whole text is the head and
// nothing follows; a negative one means no head and the text stays whole.
int CcStringSeparator::BlankPos(const Str::CStr& text, int n)
{
    if (n < 1)
        return n;
    qsizetype pos = -1;
    for (int k = 0; k < n; ++k) {
        pos = text.indexOf(u' ', pos + 1);
        if (pos < 0)
            return 0;
    }
    return int(pos) + 1;
}

Str::CStr CcStringSeparator::FirstWords(const Str::CStr& text, int n)
{
    const int p = BlankPos(text, n);
    if (p < 0)
        return {};
    if (p == 0)
        return text;
    return text.left(p - 1);
}

Str::CStr CcStringSeparator::TextAfterWords(const Str::CStr& text, int n)
{
    const int p = BlankPos(text, n);
    if (p < 0)
        return text;
    if (p == 0)
        return {};
    return text.mid(p);
}

Str::CStr CcStringSeparator::LastWordOf(const Str::CStr& text)
{
    const qsizetype p = text.lastIndexOf(u' ');
    return p < 0 ? text : Str::CStr(text.mid(p + 1));
}

Str::CStr CcStringSeparator::WordBeforeLast(const Str::CStr& text)
{
    const qsizetype last = text.lastIndexOf(u' ');
    // A space at offset 0 has to stop here, since a start of -1 makes lastIndexOf search from the
    // end again.
    if (last <= 0)
        return {};
    const qsizetype before = text.lastIndexOf(u' ', last - 1);
    if (before < 0)
        return {};
    return text.mid(before + 1, last - before - 1);
}

// Looks at word ends only: for 'x', "5x 20" matches and "5x20" does not.
bool CcStringSeparator::HasWordEndingWith(const Str::CStr& text, QChar c)
{
    if (!text.isEmpty() && text.back() == c)
        return true;
    for (qsizetype k = 0; k + 1 < text.size(); ++k)
        if (text[k] == c && text[k + 1] == u' ')
            return true;
    return false;
}

// Returns the index just past the run that starts at i. Only neighbours are compared, so equal
// first words separated by another name form separate runs.
int CcStringSeparator::RunEnd(const Group& group, int i, const Str::CStr& w)
{
    const int n = int(group.size());
    for (int k = i + 1; k < n; ++k)
        if (FirstWords(group[k].Text, 1) != w)
            return k;
    return n;
}

Str::CStr CcStringSeparator::Joined(const Str::CStr& head, const Str::CStr& text)
{
    if (head.isEmpty())
        return text;
    if (text.isEmpty())
        return head;
    return head + " " + text;
}

// An equal key already in the map keeps its own Head and gets only new names, so callers that
// change the Head erase the old entry first.
void CcStringSeparator::Store(const CsPrefix& key, Group names)
{
    const auto it = Blocks.find(key);
    if (it != Blocks.end())
        it->second = std::move(names);
    else
        Blocks.emplace(key, std::move(names));
}

void CcStringSeparator::Separate(const std::vector<Str::CStr>& names, Result& result, Progress progress)
{
    // Runs on every way out, exceptions included, so neither the working blocks nor the caller's
    // callback outlives the call.
    struct Clear {
        CcStringSeparator& s;
        ~Clear()
        {
            s.Blocks.clear();
            s.OnProgress = nullptr;
        }
    } clear{*this};
    OnProgress = std::move(progress);
    Blocks.clear();
    result.clear();

    Group list;
    list.reserve(names.size());
    // Index is the name's place in the input; later steps cut the text but carry this number
    // unchanged.
    for (size_t i = 0; i < names.size(); ++i)
        list.push_back({int(i), NormalizeSpaces(names[i])});
    const CsPrefix root;
    // If no run is large enough, the whole list becomes one block without a head. An empty list
    // yields an empty result.
    if (TestBlock(list, root))
        SplitBlock(list, root);
    else if (!list.empty())
        Store({0, 0, {}}, list);

    // Each key is a distinct (first index, level); a block never stands
    // in for another, so none is dropped.
    for (auto& [key, items] : Blocks)
        result.push_back({key.First, key.Head, std::move(items)});
    if (OnProgress)
        OnProgress(int(names.size()));
}

void CcStringSeparator::ReportProgress(const CsPrefix& parent, int i)
{
    // Only the top level reports, because there i is a place in the full list, while in a nested
    // block it counts from that block's start.
    if (OnProgress && parent.Level == -1)
        OnProgress(i);
}

// Both arguments are copies, so moving parent.First along does not disturb the calling level.
// Nested splits come through here too, so the innermost level words the error and outer levels
// pass it on unchanged.
void CcStringSeparator::SplitBlock(Group group, CsPrefix parent)
{
    try {
        SplitBlockSteps(group, parent);
    } catch (const SeparatorError&) {
        throw;
    } catch (const std::out_of_range&) {
        throw SeparatorError(Str::CStr("Ошибка обработки данных.\nСтрока ") + QString::number(parent.First));
    } catch (const std::bad_alloc&) {
        throw SeparatorError(Str::CStr("Ошибка обработки данных.\nСтрока ") + QString::number(parent.First));
    }
}

// Walks the group run by run. The group itself stays fixed while Blocks changes, so i and j remain
// valid throughout. An early return leaves the names not yet handled in the parent's stored block.
void CcStringSeparator::SplitBlockSteps(const Group& group, CsPrefix& parent)
{
    const int n = int(group.size());
    int i = 0;
    while (i < n) {
        const CsSortString& name = group.at(size_t(i));
        const Str::CStr w = FirstWords(name.Text, 1);
        if (w.isEmpty()) {
            // An empty text, or inside a block the remainder of the run's
            // one-word first name: it keeps its own place as a lone name.
            if (!PlaceSingle(parent, name, i))
                return;
            ++i;
            continue;
        }
        const int j = RunEnd(group, i, w);
        if (parent.Level != -1 && i == 0 && j == n)
            return;
        if (j == i + 1) {
            if (!TestSingle(group, j, n, parent, name))
                return;
            if (!PlaceSingle(parent, name, i))
                return;
            ++i;
            continue;
        }
        // For "Bolt M5 x20" and "Bolt M5 x30" wc is 2: the head is "Bolt M5" and the stored texts
        // are "x20" and "x30". With -1 the new block takes over the parent's head and the texts
        // stay uncut.
        const int wc = CountCommonWords(parent, group, i, j, name.Text);
        Str::CStr head = FirstWords(name.Text, wc);
        if (!parent.Head.isEmpty())
            head = parent.Head + " " + head;
        // With wc = -1 the joined head ends in a space, which the trim removes.
        const CsPrefix key{name.Index, parent.Level + 1, TrimmedText(head)};
        Group block;
        std::set<int> taken;
        for (int k = i; k < j; ++k) {
            const CsSortString& item = group.at(size_t(k));
            taken.insert(item.Index);
            block.push_back({item.Index, wc == -1 ? item.Text : TextAfterWords(item.Text, wc)});
        }
        RemoveFromParent(taken, key, parent);
        // The block must be stored before the recursion, because the nested steps look it up by
        // this key and take their names out of it.
        Store(key, block);
        if (TestBlock(block, key))
            SplitBlock(block, key);
        ReportProgress(parent, i);
        i = j;
    }
}

// Lengthens the head word by word while all names in the run share it and TestHead accepts it, and
// returns the last accepted length. It returns -1 if even the first word is refused: for "Bolt M5"
// followed by "Bolt", the second name would have nothing left.
int CcStringSeparator::CountCommonWords(const CsPrefix& parent, const Group& group, int from, int to,
                                        const Str::CStr& text)
{
    int result = 1;
    for (int j = 1;; ++j) {
        const int p = BlankPos(text, j);
        if (p == 0)
            break;
        const Str::CStr head = text.left(p - 1);
        for (int k = from + 1; k < to; ++k)
            if (FirstWords(group.at(size_t(k)).Text, j) != head)
                return result;
        if (!TestHead(parent, head, from, to, group))
            return j == 1 ? -1 : result;
        result = j;
    }
    for (int k = from + 1; k < to; ++k)
        if (group.at(size_t(k)).Text != text)
            return result;
    return TestHead(parent, text, from, to, group) ? 0 : result;
}

// Decides whether a head may end at this word, and one failing name refuses it for the whole run.
// The parent's head is put in front only to find the word before the last.
bool CcStringSeparator::TestHead(const CsPrefix& parent, const Str::CStr& head, int from, int to, const Group& group)
{
    const int n = WordCount(head);
    const Str::CStr last = LastWordOf(head);
    const Str::CStr full = parent.Head.isEmpty() ? head : Str::CStr(parent.Head + " " + head);
    const Str::CStr before = WordBeforeLast(full);
    const bool hasC = !before.isEmpty();
    const QChar c = hasC ? before.back() : QChar();
    for (int k = from; k < to; ++k) {
        const Str::CStr r = TextAfterWords(group.at(size_t(k)).Text, n);
        // Say 'x' is in LastSymbols and the full head is "Plate 10x 20". The word before the last
        // ends in 'x', so "20" or the rest of each name must also hold a word ending in 'x'; a
        // rest of "steel" refuses the head.
        if (hasC && Values.LastSymbols.count(c.unicode()) && !HasWordEndingWith(last, c) && !HasWordEndingWith(r, c))
            return false;
        const int m = WordCount(r);
        if (m < 1)
            return false;
        // The ending rules apply to short remainders, or to all when LastWordsCount is 0. With a
        // count of 3 and TestNumbers on, head "Bolt 10" is refused before "steel" but passes
        // before three more words.
        if (Values.LastWordsCount == 0 || m < Values.LastWordsCount) {
            if (Values.LastWords.count(last))
                return false;
            if (Values.TestNumbers && !last.isEmpty() && last[0] >= u'0' && last[0] <= u'9')
                return false;
        }
    }
    return true;
}

bool CcStringSeparator::TestSingle(const Group&, int, int, const CsPrefix&, const CsSortString&)
{
    return true;
}

// Counts the runs to decide if a block is worth splitting. With MinBlockSize 3, runs of 1, 2, 3
// and 4 names give lone 1, small 1 and sub 2. The top level accepts this since sub is above 0, a
// nested block accepts it only with BlockType on, as 2 <= 2.
bool CcStringSeparator::TestBlock(const Group& group, const CsPrefix& key)
{
    const Str::CStr lastWord = LastWordOf(key.Head);
    if (!lastWord.isEmpty() && Values.LastSymbols.count(lastWord.back().unicode())) {
        bool any = false;
        for (const CsSortString& item : group)
            any = any || HasWordEndingWith(item.Text, lastWord.back());
        if (!any)
            return false;
    }
    const int n = int(group.size());
    int lone = 0, small = 0, sub = 0;
    for (int i = 0; i < n;) {
        const Str::CStr w = FirstWords(group[size_t(i)].Text, 1);
        if (w.isEmpty()) {
            ++i;
            continue;
        }
        const int j = RunEnd(group, i, w);
        // A nested block whose names all share the first word cannot be divided further; accepting
        // it would only form the same run again.
        if (key.Level != -1 && i == 0 && j == n)
            return false;
        if (j - i == 1)
            ++lone;
        else if (j - i < Values.MinBlockSize)
            ++small;
        else
            ++sub;
        i = j;
    }
    if (key.Level == -1)
        return sub > 0;
    if (Values.BlockType)
        return lone + small <= sub && sub > 0;
    return lone + small == 0 && sub > 0;
}

// Takes the names of a new block out of the parent's stored entry. If that entry holds 4 to 7 and
// 4 and 5 leave, First becomes 6 and the rest is stored under the new key, so parent must be
// passed on by reference for the next lookup.
void CcStringSeparator::RemoveFromParent(const std::set<int>& taken, const CsPrefix& newKey, CsPrefix& parent)
{
    const auto it = Blocks.find(parent);
    if (it == Blocks.end())
        return;
    Group items;
    for (const CsSortString& item : it->second)
        if (!taken.count(item.Index))
            items.push_back(item);
    Blocks.erase(it);
    if (items.empty())
        return;
    if (newKey.First == parent.First)
        parent.First = items.front().Index;
    // A single name left over is no longer a block, so it gets the head back in its text and its
    // key has an empty Head.
    if (items.size() == 1) {
        items.front().Text = Joined(parent.Head, items.front().Text);
        Store({parent.First, parent.Level, {}}, items);
    } else {
        Store(parent, items);
    }
}

bool CcStringSeparator::PlaceSingle(CsPrefix& parent, const CsSortString& name, int i)
{
    const CsPrefix own{name.Index, parent.Level, {}};
    const Str::CStr text = Joined(parent.Head, name.Text);
    const auto it = Blocks.find(parent);
    if (it != Blocks.end()) {
        // A lone name can leave a stored block only from its front; otherwise false ends the split
        // of this block.
        if (name.Index != parent.First)
            return false;
        Group items;
        for (const CsSortString& item : it->second)
            if (item.Index != name.Index)
                items.push_back(item);
        Blocks.erase(it);
        // Indices in a block are consecutive, as runs are made of neighbours, so the next name is
        // one higher: when 4 leaves 4, 5, 6, the rest is stored under 5.
        ++parent.First;
        if (items.size() == 1) {
            items.front().Text = Joined(parent.Head, items.front().Text);
            Store({parent.First, parent.Level, {}}, items);
        } else if (!items.empty()) {
            Store(parent, items);
        }
    }
    // When the parent had an entry, this key reuses its former index and level, so it can be
    // stored only after the erase above.
    Store(own, {{name.Index, text}});
    ReportProgress(parent, i);
    return true;
}

} // namespace PrintSbor
