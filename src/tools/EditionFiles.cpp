/*
 * Turns a generated base into an earlier edition of another one and records what differs. The
 * later base is copied over the folder, then seeded draws pick positions and tables of the copy to
 * delete, rename or alter; price files are rewritten for the positions chosen, and the replacement
 * history is edited on request. The changes gather in one list, in the order they were drawn,
 * which goes to edition.txt at the end and can be read back from there. The history edits draw
 * from a stream of their own, so switching them on leaves the other changes as they were.
 */
#include "tools/EditionFiles.h"

#include "core/Rounding.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "tools/Random.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace basegen {

namespace {

const QString kEditionOption = QStringLiteral("edition-of");
const QString kEditionList = QStringLiteral("edition.txt");
const QString kEditionZamenaOption = QStringLiteral("edition-zamena");

// Reads the current record, so the table must be open and standing on one. Padding gives 10 bytes,
// or 7 without POZ, so keys taken from different tables can be compared byte by byte.
QByteArray editionKey(dbf::Table& t, bool withPoz = true)
{
    QByteArray key = t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                     t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                     t.FieldByName("TABL").AsString().leftJustified(3, ' ');
    if (withPoz)
        key += t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    return key;
}

void copyEditionTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so an existing target has to go first. Files that the
        // later base lacks stay in the folder, and a failed copy throws with the earlier ones
        // already replaced.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw std::runtime_error(("cannot copy " + source).toStdString());
    }
}

// A name row's text with the mark of the earlier edition, within the field.
QString renamed(const QString& text, int size)
{
    // The mark takes 9 characters, so a field of 60 keeps at most 51 of the name.
    const QString mark = QStringLiteral(" (прежн.)");
    return text.trimmed().left(size - int(mark.size())) + mark;
}

void rename(dbf::Table& t, EditionChange& change)
{
    // before is taken ahead of the edit and after is read back once posted, so both hold the
    // field's own bytes and not the text they were made from.
    dbf::Field& oem = t.FieldByName("NAIM");
    change.before = oem.AsString();
    const QString text = renamed(CodePage::fromOem(oem.AsString()), oem.Size());
    t.Edit();
    oem.SetAsString(CodePage::toOem(text));
    // Where the table also has the name in the Windows code page, it gets the same text, cut to
    // NAIM's size, so that the two columns agree.
    if (dbf::Field* ansi = t.FindField("NAIM_W"))
        ansi->SetAsString(CodePage::toAnsi(text));
    t.Post();
    change.after = oem.AsString();
}

// Every price of the rows of the keys times 1.1, in each price file.
void reprice(const QString& zen, const QSet<QByteArray>& keys)
{
    // Matches names such as C2_R01 or TN5_X12; C1_R01 is left alone. The columns are looked up
    // anew in each file, as their set may differ.
    static const QRegularExpression price(QStringLiteral("^(C[2-5]|TN5)_[RX]\\d\\d$"));
    for (const QString& name : QDir(zen).entryList({QStringLiteral("z_poz_*.dbf")}, QDir::Files)) {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(name));
        t.Open();
        QList<dbf::Field*> fields;
        for (int i = 0; i < t.FieldCount(); ++i)
            if (price.match(t.Fields(i)->FieldName()).hasMatch())
                fields << t.Fields(i);
        // A file without price columns is skipped without reading its rows.
        for (t.First(); !fields.isEmpty() && !t.Eof(); t.Next()) {
            if (!keys.contains(editionKey(t)))
                continue;
            t.Edit();
            for (dbf::Field* f : fields) {
                // Prices are stored two characters to a byte, hence twice the size. Blank,
                // non-numeric, zero and negative values are left as they are.
                const QByteArray text = commondll::upacksR(f->AsString(), 2 * f->Size()).trimmed();
                bool ok = false;
                const double v = text.toDouble(&ok);
                if (!ok || v <= 0)
                    continue;
                // Times 110, rounded to a whole number, then over 100 gives the price times 1.1 to
                // two places: 12.34 makes 1357.4, then 1357, then 13.57.
                const QByteArray next = QByteArray::number(rounding::halfAwayBinary(v * 110.0, 0) / 100.0, 'f', 2);
                f->SetAsString(commondll::upacksU(commondll::setDlina(next, 2 * f->Size())));
            }
            t.Post();
        }
        t.Close();
    }
}

