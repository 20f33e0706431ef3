/*
 * Looks up classifier records through one shared cursor: a lookup picks the index tag it needs,
 * seeks or sets a range, and the helpers for the current record decode whatever row the cursor was
 * left on. A lookup therefore moves the current record and may change the active tag, so the
 * fields of a found record must be read before the next lookup. The listing calls return IDs,
 * which a caller hands back to get codes, names or parents. With the table closed the lookups
 * answer empty or false. The tree export at the end works on ready lines and does not touch the
 * table.
 */
#include "references/Okpd2Classifier.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace {

// In reading order. nameOfCurrent walks these with a literal 4 and treats index 3 as the last, so
// a change in the number of parts must be made there too.
const char* const kNameParts[] = {"NAIM_W1", "NAIM_W2", "NAIM_W3", "NAIM_W4"};

QByteArray trimmedRight(QByteArrayView bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return bytes.first(n).toByteArray();
}

} // namespace

bool Okpd2Classifier::Exists(const QString& folder, QString& path)
{
    // An empty folder gets no separator, so the path is then the bare file name. The path is
    // filled in even when the answer is false.
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(u'\\') && !dir.endsWith(u'/'))
        dir += u'\\';
    path = NativePath::fromStored(dir).file(u"okpd2.dbf").str();
    return QFileInfo(path).isFile();
}

bool Okpd2Classifier::Open(const QString& path, int showError)
{
    // m_table holds one table, so one left from an earlier call is released first. The lookups
    // depend on these key expressions: VID_IND sorts a level by its packed code, DED_IND brings
    // the children of one parent together.
    Close();
    // The book only reads: nothing of the file is repaired or rebuilt.
    return WDbfFile().OpenToRead(m_table, path, showError,
                                 {{QStringLiteral("VID_IND"), QStringLiteral("VID+U_OKPD2"), {}},
                                  {QStringLiteral("ID_IND"), QStringLiteral("ID"), {}},
                                  {QStringLiteral("DED_IND"), QStringLiteral("DED"), {}},
                                  {QStringLiteral("UOKPD2_IND"), QStringLiteral("U_OKPD2"), {}}},
                                 QStringLiteral("VID_IND"));
}

void Okpd2Classifier::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
}

void Okpd2Classifier::useTag(const QString& tag)
{
    // Requires an open table, which the callers check first. An empty tag means physical order.
    if (m_table->IndexName() != tag)
        m_table->SetIndexName(tag);
}

QByteArray Okpd2Classifier::idOfCurrent() const
{
    return m_table->FieldByName("ID").AsString();
}

QList<QByteArray> Okpd2Classifier::TopIds()
{
    QList<QByteArray> ids;
    if (!IsOpen())
        return ids;
    useTag(QStringLiteral("VID_IND"));
    const int width = m_table->FieldByName("U_OKPD2").Size();
    // The range covers both parts of the VID+U_OKPD2 key: VID fixed at "1", the code from empty to
    // a full field of FF bytes, so that no packed code sorts above the upper end.
    m_table->SetRange({QByteArray("1"), QByteArray()}, {QByteArray("1"), QByteArray(width, char(0xFF))});
    for (m_table->First(); !m_table->Eof(); m_table->Next())
        ids << idOfCurrent();
    m_table->CancelRange();
    return ids;
}

QList<QByteArray> Okpd2Classifier::ChildIds(const QByteArray& id)
{
    QList<QByteArray> ids;
    if (!IsOpen())
        return ids;
    useTag(QStringLiteral("DED_IND"));
    m_table->SetRange({id}, {id});
    for (m_table->First(); !m_table->Eof(); m_table->Next())
        ids << idOfCurrent();
    m_table->CancelRange();
    return ids;
}

bool Okpd2Classifier::HasChildren(const QByteArray& id)
{
    if (!IsOpen())
        return false;
    useTag(QStringLiteral("DED_IND"));
    // On a hit the cursor stands on the first child, not on the record `id`.
    return m_table->FindKey({id});
}

bool Okpd2Classifier::Find(const QByteArray& id)
{
    if (!IsOpen())
        return false;
    useTag(QStringLiteral("ID_IND"));
    return m_table->FindKey({id});
}

