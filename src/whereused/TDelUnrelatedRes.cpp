/*
 * Deletes resource positions that nothing refers to, in two phases: Run first gathers the keys in
 * use into one set, then walks the candidate tables and drops the resource rows whose key is not
 * there. Open has to come first, since it connects the tables and sets the base type used for
 * splitting and building codes. Keys from every source are brought to the same form, so plain byte
 * comparison is enough. Codes that cannot be turned into a key are held separately as text and
 * matched against the printable form of a row's key.
 */
#include "whereused/TDelUnrelatedRes.h"

#include "core/ClGetKod.h"
#include "core/Oemutils.h"
#include "platform/base/CodePage.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only lengthens: a two-byte part gains one blank, while a value longer than the width is returned
// uncut.
QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

// Only the type letter is folded. The bytes after it are packed, so changing their case could turn
// the key into another code.
QByteArray upFirst(QByteArray code)
{
    if (!code.isEmpty())
        code[0] = char(OemUpCase((unsigned char)code[0]));
    return code;
}

// The entry of a folder named `name` whatever the letter case on disk; empty
// when there is none.
QString entryOf(const QString& folder, const QString& name, QDir::Filters filter)
{
    // Compares names itself so that a lower-case folder or file is found on a case-sensitive disk
    // too; the first match wins.
    for (const QFileInfo& info : QDir(folder).entryInfoList(filter | QDir::NoDotAndDotDot))
        if (info.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return info.absoluteFilePath();
    return {};
}

// A code as typed, compared without blanks and in upper case.
QString normalised(const QString& code)
{
    QString out;
    for (QChar c : code)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

} // namespace

const QString TDelUnrelatedRes::kCaption =
    QStringLiteral("Удаление ресурсов, отсутствующих в ресурсной части расценок");

TDelUnrelatedRes::TDelUnrelatedRes(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback) {}

TDelUnrelatedRes::~TDelUnrelatedRes()
{
    Close();
}

QString TDelUnrelatedRes::Question()
{
    return QStringLiteral(" Удалить ресурсы, отсутствующие в ресурсной части расценок из таблиц "
                          "o_poz.dbf, z_poz_c.dbf, z_poz_l.dbf, z_poz_x.dbf, z_poz_p.dbf?");
}

void TDelUnrelatedRes::Open(const QString& baseFolder, const QString& baseType)
{
    // An empty base type gives kind 0; the kind is passed on whenever a code is split or built.
    BaseKind = baseType.isEmpty() ? 0 : baseType[0].toLatin1();
    m_baseType = baseType;
    CloseTables();
    m_zen = Connect(baseFolder + QStringLiteral("/ZEN"));
    m_ukrup = entryOf(baseFolder, QStringLiteral("UKRUP"), QDir::Dirs);
    OpenTable(tbR, m_zen, QStringLiteral("r_poz_c.dbf"));
    OpenTable(tbO, m_zen, QStringLiteral("o_poz.dbf"));
    OpenTable(tbZc, m_zen, QStringLiteral("z_poz_c.dbf"));
    OpenTable(tbZl, m_zen, QStringLiteral("z_poz_l.dbf"));
    OpenTable(tbZx, m_zen, QStringLiteral("z_poz_x.dbf"));
    OpenTable(tbZp, m_zen, QStringLiteral("z_poz_p.dbf"));
    // Without the folder both optional tables stay closed, and Run skips them by testing Active().
    if (m_ukrup.isEmpty())
        return;
    if (!entryOf(m_ukrup, QStringLiteral("prochie.dbf"), QDir::Files).isEmpty())
        OpenTable(tbProchie, m_ukrup, QStringLiteral("prochie.dbf"));
    if (!entryOf(m_ukrup, QStringLiteral("Oborud.dbf"), QDir::Files).isEmpty())
        OpenTable(tbOborud, m_ukrup, QStringLiteral("Oborud.dbf"));
}

void TDelUnrelatedRes::Close()
{
    CloseTables();
    m_zen.clear();
    m_ukrup.clear();
}

void TDelUnrelatedRes::CloseTables()
{
    for (dbf::Table* t : {&tbR, &tbO, &tbZc, &tbZl, &tbZx, &tbZp, &tbProchie, &tbOborud})
        t->Close();
}

// Yields 1 + 3 + 3 + 3 = 10 bytes, the shape of one KOD slot. The type field must hold exactly one
// byte, otherwise the parts shift; Run checks this before each call.
QByteArray TDelUnrelatedRes::keyOf(dbf::Table& t, const char* tip, const char* sbor, const char* tabl,
                                   const char* poz) const
{
    return upFirst(t.FieldByName(tip).AsString()) + padded(t.FieldByName(sbor).Bytes(), 3) +
           padded(t.FieldByName(tabl).Bytes(), 3) + padded(t.FieldByName(poz).Bytes(), 3);
}

// Cuts the key at offsets 1, 4 and 7, the reverse of how keyOf joins it.
QString TDelUnrelatedRes::printable(const QByteArray& key) const
{
    QString code;
    ClGetKod(m_dll, m_baseType).MakeKod({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, BaseKind, code);
    return code;
}

// The counter runs on through all loops of a run, so progress moves at rows 0, 80, 160 and so on,
// whichever table they belong to.
void TDelUnrelatedRes::step(qint64& counter)
{
    if (counter % 80 == 0)
        Step();
    ++counter;
}

bool TDelUnrelatedRes::Run()
{
    // Results of an earlier run are dropped first; a stale used key would keep a row that is no
    // longer referred to.
    m_deleted = 0;
    m_layoutWarning.clear();
    m_used.clear();
    m_unsplit.clear();
    ClearLog();

    qint64 work = tbR.RecordCount();
    if (tbProchie.Active())
        work += tbProchie.RecordCount();
    if (tbOborud.Active())
        work += tbOborud.RecordCount();
    dbf::Table* const candidates[] = {&tbO, &tbZc, &tbZl, &tbZx, &tbZp};
    for (dbf::Table* t : candidates)
        work += t->RecordCount();
    Progress(work / 80, 0);

    const int w = tbR.FieldByName("KOD").Def().width;
    // The presence of RASH_1 marks a layout with one slot per row; otherwise a row carries six.
    const int perRow = tbR.FindField("RASH_1") ? 1 : 6;
    // Both tests are needed: 60 bytes with six slots passes, but 65 / 6 is also 10 in integer
    // division and only the remainder of 5 rejects it.
    if (w / perRow != 10 || w % perRow != 0) {
        m_layoutWarning = QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(w);
        return false;
    }

    qint64 counter = 0;
    for (tbR.First(); !tbR.Eof(); tbR.Next()) {
        // Padding to the full field width keeps the later slots ten bytes long even if the value
        // read is shorter. Blank slots add a blank key, which matches no candidate because those
        // start with a resource letter.
        const QByteArray kod = padded(tbR.FieldByName("KOD").Bytes(), w);
        for (int i = 0; i < perRow; ++i)
            m_used.insert(upFirst(kod.mid(i * 10, 10)));
        step(counter);
    }
    if (tbProchie.Active()) {
        const ClGetKod kod(m_dll, m_baseType);
        for (tbProchie.First(); !tbProchie.Eof(); tbProchie.Next()) {
            const QString code = CodePage::fromOem(tbProchie.FieldByName("KOD_R").Bytes());
            ClGetKod::Parts parts;
            if (kod.SplitKod(code, BaseKind, false, parts)) {
                m_used.insert(upFirst(parts.joined()));
            } else if (!code.trimmed().isEmpty()) {
                // Kept as text, so the second phase can still spare the resource this code may
                // mean.
                m_unsplit.insert(normalised(code));
                Log(code.trimmed(), QStringLiteral("в prochie.dbf не распознан; ресурс не удален"));
            }
            step(counter);
        }
    }
    if (tbOborud.Active()) {
        for (tbOborud.First(); !tbOborud.Eof(); tbOborud.Next()) {
            if (tbOborud.FieldByName("TIP_R").Bytes().size() == 1)
                m_used.insert(keyOf(tbOborud, "TIP_R", "SBOR_R", "TABL_R", "POZ_R"));
            step(counter);
        }
    }

    // Converted to the OEM code page because the type bytes are compared as they are stored in the
    // tables.
    const QByteArray letters = CodePage::toOem(u"СПХЗ");
    for (dbf::Table* t : candidates) {
        // The loop header does not advance: a kept row calls Next, while a deletion relies on the
        // position being left where the walk can continue.
        for (t->First(); !t->Eof();) {
            const QByteArray tip = t->FieldByName("TIP").Bytes().toByteArray();
            bool keep = true;
            if (tip.size() == 1 && letters.contains(char(OemUpCase((unsigned char)tip[0])))) {
                const QByteArray key = keyOf(*t, "TIP", "SBOR", "TABL", "POZ");
                // The printable code is built only for a row not found among the used keys, and
                // only when some code failed to split.
                keep = m_used.count(key) > 0 || (!m_unsplit.empty() && m_unsplit.count(normalised(printable(key))) > 0);
            }
            step(counter);
            if (keep) {
                t->Next();
            } else {
                DeleteRecordKeepPosition(*t);
                ++m_deleted;
            }
        }
    }
    SaveLog();
    return true;
}
