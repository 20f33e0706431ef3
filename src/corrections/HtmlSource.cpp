/*
 * Edits an HTML document as raw bytes, so whatever lies outside the changed tags stays byte for
 * byte as it was. Load or SetBytes takes the bytes in, RemoveAnchors and CreateAnchor change them
 * in memory and mark the document changed, and Save or WriteBack puts them on disk. Positions are
 * byte offsets into m_bytes; an edit makes earlier ones stale, and tags() scans afresh on every
 * call. TextOf and VisibleChars use the same scan to reach the text between the tags.
 */
#include "corrections/HtmlSource.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Serves both tag and attribute names; any other byte, such as a dot or a non-ASCII letter, ends
// the name.
bool nameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':' ||
           c == '_';
}

// Looks for a charset declaration in the first 4096 bytes, ignoring case. Without one the document
// is taken to be in the ANSI code page.
bool utf8Declared(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(4096).toLower();
    for (qsizetype at = head.indexOf("charset"); at >= 0; at = head.indexOf("charset", at + 7)) {
        qsizetype i = at + 7;
        while (i < head.size() && (head[i] == ' ' || head[i] == '=' || head[i] == '"' || head[i] == '\''))
            ++i;
        if (head.mid(i, 5) == "utf-8" || head.mid(i, 4) == "utf8")
            return true;
        // A skipped blank, equals sign or quote shows that the word was followed by a value, so
        // charset=windows-1251 ends the search with false. When the word runs straight into other
        // text, the search goes on.
        if (i > at + 7)
            return false; // the first declaration decides
    }
    return false;
}

// Removes what a save of the document killed before its rename left beside
// it: QSaveFile's "<file name>.XXXXXX" (six letters or digits).
void removeLeftSaves(const QString& path)
{
    const QFileInfo fi(path);
    const QDir dir = fi.absoluteDir();
    const QString prefix = fi.fileName() + u'.';
    for (const QString& name : dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
        const QStringView tail = QStringView(name).mid(prefix.size());
        // The question marks of the filter match any character, so the tail is checked again: for
        // doc.htm, a neighbour named doc.htm.old-01 stays because of its hyphen.
        if (tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            }))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

bool HtmlSource::Load(const QString& file, QString* error)
{
    const QString path = file; // file may be this document's own path, which SetBytes clears
    removeLeftSaves(path);
    QFile f(path);
    // When the file cannot be opened, the bytes and path held before are kept.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // SetBytes clears the path, so m_path has to be set after it.
    SetBytes(f.readAll());
    m_path = path;
    return true;
}

// Bytes set directly have no path, and Save refuses them. The encoding is worked out here once and
// used by all later decoding.
void HtmlSource::SetBytes(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_path.clear();
    m_utf8 = utf8Declared(bytes);
    m_changed = false;
}

QString HtmlSource::Decode(const QByteArray& bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : CodePage::fromAnsi(bytes);
}

// Every tag in order; comments, doctype and the raw text of script and style
// are passed over.
QList<HtmlSource::Tag> HtmlSource::tags() const
{
    QList<Tag> out;
    const QByteArray& b = m_bytes;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (b[i] != '<')
            continue;
        // Comments, declarations and raw text are recorded under the name "!". It matches no
        // element, so anchor searches ignore these spans while the text readers still step over
        // them.
        if (b.mid(i, 4) == "<!--") {
            const qsizetype end = b.indexOf("-->", i + 4);
            out.append({int(i), int(end < 0 ? n : end + 3), false, "!"});
            // Stops on the last byte of the comment, because the loop's own step moves past it.
            // With the comment opening at 0 and its end mark at 5, the span is [0, 8) and i
            // becomes 7. An unclosed comment runs to the end of the document.
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (i + 1 < n && (b[i + 1] == '!' || b[i + 1] == '?')) {
            const qsizetype end = b.indexOf('>', i);
            out.append({int(i), int(end < 0 ? n : end + 1), false, "!"});
            i = end < 0 ? n : end;
            continue;
        }
        const bool closing = i + 1 < n && b[i + 1] == '/';
        qsizetype j = i + (closing ? 2 : 1);
        const qsizetype nameAt = j;
        while (j < n && nameChar(b[j]))
            ++j;
        if (j == nameAt)
            continue; // a "<" of the text
        const QByteArray name = b.mid(nameAt, j - nameAt).toLower();
        // The end of the tag, quotes respected.
        char quote = 0;
        for (; j < n; ++j) {
            if (quote) {
                if (b[j] == quote)
                    quote = 0;
            } else if (b[j] == '"' || b[j] == '\'') {
                quote = b[j];
            } else if (b[j] == '>') {
                break;
            }
        }
        // A tag that never closes ends the scan and is not reported, so the readers treat the rest
        // of the document as text.
        if (j >= n)
            break;
        out.append({int(i), int(j + 1), closing, name});
        i = j;
        if (!closing && (name == "script" || name == "style" || name == "title")) {
            // Their text is no text of the page: one span to the end tag.
            const qsizetype end = b.toLower().indexOf("</" + name, j);
            if (end > j + 1)
                out.append({int(j + 1), int(end), false, "!"});
            // Steps back one byte so that the loop lands on the end tag and reports it as a normal
            // tag. With no end tag, the scan stops here.
            i = end < 0 ? n : end - 1;
        }
    }
    return out;
}

