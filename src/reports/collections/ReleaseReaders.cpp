/*
 * Loads the release program's text file in two shapes. TMakeSbor feeds the lines one by one to a
 * TSbornik, which places each by its first letter relative to the branch built last, so line order
 * decides the tree. TMakeSborRazd first indexes the table heads and norm lines, then follows the
 * contents file and copies the matching lines into a flat list. Both spread the mass found on a
 * "999-9999" resource to norm entries, and both report failure through Ok(), which callers need to
 * check after construction.
 */
#include "reports/collections/ReleaseReaders.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace nsPrintSbor {

namespace {

void warnBox(const QString& text)
{
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// The lines of a file (CR LF or LF), each converted; false when it cannot be read.
bool readReleaseLines(const QString& path, bool oem, std::vector<Str::CStr>& lines)
{
    QFile file(StoredPath::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(oem ? Str::CStr(ConvertReleaseLine(line)) : Str::CStr::fromAnsi(line));
    }
    // Splitting leaves an empty piece after the final line feed. One such piece is dropped, so an
    // empty file gives no lines, while blank lines inside the file stay and can end a norm in
    // m_ReadNorma.
    if (!lines.empty() && lines.back().isEmpty())
        lines.pop_back();
    return true;
}

bool isLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The attribute key of a character: 1000 + its 1251 byte as a signed value.
int attributeKey(char16_t c)
{
    // Bytes from 0x80 up count as negative, so keys run from 872 to 1127 and stay clear of both
    // the field numbers of ordinary lines and MassKey. '#' is 35 and gives 1035; a byte 0xC0 is
    // -64 and gives 936.
    const QByteArray byte = Str::CStr(QString(QChar(c))).toAnsi();
    return 1000 + int(static_cast<signed char>(byte.isEmpty() ? '?' : byte[0]));
}

TValues valuesOf(Str::CStr line)
{
    TValues values;
    int key = 0;
    // Key 0 receives the level letter, so the code that follows it is under 1. An empty field in
    // the middle is stored as a tab and keeps its number; the loop ends when the line is used up.
    for (Str::CStr f = TWorkWithFile::CutField(line); !f.isEmpty(); f = TWorkWithFile::CutField(line))
        values[key++] = f;
    return values;
}

QString folderOf(const QString& path)
{
    return QFileInfo(StoredPath::resolve(path)).absolutePath();
}

Str::CStr from(const Str::CStr& text, const QString& word)
{
    const qsizetype at = text.indexOf(word);
    return at < 0 ? Str::CStr() : Str::CStr(text.mid(at));
}

} // namespace

// TNode and TSbornik

TNode& TSbornik::makeNode(const Str::CStr& line, TNode* parent, std::vector<std::unique_ptr<TNode>>& list)
{
    auto node = std::make_unique<TNode>(this, parent);
    node->m_values = valuesOf(line);
    node->m_letter = GetLineLetter(line);
    // The mass of unaccounted equipment: from the resource line to every
    // norm of the same code under the norm's parent.
    if (parent && node->m_letter == u'R' && m_kind == 1 && node->m_values[1].contains(QStringLiteral("999-9999"))) {
        // Children are one letter below their parent, so an 'R' node hangs under a 'Q' node and
        // the 'P' norm is two steps up from it. A norm at the top level has no holder, and then
        // nothing is spread.
        TNode* norm = parent->m_parent;
        TNode* holder = norm ? norm->m_parent : nullptr;
        if (holder)
            for (const auto& x : holder->m_children)
                if (x->m_values[1] == norm->m_values[1] && !x->m_values.count(MassKey))
                    x->m_values[MassKey] = node->m_values[8];
    }
    list.push_back(std::move(node));
    // The list owns the node through a unique_ptr, so this pointer stays valid when the vector
    // grows. Attribute lines that follow are attached through it.
    m_last = list.back().get();
    return *m_last;
}

void TNode::ProcessLine(const Str::CStr& line)
{
    m_sbornik->makeNode(line, this, m_children);
}

Str::CStr TNode::AddLine(const Str::CStr& line)
{
    const char16_t d = GetLineLetter(line);
    if (d == m_letter + 1) {
        ProcessLine(line);
        return {};
    }
    if (d > m_letter + 1) {
        // Skipped levels are filled one per call: a 'D' line under a childless 'A' node creates a
        // 'B' filler, the recursion then creates a 'C' filler, and the line lands below that.
        if (m_children.empty())
            ProcessLine(QString(QChar(char16_t(m_letter + 1))) + u'\t' + QString::fromLatin1(EmptyText));
        return m_children.back()->AddLine(line);
    }
    return line;
}

void TSbornik::ProcessLine(const Str::CStr& line)
{
    makeNode(line, nullptr, m_nodes);
}

void TSbornik::addAttribute(char16_t c, const Str::CStr& line)
{
    Str::CStr rest = line;
    CutField(rest);
    Str::CStr value;
    for (Str::CStr f = CutField(rest); !f.isEmpty(); f = CutField(rest))
        if (f != u"\t") {
            // Empty fields read as a tab and are passed over, so the value is the first field with
            // content. With none, an empty value is stored and still blocks later lines with the
            // same character.
            value = f;
            break;
        }
    if (m_last && !m_last->m_values.count(attributeKey(c)))
        m_last->m_values[attributeKey(c)] = value;
}

void TSbornik::AddLine(const Str::CStr& line)
{
    const char16_t ch = GetLineLetter(line);
    // The first line opens the tree whatever its letter, which guarantees that m_nodes.back() and
    // m_last exist below.
    if (m_nodes.empty()) {
        ProcessLine(line);
        return;
    }
    if (!isLatinLetter(ch)) {
        addAttribute(ch, line);
        return;
    }
    TNode& top = *m_nodes.back();
    // The result can be ignored: a letter below the top node's level is always placed, with
    // fillers where needed.
    if (ch > top.GetLetter())
        top.AddLine(line);
    else
        ProcessLine(line); // equal, or above the current top level: a new top-level node
}

TMakeSbor::TMakeSbor(const QString& path, bool converted) : m_path(path), m_converted(converted)
{
    m_ok = m_ReadFile();
}

bool TMakeSbor::m_ReadFile()
{
    std::vector<Str::CStr> lines;
    if (!readReleaseLines(m_path, !m_converted, lines)) {
        warnBox(QStringLiteral("Не удалось прочитать файл программы выпуска: ") + StoredPath::resolve(m_path));
        return false;
    }
    // The kind must be set before the first line is added, because makeNode consults it when it
    // decides whether to spread the mass.
    m_sbornik.SetKind(static_cast<signed char>(ReadCollectionKind(folderOf(m_path))));
    for (const Str::CStr& line : lines)
        if (!line.isEmpty())
            m_sbornik.AddLine(line);
    return true;
}

// TRazdSbornik and TMakeSborRazd

void TRazdSbornik::Clear()
{
    // SmetaInfo and Info are left as they are.
    clear();
    LevelsMet.clear();
    Ranges = TListRangeOglav();
    Kind = 0;
}

TMakeSborRazd::TMakeSborRazd(const QString& path, bool converted) : m_path(path), m_converted(converted)
{
    m_ok = m_ReadFile();
    // Drops entries gathered before the failure; Kind, LevelsMet and Ranges keep what was read.
    if (!m_ok)
        m_sbornik.clear();
}

Str::CStr TMakeSborRazd::m_CutNote(const Str::CStr& line)
{
    const qsizetype at = line.indexOf(QStringLiteral("\t\t"));
    return at < 0 ? line : Str::CStr(line.mid(at + 2));
}

TValues TMakeSborRazd::m_ReadFields(const Str::CStr& line)
{
    return valuesOf(line);
}

bool TMakeSborRazd::m_ReadFile()
{
    const QString folder = folderOf(m_path);
    m_sbornik.Info.Load(folder + QStringLiteral("/") + QString::fromLatin1(InfoIniFileName));
    const QString oglav = folder + QStringLiteral("/") + QString::fromLatin1(OglavFileName);
    std::vector<Str::CStr> contents;
    // The contents file is always read as ANSI; the converted flag applies to the text file alone.
    if (!readReleaseLines(oglav, false, contents)) {
        warnBox(QStringLiteral("Не удалось прочитать файл программы выпуска: ") + oglav);
        return false;
    }
    if (!readReleaseLines(m_path, !m_converted, m_lines)) {
        warnBox(QStringLiteral("Не удалось прочитать файл программы выпуска: ") + StoredPath::resolve(m_path));
        return false;
    }
    m_sbornik.Kind = static_cast<signed char>(ReadCollectionKind(folder));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const char16_t letter = GetLineLetter(m_lines[i]);
        if (letter == u'K') {
            m_tableHeads.push_back(i);
        } else if (letter == u'P') {
            Str::CStr rest = m_lines[i];
            CutField(rest);
            // A norm may have several 'P' lines, one per zone. try_emplace keeps the index of the
            // first, from which m_ReadNorma walks on.
            m_norms.try_emplace(CutField(rest).trimmed(), i);
        }
    }
    for (size_t c = 0; c < contents.size(); ++c) {
        const Str::CStr& line = contents[c];
        if (line.isEmpty())
            continue;
        // Characters outside ASCII are passed as 0, so narrowing to char cannot turn them into a
        // level letter.
        const EType level =
            TListRangeOglav::GetLevelByLetter(char(line.front().unicode() < 128 ? line.front().unicode() : 0));
        if (level != eNorma)
            m_sbornik.Ranges.Add(level);
        if (std::find(m_sbornik.LevelsMet.begin(), m_sbornik.LevelsMet.end(), level) == m_sbornik.LevelsMet.end())
            m_sbornik.LevelsMet.push_back(level);
        if (level == eNone)
            continue;
        if (level == eNorma)
            m_ReadNorma(line, level);
        else if (level == eTable) {
            // A table line is identified by the contents line after it. At the end of the contents
            // the code is empty, no head matches, and the whole reading fails.
            if (!m_ReadTable(c + 1 < contents.size() ? contents[c + 1] : Str::CStr(), level))
                return false;
        } else
            m_AddHeading(line, level);
    }
    return true;
}

