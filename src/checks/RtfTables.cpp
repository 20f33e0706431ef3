/*
 * Walks the bytes of an RTF document once and gathers the text of its table cells. Run follows the
 * braces and sends control words through control to word_, while plain bytes collect in m_bytes
 * until flushBytes decodes them and hands them to text. That flush has to come before a group, the
 * code page or the order of text changes. A cell is stored at its \cell word, and a table lasts
 * over its rows until a paragraph outside it or the end of the input.
 */
#include "checks/RtfTables.h"

#include "platform/base/CodePage.h"

#include <vector>

namespace RtfTables {

namespace {

// Copied for each opening brace and dropped at the closing one, so a nested group inherits skip
// and its own changes end with it.
struct Group {
    bool skip = false;
    int uc = 1;
};

bool isSkippedDestination(const QByteArray& word)
{
    static const char* const names[] = {
        "fonttbl",   "colortbl",          "stylesheet", "info",         "pict",      "header",
        "footer",    "headerl",           "headerr",    "footerl",      "footerr",   "object",
        "listtable", "listoverridetable", "rsidtbl",    "latentstyles", "themedata", "datastore",
        "xmlnstbl",  "generator",         "filetbl",    "revtbl"};
    for (const char* n : names)
        if (word == n)
            return true;
    return false;
}

// Serves one Run, which moves the tables out; the bytes are held by reference and must outlive the
// reader.
class Reader {
public:
    explicit Reader(const QByteArray& rtf) : m_rtf(rtf) {}