// Takes a whole tag with its brackets and returns the first attribute of that name. Attribute
// names are compared in lower case, so name must be given that way; the value keeps its case.
QByteArray HtmlSource::attribute(const QByteArray& tag, const QByteArray& name, bool* found)
{
    *found = false;
    const QByteArray lower = tag.toLower();
    qsizetype i = 1;
    while (i < tag.size() && nameChar(tag[i]))
        ++i; // the tag's name
    while (i < tag.size()) {
        while (i < tag.size() && !nameChar(tag[i]))
            ++i;
        const qsizetype at = i;
        while (i < tag.size() && nameChar(tag[i]))
            ++i;
        const QByteArray attr = lower.mid(at, i - at);
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        // Stays empty for an attribute without an equals sign. That is why found is reported
        // separately: present but empty differs from absent.
        QByteArray value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && tag[i] == ' ')
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char q = tag[i];
                const qsizetype end = tag.indexOf(q, i + 1);
                // A quote that is never closed takes the rest of the tag as the value.
                value = tag.mid(i + 1, (end < 0 ? tag.size() : end) - i - 1);
                i = end < 0 ? tag.size() : end + 1;
            } else {
                const qsizetype s = i;
                while (i < tag.size() && tag[i] != ' ' && tag[i] != '>')
                    ++i;
                value = tag.mid(s, i - s);
            }
        }
        if (!attr.isEmpty() && attr == name) {
            *found = true;
            return value;
        }
        if (attr.isEmpty())
            ++i;
    }
    return {};
}

// Returns every anchor of that name, since Wrap can make several for one range. The name has to
// match exactly, case included, and an empty name finds nothing.
QList<HtmlSource::Span> HtmlSource::FindAnchors(const QString& name) const
{
    QList<Span> out;
    if (name.isEmpty())
        return out;
    const QByteArray wanted = name.toUtf8();
    const QList<Tag> all = tags();
    for (qsizetype t = 0; t < all.size(); ++t) {
        const Tag& tag = all[t];
        if (tag.closing || tag.name != "a")
            continue;
        bool found = false;
        const QByteArray value = attribute(m_bytes.mid(tag.at, tag.end - tag.at), "name", &found);
        if (!found || value != wanted)
            continue;
        Span s{tag.at, tag.end};
        // Its end tag: the next </a> (anchors do not nest).
        for (qsizetype u = t + 1; u < all.size(); ++u)
            if (all[u].name == "a") {
                // If the next anchor tag is another opening one, this anchor has no end tag; close
                // keeps its initial value, and anchorTags then cuts just the opening tag.
                if (all[u].closing) {
                    s.close = all[u].at;
                    s.closeEnd = all[u].end;
                }
                break;
            }
        out.append(s);
    }
    return out;
}

