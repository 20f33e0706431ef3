/*
 * Reads, replaces and deletes the rows of one position in the table of other resources. Each
 * operation builds a PositionRange from the position's key parts and then walks the table from
 * First to Eof, so the loops rely on that range to keep other positions' rows out. The reader and
 * the deletion take the table with Find, while the store takes it with Ensure. Both writers do
 * their table changes inside TWriteGuard::Run.
 */
#include "attributes/TProchieResurs.h"

#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "platform/base/CodePage.h"

using attributes::KeyParts;
using attributes::PositionRange;
using attributes::SideTable;
using dbf::TextCodec;

const QString TProchieResurs::kCaption = QStringLiteral("Прочие ресурсы");

namespace {

QByteArray naimField(int n)
{
    return "NAIM_W" + QByteArray::number(n);
}

QString prochieTag()
{
    return SideTable::PositionTag(schema::TableId::Prochie);
}

} // namespace

bool TProchieResurs::LoadProchieResurs(const PositionKey& key, std::vector<stResurs>& list) const
{
    dbf::Table* t = m_table.Find();
    if (!t)
        return true;
    PositionRange range(*t, prochieTag(), KeyParts(key));
    for (t->First(); !t->Eof(); t->Next()) {
        stResurs r;
        r.kod = t->FieldByName("KOD_R").AsText();
        r.rash = t->FieldByName("RASH").AsText();
        r.edIzm = t->FieldByName("ED_IZ_W").AsText(TextCodec::Ansi);
        r.opr = t->FieldByName("OPR").AsText();
        r.c1 = t->FieldByName("C1").AsText();
        r.c2 = t->FieldByName("C2").AsText();
        r.isOborud = t->FieldByName("IS_OBORUD").Bytes() == "*";
        const QChar letter = r.kod.isEmpty() ? QChar() : r.kod.front().toLower();
        // The first letter of the code, compared in lower case, decides the kind. For "с" the
        // equipment mark decides between 2 and 0; a row with an empty code or another letter is
        // left out of the list.
        if (letter == u'х')
            r.vid = 1;
        else if (letter == u'с')
            r.vid = r.isOborud ? 2 : 0;
        else if (letter == u'з')
            r.vid = 3;
        else
            continue;
        // The fields are probed by number until one is missing, so the table's own structure sets
        // how many pieces a name has.
        for (int n = 1;; ++n) {
            const dbf::Field* f = t->FindField(QLatin1String(naimField(n)));
            if (!f)
                break;
            QString piece = f->AsText(TextCodec::Ansi);
            // Puts back the blank a cut may have fallen on: with a field 6 wide, "труба стальная"
            // is stored as "труба " and "стальн" and "ая", and a first piece read as 5 characters
            // regains its blank. The width is compared in ANSI bytes, the encoding of these
            // fields.
            if (CodePage::toAnsi(piece).size() < f->Size())
                piece += u' ';
            r.naim += piece;
        }
        // Removes the blanks added after the short last piece and for empty fields behind it.
        while (!r.naim.isEmpty() && r.naim.back() == u' ')
            r.naim.chop(1);
        list.push_back(r);
    }
    return true;
}

bool TProchieResurs::StoreProchieResurs(const PositionKey& key, const std::vector<stResurs>& list)
{
    dbf::Table* t = m_table.Ensure(kCaption);
    if (!t)
        return false;
    const QList<QByteArray> parts = KeyParts(key);
    return TWriteGuard::Run(kCaption, [&] {
        {
            // The inner block ends the range before the appends below start.
            PositionRange range(*t, prochieTag(), parts);
            // There is no Next here: the loop counts on Delete to bring the following row under
            // the cursor.
            for (t->First(); !t->Eof();)
                t->Delete();
        }
        for (const stResurs& r : list) {
            t->Append();
            t->FieldByName("TIP").SetAsString(parts[0]);
            t->FieldByName("SBOR").SetAsString(parts[1]);
            t->FieldByName("TABL").SetAsString(parts[2]);
            t->FieldByName("POZ").SetAsString(parts[3]);
            t->FieldByName("KOD_R").SetAsText(r.kod);
            t->FieldByName("RASH").SetAsText(r.rash);
            t->FieldByName("ED_IZ_W").SetAsText(r.edIzm, TextCodec::Ansi);
            t->FieldByName("C1").SetAsText(r.c1);
            t->FieldByName("C2").SetAsText(r.c2);
            t->FieldByName("OPR").SetAsText(r.opr);
            t->FieldByName("IS_OBORUD").SetAsString(r.isOborud ? "*" : "");
            // Pieces by characters, each as wide as its field.
            qsizetype at = 0;
            // An empty name writes no piece, and the loop also ends when the table has no further
            // name field.
            for (int n = 1; at < r.naim.size(); ++n) {
                dbf::Field* f = t->FindField(QLatin1String(naimField(n)));
                if (!f)
                    break;
                f->SetAsText(r.naim.mid(at, f->Size()), TextCodec::Ansi);
                at += f->Size();
            }
            t->Post();
        }
    });
}

bool TProchieResurs::DeleteProchieResurs(const PositionKey& key, const stResurs& resurs)
{
    dbf::Table* t = m_table.Find();
    if (!t)
        return false;
    // The code is compared as OEM bytes, so it is converted and trimmed once before the loop.
    const QByteArray kod = CodePage::toOem(resurs.kod).trimmed();
    return TWriteGuard::Run(kCaption, [&] {
        PositionRange range(*t, prochieTag(), KeyParts(key));
        for (t->First(); !t->Eof();) {
            // The cursor advances by Next only past rows that stay; rows sharing the code are all
            // deleted.
            if (t->FieldByName("KOD_R").Bytes() == QByteArrayView(kod))
                t->Delete();
            else
                t->Next();
        }
    });
}