// A norm's first two resources with their consumption texts, as the edition
// holds them.
struct NormResurs {
    QByteArray key;
    QList<QByteArray> kod, rash;
};

// Rows of one norm must follow each other, since a row is compared with the last norm collected
// and nothing earlier. A norm with fewer than two resources is still returned, so callers must
// check the size of kod.
QList<NormResurs> firstTwoResurs(const QString& parts)
{
    QList<NormResurs> norms;
    dbf::Table t;
    t.SetTableName(parts);
    t.Open();
    dbf::Field& kod = t.FieldByName("KOD");
    dbf::Field* rash = t.FindField("RASH_6");
    if (!rash)
        rash = t.FindField("RASH_1");
    if (!rash)
        rash = &t.FieldByName("RASH");
    // A row holds several 10-byte codes side by side, and the consumption field is divided into as
    // many equal parts. With KOD of 50 bytes and RASH of 30 there are 5 places of 6 bytes, so the
    // second code starts at byte 10 and its text at byte 6.
    const int places = kod.Size() / 10;
    const int w = places > 0 ? rash->Size() / places : 0;
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray key = editionKey(t);
        if (norms.isEmpty() || norms.back().key != key)
            norms.append({key, {}, {}});
        NormResurs& n = norms.back();
        const QByteArray codes = kod.AsString().leftJustified(qsizetype(places) * 10, ' ');
        const QByteArray packed = rash->AsString().leftJustified(qsizetype(places) * w, ' ');
        for (int i = 0; i < places && n.kod.size() < 2; ++i) {
            const QByteArray code = codes.mid(qsizetype(i) * 10, 10);
            // A place that starts with a blank, a control byte or 0x11 holds no resource for this
            // purpose and does not count towards the two.
            const unsigned char c = static_cast<unsigned char>(code[0]);
            if (c <= ' ' || c == 0x11)
                continue;
            n.kod << code;
            n.rash << commondll::upacksR(packed.mid(qsizetype(i) * w, w), 2 * w).trimmed();
        }
    }
    t.Close();
    return norms;
}

// Goes through Unicode because QByteArray's own toLower changes ASCII letters alone, and the type
// letters are Cyrillic. The other nine bytes stay untouched.
QByteArray lowerTip(const QByteArray& code)
{
    return CodePage::toOem(CodePage::fromOem(code.left(1)).toLower()) + code.mid(1);
}