QList<std::pair<int, int>> HtmlSource::anchorTags(const QString& name) const
{
    QList<std::pair<int, int>> cuts;
    for (const Span& s : FindAnchors(name)) {
        cuts.append({s.open, s.openEnd});
        if (s.close >= 0)
            cuts.append({s.close, s.closeEnd});
    }
    // CreateAnchor and RemoveAnchors need the cuts in document order: one adds up the bytes
    // removed before an offset, the other removes from the back.
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Removes the tags and leaves the text between them. The result counts anchors, not tags.
int HtmlSource::RemoveAnchors(const QString& name)
{
    const int count = int(FindAnchors(name).size());
    const QList<std::pair<int, int>> cuts = anchorTags(name);
    // Going from the last cut to the first keeps the offsets still to be used correct.
    for (qsizetype i = cuts.size() - 1; i >= 0; --i)
        m_bytes.remove(cuts[i].first, cuts[i].second - cuts[i].first);
    if (count > 0)
        m_changed = true;
    return count;
}

// Moves an anchor: those already bearing the name are removed, then the range is wrapped. The
// offsets refer to the bytes before the removal. If Wrap refuses the range, the bytes and the
// changed flag are put back, so a false result means the document is as it was.
bool HtmlSource::CreateAnchor(const QString& name, int from, int to)
{
    if (name.isEmpty())
        return false;
    const QList<std::pair<int, int>> cuts = anchorTags(name);
    // An offset after the removal: the tags before it gone, one inside a tag at its start.
    const auto shifted = [&](int offset) {
        int out = offset;
        // With one cut [10, 40), offset 50 becomes 20, offset 25 inside the tag becomes 10, and
        // offset 5 stays.
        for (const auto& [a, b] : cuts) {
            if (b <= offset)
                out -= b - a;
            else if (a < offset)
                out -= offset - a;
        }
        return out;
    };
    const QByteArray before = m_bytes;
    const bool changed = m_changed;
    RemoveAnchors(name);
    if (Wrap(name, shifted(from), shifted(to)))
        return true;
    m_bytes = before;
    m_changed = changed;
    return false;
}

// Puts anchors around the text of [from, to), one for each run between tags, so that an anchor
// does not cross the borders of other elements. An empty or out-of-bounds range is refused before
// anything changes.
bool HtmlSource::Wrap(const QString& name, int from, int to)
{
    if (name.isEmpty() || from < 0 || to > m_bytes.size() || from >= to)
        return false;
    // Inside a link or another anchor no anchor can stand (anchors do not
    // nest), nor can a range hold the start or end of one.
    bool inAnchor = false;
    for (const Tag& tag : tags()) {
        if (tag.at >= to)
            break;
        if (tag.name != "a")
            continue;
        // Tags come in document order, and this one starts before to; if it also ends after from,
        // it overlaps the range.
        if (tag.end > from)
            return false;
        // The last anchor tag before the range decides: an opening one means that the range lies
        // inside it.
        inAnchor = !tag.closing;
    }
    if (inAnchor)
        return false;
    // The runs of text of [from, to) between tags.
    QList<std::pair<int, int>> runs;
    // Marks how far the range has been handled. With text at [0, 2), a tag at [2, 5) and text at
    // [5, 7), the range 0 to 7 gives the runs [0, 2) and [5, 7). A start inside a tag moves to
    // that tag's end.
    int at = from;
    for (const Tag& tag : tags()) {
        if (tag.end <= at)
            continue;
        if (tag.at >= to)
            break;
        if (tag.at > at)
            runs.append({at, std::min(tag.at, to)});
        at = std::max(at, tag.end);
    }
    if (at < to)
        runs.append({at, to});
    // Blank runs, such as the line break between two paragraphs, get no anchor. A range with
    // nothing else in it is refused.
    runs.erase(
        std::remove_if(runs.begin(), runs.end(),
                       [&](const auto& p) { return m_bytes.mid(p.first, p.second - p.first).trimmed().isEmpty(); }),
        runs.end());
    if (runs.isEmpty())
        return false;
    const QByteArray id = name.toUtf8();
    // The id is both the anchor's name and its link target, so the anchor points to itself.
    const QByteArray open = "<a name=\"" + id + "\" href=\"#" + id + "\">";
    // The last run goes first, and within a run the end tag goes before the start tag, because an
    // insertion shifts everything after it.
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        m_bytes.insert(runs[i].second, "</a>");
        m_bytes.insert(runs[i].first, open);
    }
    m_changed = true;
    return true;
}

// The range is clamped to the document, and the tags inside it are dropped. Entities stay as they
// are written in the source.
QString HtmlSource::TextOf(int from, int to) const
{
    QByteArray text;
    int at = std::max(0, from);
    to = std::min<int>(to, int(m_bytes.size()));
    for (const Tag& tag : tags()) {
        if (tag.end <= at)
            continue;
        if (tag.at >= to)
            break;
        if (tag.at > at)
            text += m_bytes.mid(at, std::min(tag.at, to) - at);
        at = std::max(at, tag.end);
    }
    if (at < to)
        text += m_bytes.mid(at, to - at);
    return Decode(text);
}

