/*
 * Shows the stored list of keys as rows of text, with names, units and prices looked up in the
 * source base when a cell is first asked for. Open needs both the source base and the list table;
 * readRows then maps row numbers to record numbers and keys, and Text caches its results by
 * record. Any reread, whether after a deletion, a change notice or Reload, empties that cache and
 * renumbers the rows. Close ends the subscription, releases both and purges deleted records.
 */
#include "correspondence/SootResProtocolList.h"

#include "basefiles/TForm1Texts.h"
#include "correspondence/SootResProtocol.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "secondbase/WNormBase.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

#include <algorithm>

SootResProtocolList::SootResProtocolList(TForm1& form) : m_form(form) {}

SootResProtocolList::~SootResProtocolList()
{
    Close();
}

bool SootResProtocolList::Open(const SecondBase& source)
{
    Close();
    m_path = SootResProtocol::TablePath(PartOf<MainWindowState>(m_form).Base.BaseFolder().str());
    if (!QFileInfo::exists(m_path))
        return false;
    // Base and table stay in local variables until both are open, so a failure leaves the object
    // closed, with no half-opened state for Text or DeleteRows to meet.
    auto base = std::make_unique<WNormBase>(m_form);
    base->SetPath(source.base.PathNB, source.base.TipNB, source.base.PathDop);
    base->SetRayon(source.rayon.RAYON, source.rayon.RAYON_X, source.rayon.POYAS, QString());
    if (!base->Open())
        return false;
    dbf::setWorkFile(m_path);
    auto table = std::make_unique<dbf::Table>();
    table->SetTableName(m_path);
    try {
        table->Open();
    } catch (const dbf::DbfError&) {
        base->Close();
        return false;
    }
    m_source = source;
    m_base = std::move(base);
    m_table = std::move(table);
    // Notices are matched by canonical path, which can be taken because the file is known to exist
    // by now.
    m_canonical = QFileInfo(m_path).canonicalFilePath();
    readRows();
    // The callback captures this, so the subscription must not outlive the object; Close drops it.
    // Rows are reread before changed is called, so the listener already sees the new numbering.
    m_notices = dbf::subscribeChanges([this](const dbf::ChangeNotice& n) {
        if (!m_table || !n.find(m_canonical))
            return;
        readRows();
        if (changed)
            changed();
    });
    return true;
}

void SootResProtocolList::Close()
{
    // Ended first, so that no notice can start a reread while the table and base are being closed.
    m_notices = Subscription();
    m_rows.clear();
    m_cache.clear();
    m_keys.clear();
    if (m_base) {
        m_base->Close();
        m_base.reset();
    }
    if (!m_table)
        return;
    m_table->Close();
    m_table.reset();
    // The deleted rows purged; a failed pack leaves the file as it was.
    try {
        // Done after the table is closed, as packing rewrites the file.
        if (dbf::hasDeletedRecords(m_path))
            dbf::packTable(m_path);
    } catch (const dbf::DbfError&) {
    }
}

void SootResProtocolList::readRows()
{
    m_rows.clear();
    m_cache.clear();
    m_keys.clear();
    if (!m_table)
        return;
    try {
        m_table->Refresh();
        for (m_table->First(); !m_table->Eof(); m_table->Next()) {
            const quint32 rec = m_table->RecNo();
            m_rows << rec;
            m_keys[rec] = PositionKey(m_table->FieldByName("TIP").Bytes(), m_table->FieldByName("SBOR").Bytes(),
                                      m_table->FieldByName("TABL").Bytes(), m_table->FieldByName("POZ").Bytes());
        }
    } catch (const dbf::DbfError&) {
        // A failed read gives an empty list rather than part of one; m_rows and m_keys are cleared
        // together because Key and Text look up each row's record without a check.
        m_rows.clear();
        m_keys.clear();
    }
}

void SootResProtocolList::Reload()
{
    readRows();
}

PositionKey SootResProtocolList::Key(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_keys.at(m_rows[row]);
}