void TMakeSborRazd::m_AddHeading(const Str::CStr& contentsLine, EType kind)
{
    m_sbornik.push_back({kind, {{1, contentsLine.mid(2)}}});
}

bool TMakeSborRazd::m_ReadTable(const Str::CStr& nextContentsLine, EType kind)
{
    // The table's code: its first norm's code without what follows its last "-".
    Str::CStr code = nextContentsLine.mid(2);
    // "01-02-003-4" becomes "01-02-003".
    const qsizetype dash = code.lastIndexOf(u'-');
    if (dash >= 0)
        code = code.left(dash);
    // Every text contains the empty string, so without the check an empty code would match the
    // first head.
    const auto head = std::find_if(m_tableHeads.begin(), m_tableHeads.end(),
                                   [&](size_t i) { return !code.isEmpty() && m_lines[i].contains(code); });
    if (head == m_tableHeads.end()) {
        warnBox(QStringLiteral("В файле программы выпуска нет заголовка таблицы ") + code + QStringLiteral(":\n") +
                StoredPath::resolve(m_path));
        return false;
    }
    size_t i = *head;
    TLineSbornik table{kind, {{1, from(m_lines[i], QStringLiteral("ТАБЛИЦА"))}}};
    Str::CStr measure, common;
    const auto lineAt = [&](size_t k) { return k < m_lines.size() ? m_lines[k] : Str::CStr(); };
    // Up to two lines after the head are examined: a '#' line can give the measure, and a '$' line
    // the common name, either directly after the head or one line later. Past the end, lineAt
    // gives an empty line, which matches neither.
    const Str::CStr next = lineAt(++i);
    if (GetLineLetter(next) == u'#') {
        measure = from(next, QStringLiteral("ИЗМЕРИТЕЛЬ"));
        if (measure.isEmpty())
            measure = m_CutNote(next).trimmed();
    } else if (GetLineLetter(next) == u'$') {
        common = m_CutNote(next);
    }
    if (common.isEmpty()) {
        const Str::CStr more = lineAt(++i);
        if (GetLineLetter(more) == u'$')
            common = m_CutNote(more);
    }
    if (!measure.isEmpty())
        table.Values[MeasureKey] = measure;
    if (!common.isEmpty())
        table.Values[CommonNameKey] = common;
    m_sbornik.push_back(table);
    return true;
}