// Writes fields of the replacement history through a borrowed table, which must stay open and
// outlive this object. setRash and setSide neither start nor post an edit; append does both
// itself.
class HistoryEdit {
public:
    explicit HistoryEdit(dbf::Table& t) : m_t(t) {}
    // Pads with zeros to the field's width: 1 in a field of three becomes "001".
    QByteArray number(int n, const char* field)
    {
        return QByteArray::number(n).rightJustified(m_t.FieldByName(field).Size(), '0');
    }
    void setRash(const char* field, const QByteArray& rash)
    {
        dbf::Field& f = m_t.FieldByName(field);
        f.SetAsString(commondll::upacksU(commondll::setDlina(rash, 2 * f.Size())));
    }
    void setSide(const QByteArray& suffix, const QByteArray& code, const QByteArray& rash)
    {
        m_t.FieldByName("TIP_R_" + suffix).SetAsString(code.left(1));
        m_t.FieldByName("SBOR_R_" + suffix).SetAsString(code.mid(1, 3));
        m_t.FieldByName("TABL_R_" + suffix).SetAsString(code.mid(4, 3));
        m_t.FieldByName("POZ_R_" + suffix).SetAsString(code.mid(7, 3));
        setRash(("RASH_" + suffix).constData(), rash);
    }
    // A new record of the norm's chain `id`.
    void append(const QByteArray& norm, int id, int poryadok, const char16_t* status, const QByteArray& old,
                const QByteArray& rashOld, const QByteArray& added, const QByteArray& rashNew)
    {
        m_t.Append();
        m_t.FieldByName("TIP").SetAsString(norm.left(1));
        m_t.FieldByName("SBOR").SetAsString(norm.mid(1, 3));
        m_t.FieldByName("TABL").SetAsString(norm.mid(4, 3));
        m_t.FieldByName("POZ").SetAsString(norm.mid(7, 3));
        m_t.FieldByName("ID").SetAsString(number(id, "ID"));
        m_t.FieldByName("PORYADOK").SetAsString(number(poryadok, "PORYADOK"));
        setSide("OLD", old, rashOld);
        setSide("NEW", added, rashNew);
        m_t.FieldByName("STATUS").SetAsString(CodePage::toOem(QStringView(status)));
        // Time, user and address are constants, so the same seed gives the same records on every
        // run.
        m_t.FieldByName("DATETIME").SetAsString("20240102090507-180");
        m_t.FieldByName("USERNAME").SetAsString(CodePage::toOem(u"Генератор"));
        m_t.FieldByName("EMAIL").SetAsString("gen@example.org");
        m_t.Post();
    }

private:
    dbf::Table& m_t;
};

// Reads back the 10-byte code that setSide splits, for the suffix OLD or NEW of the current
// record.
QByteArray sideOf(dbf::Table& t, const char* suffix)
{
    const QByteArray s(suffix);
    return t.FieldByName("TIP_R_" + s).AsString().leftJustified(1, ' ') +
           t.FieldByName("SBOR_R_" + s).AsString().leftJustified(3, ' ') +
           t.FieldByName("TABL_R_" + s).AsString().leftJustified(3, ' ') +
           t.FieldByName("POZ_R_" + s).AsString().leftJustified(3, ' ');
}

// The edition's own replacement history (see writeEdition).
QList<EditionChange> editZamena(const QString& zen, quint64 seed)
{
    const QString history = QDir(zen).filePath(QStringLiteral("r_zamena.dbf"));
    QList<EditionChange> changes;
    // Without a history table nothing is changed or added.
    if (!QFile::exists(history))
        return changes;
    const QList<NormResurs> norms = firstTwoResurs(QDir(zen).filePath(QStringLiteral("r_poz_c.dbf")));
    Random rnd = Random::stream(seed, 0xED2);
    dbf::Table t;
    t.SetTableName(history);
    t.Open();
    HistoryEdit edit(t);
    // Chain 1 of each norm the history holds: its first record and its last.
    struct Chain {
        dbf::Bookmark first, last;
        bool held = false;
        int lastPoryadok = 0;
    };
    QHash<QByteArray, Chain> chains;
    // A QHash has no dependable iteration order. The norms are kept as first met, so that the
    // draws below fall on the same norms for the same seed.
    QList<QByteArray> order;
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray norm = editionKey(t);
        auto it = chains.find(norm);
        if (it == chains.end()) {
            it = chains.insert(norm, {});
            order << norm;
        }
        // The norm is already in chains at this point, even if it has no chain 1. That keeps it
        // out of the additions below, while held stays false and keeps it out of the changes.
        if (t.FieldByName("ID").AsString().toInt() != 1)
            continue;
        const int p = t.FieldByName("PORYADOK").AsString().toInt();
        // The first row seen serves until one with PORYADOK 1 turns up; the last is the highest
        // PORYADOK, the later row on a tie. Rows in the order 2, 1, 3 end with first at 1 and last
        // at 3.
        if (!it->held || p == 1)
            it->first = t.GetBookmark();
        if (!it->held || p >= it->lastPoryadok) {
            it->lastPoryadok = p;
            it->last = t.GetBookmark();
        }
        it->held = true;
    }
    int changed = 0;
    for (const QByteArray& norm : order) {
        const Chain c = chains.value(norm);
        // Norms without a chain 1 are passed over before the draw and use up no random number.
        if (!c.held || !rnd.chance(0.05))
            continue;
        // The three kinds of change take turns by count and not by chance, so three changed norms
        // are enough to show them all.
        const int variant = changed++ % 3;
        if (variant < 2) {
            t.GotoBookmark(c.first);
            t.Edit();
            edit.setRash("RASH_OLD", variant == 0 ? QByteArray("3") : QByteArray("---"));
            t.Post();
        } else {
            t.GotoBookmark(c.last);
            // The last resource and its consumption are read before append moves the table to a
            // new record. The same resource then stands on both sides, and the new record differs
            // in the consumption alone.
            const QByteArray last = lowerTip(sideOf(t, "NEW"));
            const QByteArray rash =
                commondll::upacksR(t.FieldByName("RASH_NEW").AsString(), 2 * t.FieldByName("RASH_NEW").Size())
                    .trimmed();
            edit.append(norm, 1, c.lastPoryadok + 1, u"И", last, rash, last, "7");
        }
        changes << EditionChange{EditionChange::ZamenaChanged, norm, {}, {}};
    }
    int added = 0;
    for (const NormResurs& n : norms) {
        // The draw comes last, so norms that cannot be used take no random number. Both resources
        // are needed: the first is replaced by the second.
        if (n.kod.size() < 2 || chains.contains(n.key) || !rnd.chance(0.05))
            continue;
        // The first addition keeps the type letter, the second has it in lower case, and so on in
        // turn.
        const QByteArray to = added++ % 2 ? lowerTip(n.kod[1]) : n.kod[1];
        edit.append(n.key, 1, 1, u"З", n.kod[0], "1", to, n.rash[1]);
        changes << EditionChange{EditionChange::ZamenaAdded, n.key, {}, {}};
    }
    t.Close();
    return changes;
}

} // namespace