// Returns false with a reason when the document cannot be written; the changed flag then stays
// set, so a later save still has work to do.
bool HtmlSource::Save(QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_path.isEmpty())
        return fail(QStringLiteral("документ не из файла"));
    const QFileInfo info(m_path);
    // The owner's write bit is tested as well, because a privileged user may be able to write to a
    // file that is marked read-only.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return fail(QStringLiteral("файл только для чтения"));
    try {
        // The journal is told before the file is touched, and if it fails, nothing is written.
        dbf::noteFileChange(m_path);
    } catch (const dbf::DbfError& e) {
        return fail(e.Message());
    }
    // QSaveFile writes a temporary file beside the document and renames it over the document on
    // commit, so a failure before that leaves the old document whole.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (f.write(m_bytes) != m_bytes.size()) {
        f.cancelWriting();
        return fail(f.errorString());
    }
    if (!f.commit())
        return fail(f.errorString());
    m_changed = false;
    return true;
}

void HtmlSource::WriteBack()
{
    QString error;
    if (!Save(&error))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось записать документ: ") +
                                                    QDir::toNativeSeparators(m_path) + QStringLiteral(" (") + error +
                                                    u')');
}

QString HtmlSource::AnchorFromUrl(const QString& url)
{
    // "doc.htm#12" gives "12", five characters being skipped. An address with ".html#" does not
    // match and gives an empty text.
    const qsizetype at = url.indexOf(QLatin1String(".htm#"));
    return at < 0 ? QString() : url.mid(at + 5);
}

int HtmlSource::CountMatches(const QString& text, const QString& pattern)
{
    if (pattern.isEmpty())
        return 0;
    int count = 0;
    // The search resumes after the whole match, so matches do not overlap: "aa" is found twice in
    // "aaaa". An empty pattern would never advance, hence the check above.
    for (qsizetype at = text.indexOf(pattern, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(pattern, at + pattern.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

namespace {

// Bytes of the character at b[i] (UTF-8 lead byte, else one) and how many
// UTF-16 units it makes.
std::pair<int, int> charBytes(const QByteArray& b, qsizetype i, bool utf8)
{
    if (!utf8)
        return {1, 1};
    const auto c = uchar(b[i]);
    // A four-byte UTF-8 character lies outside the basic plane and takes two units, a surrogate
    // pair, in a QString.
    if (c >= 0xF0)
        return {4, 2};
    if (c >= 0xE0)
        return {3, 1};
    if (c >= 0xC0)
        return {2, 1};
    return {1, 1};
}

} // namespace

// Lists the byte range of each visible character, in order and without white space, so the
// position of a character in text stripped of its spaces leads back to its bytes in the source.
// Starts after the opening body tag, or at the beginning when there is none.
QList<std::pair<int, int>> HtmlSource::VisibleChars() const
{
    QList<std::pair<int, int>> out;
    const QList<Tag> all = tags();
    int bodyAt = 0;
    for (const Tag& t : all)
        if (!t.closing && t.name == "body") {
            bodyAt = t.end;
            break;
        }
    int at = bodyAt;
    const auto text = [&](int from, int to) {
        for (qsizetype i = from; i < to;) {
            const char c = m_bytes[i];
            if (c == '&') {
                const qsizetype semi = m_bytes.indexOf(';', i);
                // An entity is one character: if its five bytes start at 20, it gives the single
                // entry {20, 25}. The length limit keeps a plain ampersand from pairing with a
                // distant semicolon.
                if (semi > i && semi - i <= 10) {
                    const QByteArray entity = m_bytes.mid(i + 1, semi - i - 1).toLower();
                    // The spellings of the non-breaking space are left out, like other white
                    // space.
                    if (entity != "nbsp" && entity != "#160" && entity != "#xa0")
                        out.append({int(i), int(semi + 1)});
                    i = semi + 1;
                    continue;
                }
            }
            // A character of two units is listed twice with the same bytes, which keeps the list
            // in step with QString indexes.
            const auto [bytes, units] = charBytes(m_bytes, i, m_utf8);
            // The non-breaking space is the byte 0xA0 in the code page and the pair 0xC2 0xA0 in
            // UTF-8, so the test depends on the encoding.
            const bool space =
                c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || (!m_utf8 && uchar(c) == 0xA0) ||
                (m_utf8 && bytes == 2 && uchar(c) == 0xC2 && i + 1 < to && uchar(m_bytes[i + 1]) == 0xA0);
            if (!space)
                for (int u = 0; u < units; ++u)
                    out.append({int(i), int(i + bytes)});
            i += bytes;
        }
    };
    for (const Tag& t : all) {
        // Passes over the tags of the head, which end at or before the point where the body's text
        // begins.
        if (t.end <= at)
            continue;
        if (t.at > at)
            text(at, t.at);
        at = t.end;
    }
    if (at < m_bytes.size())
        text(at, int(m_bytes.size()));
    return out;
}