    std::vector<Table> Run()
    {
        // A base group, never popped, keeps m_groups.back() valid even when the input has too many
        // closing braces.
        m_groups.push_back({});
        const qsizetype n = m_rtf.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = m_rtf[i];
            if (c == '{') {
                flushBytes();
                m_groups.push_back(m_groups.back());
                m_groupStart = true;
                ++i;
                continue;
            }
            if (c == '}') {
                flushBytes();
                if (m_groups.size() > 1)
                    m_groups.pop_back();
                m_groupStart = false;
                ++i;
                continue;
            }
            if (c == '\\') {
                i = control(i + 1);
                continue;
            }
            m_groupStart = false;
            // Line breaks in the source are not text in RTF; real ones come as control words.
            if (c != '\r' && c != '\n')
                byte(c);
            ++i;
        }
        flushBytes();
        // Text that no \cell has closed by now is dropped with the open table.
        endTable();
        return std::move(m_tables);
    }

private:
    // A control word or symbol after the backslash at i; the index after it.
    qsizetype control(qsizetype i)
    {
        const qsizetype n = m_rtf.size();
        if (i >= n)
            return i;
        const char c = m_rtf[i];
        // Saved before it is cleared, since only the first thing after an opening brace can mark
        // the group as a destination to skip.
        const bool starGroup = m_groupStart;
        m_groupStart = false;
        if (c == '*') {
            if (starGroup)
                m_groups.back().skip = true;
            return i + 1;
        }
        if (c == '\'') {
            if (i + 2 < n + 1) {
                bool ok = false;
                const int value = m_rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    if (m_skipChars > 0)
                        --m_skipChars;
                    else
                        byte(char(value));
                }
            }
            return i + 3;
        }
        // Symbols not listed here, such as the optional hyphen, add nothing to the text.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            flushBytes();
            if (c == '~')
                text(QString(QChar(0xA0)));
            else if (c == '_')
                text(QStringLiteral("-"));
            else if (c == '\\' || c == '{' || c == '}')
                byte(c);
            return i + 1;
        }
        qsizetype j = i;
        while (j < n && ((m_rtf[j] >= 'a' && m_rtf[j] <= 'z') || (m_rtf[j] >= 'A' && m_rtf[j] <= 'Z')))
            ++j;
        const QByteArray word = m_rtf.mid(i, j - i);
        qsizetype k = j;
        if (k < n && (m_rtf[k] == '-' || (m_rtf[k] >= '0' && m_rtf[k] <= '9'))) {
            ++k;
            while (k < n && m_rtf[k] >= '0' && m_rtf[k] <= '9')
                ++k;
        }
        const bool hasParam = k > j;
        const int param = hasParam ? m_rtf.mid(j, k - j).toInt() : 0;
        // One blank after a control word only ends it and is not text; a second one would be.
        if (k < n && m_rtf[k] == ' ')
            ++k;
        flushBytes();
        word_(word, hasParam, param, starGroup);
        return k;
    }

    void word_(const QByteArray& word, bool hasParam, int param, bool groupStart)
    {
        Group& g = m_groups.back();
        if (groupStart && isSkippedDestination(word)) {
            g.skip = true;
            return;
        }
        // Taken before the skip test, so the code page counts even when it is named inside a
        // skipped group.
        if (word == "ansicpg" && hasParam) {
            m_codePage = param;
            return;
        }
        if (word == "uc" && hasParam) {
            g.uc = param;
            return;
        }
        if (g.skip)
            return;
        if (word == "u" && hasParam) {
            // RTF writes the code as a signed 16-bit number: -3913 + 65536 gives 61623.
            const char16_t ch = char16_t(param < 0 ? param + 65536 : param);
            text(QString(QChar(ch)));
            m_skipChars = g.uc;
            return;
        }
        if (word == "trowd") {
            m_inTable = true;
            // m_afterRow stays set, so a row that directly follows another goes on with the same
            // table.
            m_rowCells = 0;
            return;
        }
        if (word == "intbl") {
            m_intbl = true;
            return;
        }
        if (word == "pard") {
            m_intbl = false;
            return;
        }
        if (word == "cell" || word == "nestcell") {
            if (word == "nestcell") {
                // A nested table's cells become blanks within the outer cell and do not count as
                // columns.
                m_cellText += u' ';
                return;
            }
            startTableIfNeeded();
            // Columns count from 1: the third \cell of a row is stored with 3.
            m_tables.back().cells.push_back({++m_rowCells, m_cellText});
            m_cellText.clear();
            return;
        }
        if (word == "row") {
            m_afterRow = true;
            m_rowCells = 0;
            m_cellText.clear();
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            // Inside a cell a paragraph break is kept as a carriage return. After \row and \pard
            // it ends the table, so even an empty paragraph parts two tables.
            if (m_intbl || (m_inTable && !m_afterRow)) {
                if (word == "par" || word == "line")
                    m_cellText += u'\r';
                return;
            }
            endTable();
            return;
        }
        if (word == "tab")
            text(QStringLiteral("\t"));
    }

    void byte(char c)
    {
        if (m_groups.back().skip)
            return;
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        m_bytes += c;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        QString decoded;
        // A page of 0 is read as 1251; pages other than these and 866 fall to Latin-1, one
        // character for each byte.
        if (m_codePage == 1251 || m_codePage == 0)
            decoded = CodePage::fromAnsi(m_bytes);
        else if (m_codePage == 866)
            decoded = CodePage::fromOem(m_bytes);
        else
            decoded = QString::fromLatin1(m_bytes);
        m_bytes.clear();
        text(decoded);
    }

    void text(const QString& s)
    {
        if (s.isEmpty() || m_groups.back().skip)
            return;
        // Blanks between rows do not end the table. Other text does, and is then dropped below
        // because m_inTable is false.
        if (!m_intbl && m_afterRow && !s.trimmed().isEmpty())
            endTable();
        if (m_intbl || m_inTable)
            m_cellText += s;
    }

    void startTableIfNeeded()
    {
        // Opened only at the first cell, so a row definition without cells leaves no empty table.
        if (!m_tableOpen) {
            m_tables.push_back({});
            m_tableOpen = true;
        }
        m_afterRow = false;
    }

    // The finished table stays in m_tables; with m_tableOpen false the next cell starts another.
    void endTable()
    {
        m_tableOpen = false;
        m_inTable = false;
        m_afterRow = false;
        m_cellText.clear();
    }

    const QByteArray& m_rtf;
    std::vector<Group> m_groups;
    std::vector<Table> m_tables;
    QByteArray m_bytes;
    QString m_cellText;
    int m_codePage = 1251;
    int m_skipChars = 0;
    int m_rowCells = 0;
    bool m_groupStart = false;
    bool m_inTable = false;
    bool m_intbl = false;
    bool m_afterRow = false;
    bool m_tableOpen = false;
};

} // namespace

std::vector<Table> Read(const QByteArray& rtf)
{
    return Reader(rtf).Run();
}

} // namespace RtfTables