QList<EditionChange> writeEdition(const QString& baseFolder, const QString& laterFolder, quint64 seed, bool zamena)
{
    // The copy has to come first: the edits that follow open files under baseFolder, and
    // laterFolder is only read.
    copyEditionTree(laterFolder, baseFolder);
    const QString zen = QDir(baseFolder).filePath(QStringLiteral("ZEN"));
    Random rnd = Random::stream(seed, 0xED1);
    QList<EditionChange> changes;
    QSet<QByteArray> deleted, repriced;
    // A position or table may run over several rows. Those whose ROST differs from this letter
    // take no draw, so continuation rows are not changed on their own.
    const QByteArray first = CodePage::toOem(u"А");
    {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(QStringLiteral("o_poz.dbf")));
        t.Open();
        // Units in use, once each, in the order met. They are collected in a walk of their own,
        // before any KEI changes, so that the choice does not depend on edits already made.
        QList<QByteArray> units;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray kei = t.FieldByName("KEI").AsString();
            if (!kei.trimmed().isEmpty() && kei != "!" && !units.contains(kei))
                units << kei;
        }
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != first)
                continue;
            EditionChange change{EditionChange::Deleted, editionKey(t), {}, {}};
            // One draw decides the row's fate: 2.5 % deleted, then 5 % each renamed, given another
            // unit or repriced, then 2.5 % with a status; 80 % stay. A roll of 0.11 falls in the
            // unit band.
            const double roll = rnd.unit();
            if (roll < 0.025) {
                deleted << change.key;
            } else if (roll < 0.075) {
                change.kind = EditionChange::Renamed;
                rename(t, change);
            } else if (roll < 0.125) {
                dbf::Field& kei = t.FieldByName("KEI");
                change.kind = EditionChange::Unit;
                change.before = kei.AsString();
                QList<QByteArray> others = units;
                others.removeAll(change.before);
                // A row with no unit to swap, or no other unit to take, is left unchanged and
                // unlisted, though its roll is spent. The check also keeps pick from getting an
                // empty list.
                if (others.isEmpty() || change.before.trimmed().isEmpty() || change.before == "!")
                    continue;
                change.after = rnd.pick(others);
                t.Edit();
                kei.SetAsString(change.after);
                t.Post();
            } else if (roll < 0.175) {
                change.kind = EditionChange::Repriced;
                repriced << change.key;
            } else if (roll < 0.2) {
                dbf::Field& status = t.FieldByName("STATUS");
                change.kind = EditionChange::Status;
                change.before = status.AsString();
                change.after = CodePage::toOem(rnd.chance(0.5) ? u"К" : u"З");
                t.Edit();
                status.SetAsString(change.after);
                t.Post();
            } else {
                continue;
            }
            changes << change;
        }
        // Deletion waits for a second walk because all rows of a position must go, not just the
        // one that drew. There is no Next after Delete, which relies on the table then standing on
        // the following record.
        for (t.First(); !deleted.isEmpty() && !t.Eof();) {
            if (deleted.contains(editionKey(t)))
                t.Delete();
            else
                t.Next();
        }
        t.Close();
    }
    // Prices are changed for all chosen positions together, so each price file is walked once.
    reprice(zen, repriced);
    {
        dbf::Table t;
        t.SetTableName(QDir(zen).filePath(QStringLiteral("n_tabl.dbf")));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            // Tables carry on with the random stream the positions used, so a change in the draws
            // above also changes which tables are picked.
            if (t.FieldByName("VID").AsString() != "T" || t.FieldByName("ROST").AsString() != first)
                continue;
            if (!rnd.chance(0.05))
                continue;
            EditionChange change{EditionChange::Table, editionKey(t, false), {}, {}};
            rename(t, change);
            changes << change;
        }
        t.Close();
    }
    if (zamena)
        changes << editZamena(zen, seed);

    QFile list(QDir(baseFolder).filePath(kEditionList));
    // Truncate matters when the later base is itself an edition: its own edition.txt has just been
    // copied here and must not survive.
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + list.fileName()).toStdString());
    // Hex keeps the blanks inside keys and names from being taken for separators. An empty value
    // leaves two separators in a row or a trailing one, so a Deleted line still splits into four
    // parts.
    for (const EditionChange& c : changes)
        list.write(QByteArray(1, char(c.kind)) + ' ' + c.key.toHex() + ' ' + c.before.toHex() + ' ' + c.after.toHex() +
                   '\n');
    return changes;
}

