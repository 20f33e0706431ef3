/*
 * Decides whether the composition table has a row that covers a given position. Both public
 * questions run the same scan in normRows and differ in how they read its result: the first wants
 * a positive match, the second objects just to rows that all name other positions. The scan moves
 * the main window's shared table, so two scope objects restore it afterwards.
 */
#include "calculation/TForm1SostavRabot.h"

#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

namespace {

// Puts back the record the cursor stood on and drops the range set meanwhile.
class RangeScope {
public:
    explicit RangeScope(dbf::Table& table) : m_table(table), m_mark(table.GetBookmark()) {}
    ~RangeScope()
    {
        // The destructor may run while another exception is unwinding, where a second one would
        // end the program, so table errors are dropped here.
        try {
            m_table.CancelRange();
            if (m_table.BookmarkValid(m_mark))
                m_table.GotoBookmark(m_mark);
        } catch (const dbf::DbfError&) {
        }
    }
    RangeScope(const RangeScope&) = delete;
    RangeScope& operator=(const RangeScope&) = delete;

private:
    dbf::Table& m_table;
    dbf::Bookmark m_mark;
};

} // namespace

int TForm1SostavRabot::normRows(dbf::Table& t, const PositionKey& key, bool& exists) const
{
    const QList<QByteArray> first = {KeyBytes(key.tip, 0, 1), KeyPart3(key.sbor), KeyPart3(key.tabl),
                                     CodePage::toOem(u"А")};
    const TagScope tag(t, QStringLiteral("TSTR_IND"));
    // Declared after the tag scope and so destroyed before it: the range is cancelled and the
    // record restored while TSTR_IND is still in force.
    const RangeScope scope(t);
    if (!t.FindField("NORM")) {
        exists = t.FindKey(first);
        return -1;
    }
    const QByteArray code = CodePage::toOem(TForm1KodNormativa(m_form).MakeKodNormativa(key).trimmed());
    t.SetRange(first, first);
    int found = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray norm = t.FieldByName("NORM").AsString().trimmed();
        if (norm.isEmpty() || norm == code)
            return 1;
        // Keeps looking, since a later row may still fit: NORM "A" then blank gives 1 for code
        // "B", "A" alone gives 2.
        found = 2;
    }
    return found;
}

bool TForm1SostavRabot::HasSostavRabot(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.SOSTAV_Table.get();
    if (!t || !t->Active())
        return false;
    bool exists = false;
    const int rows = normRows(*t, key, exists);
    return rows < 0 ? exists : rows == 1;
}

bool TForm1SostavRabot::HasSostavRabotNorm(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.SOSTAV_Table.get();
    if (!t || !t->Active())
        return true;
    bool exists = false;
    const int rows = normRows(*t, key, exists);
    return rows != 2;
}