Okpd2Classifier::Entry Okpd2Classifier::Record(const QByteArray& id)
{
    if (!Find(id))
        return {};
    return {m_table->FieldByName("VID").AsString(), idOfCurrent(), m_table->FieldByName("DED").AsString()};
}

QString Okpd2Classifier::kodOfCurrent() const
{
    const dbf::Field& f = m_table->FieldByName("U_OKPD2");
    const QByteArray stored = trimmedRight(f.Bytes());
    if (stored.isEmpty())
        return {};
    // A packed byte holds two characters, hence twice the field size: a field of 6 bytes unpacks
    // to 12.
    return QString::fromLatin1(m_dll.Upacks_r(stored, 2 * f.Size())).trimmed();
}

QString Okpd2Classifier::nameOfCurrent() const
{
    QByteArray name;
    for (int i = 0; i < 4; ++i) {
        const dbf::Field& f = m_table->FieldByName(kNameParts[i]);
        const QByteArray part = trimmedRight(f.Bytes());
        name += part;
        // A part that fills its field runs straight into the next one, because a word may be cut
        // there; a shorter part gets one blank. With fields of 4, "ABCD" and "EF" give "ABCDEF",
        // while "ABC" and "DEF" give "ABC DEF". Blanks left by empty last parts are trimmed at the
        // end.
        if (i < 3 && part.size() < f.Size())
            name += ' ';
    }
    return CodePage::fromAnsi(trimmedRight(name));
}

QString Okpd2Classifier::Kod(const QByteArray& id)
{
    return Find(id) ? kodOfCurrent() : QString();
}

QString Okpd2Classifier::Name(const QByteArray& id)
{
    return Find(id) ? nameOfCurrent() : QString();
}

QString Okpd2Classifier::Text(const QByteArray& id)
{
    return Find(id) ? kodOfCurrent() + QStringLiteral("  ") + nameOfCurrent() : QString();
}

QList<QByteArray> Okpd2Classifier::Chain(const QByteArray& id)
{
    QList<QByteArray> chain;
    std::set<QByteArray> seen;
    QByteArray at = id;
    // Find makes the record current, so the DED read below belongs to `at`. If A has parent B and
    // B has parent A, the result is A, B; normally the walk ends at a DED that names no record.
    while (!seen.count(at) && Find(at)) {
        seen.insert(at);
        chain << at;
        at = m_table->FieldByName("DED").AsString();
    }
    return chain;
}

QByteArray Okpd2Classifier::FindByKod(const QString& code)
{
    if (!IsOpen())
        return {};
    useTag(QStringLiteral("UOKPD2_IND"));
    const int width = m_table->FieldByName("U_OKPD2").Size();
    // The index holds packed bytes, so the typed code is packed to the field's width before the
    // search.
    if (!m_table->FindKey({PackFieldText(m_dll, code.trimmed(), 2 * width)}))
        return {};
    return idOfCurrent();
}

QByteArray Okpd2Classifier::FindByName(const QString& text, quint32& recNo)
{
    if (!IsOpen())
        return {};
    const QString wanted = text.toLower();
    // Physical order is required: the loop below compares record numbers, which rise steadily only
    // without an index.
    useTag(QString());
    // On after the record last found, in physical order: a count of moves
    // from the first would miss the deleted records the cursor skips.
    if (recNo > 0 && m_table->GotoBookmark(dbf::Bookmark{recNo}))
        m_table->Next();
    else
        for (m_table->First(); !m_table->Eof() && m_table->RecNo() <= recNo;)
            m_table->Next();
    for (; !m_table->Eof(); m_table->Next())
        if (nameOfCurrent().toLower().contains(wanted)) {
            recNo = m_table->RecNo();
            return idOfCurrent();
        }
    return {};
}

bool WriteOkpd2Tree(const QString& path, const QList<std::pair<int, QString>>& lines)
{
    QByteArray out;
    for (const auto& [depth, text] : lines) {
        out += QByteArray(depth, '\t');
        out += CodePage::toAnsi(text);
        out += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of the write need not be tested: QSaveFile remembers a failed write, and commit
    // then returns false and leaves an existing file as it was.
    file.write(out);
    return file.commit();
}