QList<EditionChange> readEdition(const QString& baseFolder)
{
    QList<EditionChange> changes;
    QFile list(QDir(baseFolder).filePath(kEditionList));
    if (!list.open(QIODevice::ReadOnly))
        return changes;
    // The piece after the final line break is empty, splits into one part and is skipped. A folder
    // without the list gives no changes.
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 4 || parts[0].size() != 1)
            continue;
        changes << EditionChange{EditionChange::Kind(parts[0][0]), QByteArray::fromHex(parts[1]),
                                 QByteArray::fromHex(parts[2]), QByteArray::fromHex(parts[3])};
    }
    return changes;
}

void addEditionOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        kEditionOption,
        QStringLiteral("Make the base a previous edition of the base at FOLDER: its copy with about 5 % of the "
                       "positions deleted, renamed, with another unit, repriced or with a status, and 5 % of the "
                       "tables renamed; edition.txt lists the changes."),
        QStringLiteral("FOLDER")));
    parser.addOption(QCommandLineOption(
        kEditionZamenaOption,
        QStringLiteral("With --edition-of: about 5 % of the norms of the replacement history change their chains "
                       "and about 5 % of the norms it lacks get a replacement of their own.")));
}

void runEditionOptions(const QCommandLineParser& parser, const QString& baseFolder, quint64 seed)
{
    // Without --edition-of nothing happens, even if --edition-zamena is given.
    if (!parser.isSet(kEditionOption))
        return;
    const QList<EditionChange> changes =
        writeEdition(baseFolder, parser.value(kEditionOption), seed, parser.isSet(kEditionZamenaOption));
    std::printf("%s: a previous edition with %d changes\n", qPrintable(baseFolder), int(changes.size()));
}

} // namespace basegen