void TMakeSborRazd::m_ReadNorma(const Str::CStr& contentsLine, EType kind)
{
    const Str::CStr code = contentsLine.section(u' ', 1).trimmed();
    const auto first = m_norms.find(code);
    if (first == m_norms.end())
        return; // a norm the release program did not price has no line
    const auto codeOf = [&](size_t i) {
        Str::CStr rest = m_lines[i];
        CutField(rest);
        return CutField(rest).trimmed();
    };
    // The mass reaches every zone line of the norm.
    const size_t firstLine = m_sbornik.size();
    for (size_t i = first->second; i < m_lines.size(); ++i) {
        const Str::CStr& line = m_lines[i];
        if (line.isEmpty())
            return;
        if (GetLineLetter(line) != u'P')
            continue;
        // A 'P' line with another code ends the norm, as a blank line does; other lines between
        // are skipped.
        if (codeOf(i) != code)
            return;
        m_sbornik.push_back({kind, m_ReadFields(line)});
        const size_t norm = m_sbornik.size() - 1;
        if (i + 1 >= m_lines.size())
            return;
        const char16_t next = GetLineLetter(m_lines[i + 1]);
        // A resource block closes the norm: two zone lines followed by three resources give five
        // entries, with the resources stored once after both zones.
        if (next == u'R' && m_ReadResources(i + 1, firstLine))
            return;
        if (next == u'$')
            m_sbornik[norm].Values[CommonNameKey] = m_CutNote(m_lines[i + 1]);
    }
}

bool TMakeSborRazd::m_ReadResources(size_t at, size_t normLine)
{
    bool added = false;
    size_t i = at;
    for (; i < m_lines.size() && GetLineLetter(m_lines[i]) == u'R'; ++i) {
        m_sbornik.push_back({ResourceKind, m_ReadFields(m_lines[i])});
        added = true;
        const TValues& v = m_sbornik.back().Values;
        if (v.count(1) && v.at(1).contains(QStringLiteral("999-9999"))) {
            const Str::CStr mass = v.count(8) ? v.at(8) : Str::CStr();
            // Covers all zone lines and the resources read so far, this one included. A later
            // "999-9999" line overwrites the mass, unlike in the tree, where the first one stays.
            for (size_t k = normLine; k < m_sbornik.size(); ++k)
                m_sbornik[k].Values[MassKey] = mass;
        }
    }
    // A '$' line right after the block names its last resource, not the norm.
    if (i < m_lines.size() && GetLineLetter(m_lines[i]) == u'$' && added)
        m_sbornik.back().Values[CommonNameKey] = m_CutNote(m_lines[i]);
    return added;
}

} // namespace nsPrintSbor