QString SootResProtocolList::Text(int row, int column)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= ColumnCount || !m_base)
        return {};
    const quint32 rec = m_rows[row];
    auto it = m_cache.find(rec);
    if (it == m_cache.end()) {
        std::array<QString, ColumnCount> texts;
        // Moves the source base's current position. A key not found there is cached as blank
        // texts, so the lookup is not repeated until the next reread.
        if (m_base->FindPoz(m_keys.at(rec))) {
            texts[Kod] = m_base->GetKodPoz().trimmed();
            texts[Naim] = m_base->GetNamePoz();
            texts[EdIzm] = m_base->GetEdIzmPoz();
            WNormBase::CenaArray values;
            ClearCenaValues(values);
            long double nr = 0, sp = 0;
            QString t1, t2, t3, t4;
            m_base->GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
            // A price of zero or less stays an empty cell.
            for (const auto& [c, i] : {std::pair{C1, WNormBase::kCena1}, std::pair{C2, WNormBase::kCena2}})
                if (values[i] > 0)
                    texts[c] = TForm1Texts::FloatToStr2(values[i]);
            texts[Massa] = t1.trimmed();
        }
        it = m_cache.emplace(rec, std::move(texts)).first;
    }
    return it->second[size_t(column)];
}

int SootResProtocolList::FindInList(int from, const QString& text, bool soft)
{
    const QString wanted = text.toLower();
    // The search starts below the given row and does not wrap: from = 4 begins at row 5, and from
    // = -1 at row 0.
    for (int row = std::max(from + 1, 0); row < m_rows.size(); ++row) {
        const QString naim = Text(row, Naim).toLower();
        // An empty wanted text needs its own case in the soft search, since contains is true for
        // an empty string and would match any row; here it finds only rows without a name.
        if (soft ? ((naim.isEmpty() && wanted.isEmpty()) || (!wanted.isEmpty() && naim.contains(wanted)))
                 : naim == wanted)
            return row;
    }
    return -1;
}

bool SootResProtocolList::DeleteRows(QList<int> rows)
{
    if (!m_table)
        return false;
    // Repeated selections are reduced to one: rows 3, 1, 3 become 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Row numbers are turned into record numbers before anything is deleted, because a reread
    // renumbers the rows while record numbers stay valid until the file is packed.
    QList<quint32> records;
    for (int r : rows)
        if (r >= 0 && r < m_rows.size())
            records << m_rows[r];
    // Nothing to delete counts as success and starts no command.
    if (records.isEmpty())
        return true;
    const bool ran = RunCommand(m_form, SootResProtocol::kCaption, Writes::UserFiles, [&] {
        for (quint32 rec : records)
            if (m_table->GotoBookmark(dbf::Bookmark{rec}))
                m_table->Delete();
    });
    // Reread even when the command failed, so that the rows match what the table now holds.
    readRows();
    return ran;
}

namespace protocolcontext {

QString Caption(const QStringList& words)
{
    // Each word brings its own leading space, so "a", " ", "b" give two spaces, then "a b";
    // without words a single space is left.
    QString caption = QStringLiteral(" ");
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            caption += u' ' + w.trimmed();
    return caption;
}

QList<std::pair<int, int>> Highlights(const QString& text, const QStringList& words, bool caseSensitive)
{
    QList<std::pair<int, int>> out;
    const QString hay = caseSensitive ? text : text.toLower();
    for (QString w : words) {
        w = w.trimmed();
        if (!caseSensitive)
            w = w.toLower();
        // An empty word would be found at the same place forever, as the search moves on by the
        // word's length.
        if (w.isEmpty())
            continue;
        // Matches of one word do not overlap: "aa" in "aaaa" gives (0, 2) and (2, 2). The pairs
        // come word by word, so they are not sorted by position and those of different words may
        // overlap.
        for (qsizetype at = hay.indexOf(w); at >= 0; at = hay.indexOf(w, at + w.size()))
            out.append({int(at), int(w.size())});
    }
    return out;
}

} // namespace protocolcontext
