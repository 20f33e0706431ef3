/*
 * Writes the nodes of a contents model as rows of the contents table. WriteContents walks the
 * model and hands each node to WriteNode, which splits the name, packs the code into the key TIP,
 * SBOR and TABL, and then appends as many rows as the name needs. The field set chosen in the
 * constructor, Windows or OEM, decides the names of the text fields and the code page that text()
 * produces. Doubtful names are logged and still written, while a code that cannot be packed stops
 * the whole run with an exception.
 */
#include "contentsjobs/ContentsNodeRows.h"

#include "contentsjobs/TDmBase.h"
#include "contentsjobs/TNbContents.h"
#include "core/ClGetKod.h"
#include "domain/ResursKodParser.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"

// The presence of NAIM_W alone decides for all three text fields, so a table that has it is
// written through its _W fields, the prefix and code fields being optional.
ContentsNodeRows::ContentsNodeRows(dbf::Table& table, TDmBase& job, const ClGetKod& codes)
    : m_table(table), m_job(job), m_codes(codes), m_windows(table.FindField("NAIM_W") != nullptr)
{
    m_nameField = m_windows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
    m_prefixField = m_windows ? QStringLiteral("TABLPREF_W") : QStringLiteral("TABL_PREF");
    m_codeField = m_windows ? QStringLiteral("TABL_KOD_W") : QStringLiteral("TABL_KOD");
}

QByteArray ContentsNodeRows::text(const QString& value) const
{
    return m_windows ? CodePage::toAnsi(value) : CodePage::toOem(value);
}

void ContentsNodeRows::WriteNode(const TNormContentsNode& node, const QByteArray& id, int sort,
                                 const QByteArray& parentId)
{
    const QString name = CodePage::fromAnsi(node.GetName());
    const QString code = CodePage::fromAnsi(node.GetCode());
    dbf::Field* prefixField = m_table.FindField(m_prefixField);
    dbf::Field* codeField = m_table.FindField(m_codeField);
    const int nameWidth = m_table.FieldByName(m_nameField).Def().width;

    QString prefix, tableCode, rest = name;
    if (node.GetKind() == 'T') {
        const TDmBase::NodeName parts = TDmBase::SplitNodeName(name);
        // Both parts must fit or neither is split off: if the code is one character too wide, the
        // prefix stays in the name too, and the node is logged as having neither.
        const bool fits = (!prefixField || parts.leading.size() <= prefixField->Def().width) &&
                          (!codeField || parts.code.size() <= codeField->Def().width);
        if (fits) {
            prefix = parts.leading;
            tableCode = parts.code;
            rest = parts.rest;
        }
        if (prefix.isEmpty() || tableCode.isEmpty()) {
            const QString what = prefix.isEmpty() && tableCode.isEmpty()
                                     ? QStringLiteral("префикс кода и код таблицы не установлены: ")
                                 : prefix.isEmpty() ? QStringLiteral("префикс кода не установлен: ")
                                                    : QStringLiteral("код таблицы не установлен: ");
            m_job.Log(code, what + name);
        }
    }

    // A node without a code keeps this key empty and is written with empty TIP, SBOR and TABL. All
    // checks of the code come before the first Append, so a rejected code leaves no row of its own
    // node.
    ClGetKod::Parts key;
    if (!code.isEmpty() && !code.contains(u'-') && node.GetKind() == 'S') {
        // A collection's own code ("Е12", as the contents are read) is its key
        // without a table.
        TDmBase::StoredKey stored;
        try {
            stored = m_job.CodeToStoredKey(code);
        } catch (const std::exception&) {
            throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке кода ") + code);
        }
        key.tip = stored.type;
        key.sbor = stored.packed;
    } else if (!code.isEmpty()) {
        // A resource table's code has no table part ("Т1" of "Т1-0001"), or
        // is its one position's product code, whose table keeps its digits
        // ("О3611000001"): such a code is taken when the key split from it
        // with "-1", or else packed as the product code, prints back to it.
        const bool dashed = code.contains(u'-');
        const bool split = m_codes.SplitKod(code + QStringLiteral("-1"), m_job.BaseKind, false, key);
        // Captures key by reference and so tests its value at the time of the call: first the
        // result of the split, later that of the product code.
        const auto printsBack = [&] { return m_job.MakeTableCode(key.tip, key.sbor, key.tabl) == code; };
        // A dashed code needs only a successful split, an undashed one must also print back. "Т1"
        // is split as "Т1-1" and kept if MakeTableCode gives "Т1" again; otherwise only a code
        // beginning with О gets a second try.
        if (!dashed && !(split && printsBack())) {
            const bool product = code.front() == u'О' || code.front() == u'о';
            const std::optional<ClGetKod::Parts> parsed =
                product ? kod::ParseResursKod(m_job.Dll(), code, m_job.BaseKind, QString()) : std::nullopt;
            if (parsed)
                key = *parsed;
            if (!parsed || !printsBack())
                throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке кода ") + code);
        } else if (!split) {
            throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке кода ") + code + QStringLiteral("-1"));
        }
    }

    const QByteArray kind(1, char(CodePage::ansiToOemByte(static_cast<unsigned char>(node.GetKind()))));
    // Zero padding makes the text order match the numeric order up to 999999: 42 becomes "000042",
    // 100 becomes "000100".
    const QByteArray poryadok = QByteArray::number(sort).rightJustified(6, '0');
    int rows = 0;
    // The body runs before the test, so a node with an empty name still gets one row. With a width
    // of 100, a name of 250 characters takes rows of 100, 100 and 50, and one of exactly 200 takes
    // two.
    do {
        // Reached only with text left over, so a name that exactly fills MaxRows rows is not
        // logged. The rows already posted stay, and the rest of the name is not stored.
        if (rows == MaxRows) {
            m_job.Log(QStringLiteral("Наименование узла оглавления превышает допустимую длину:"), name);
            break;
        }
        m_table.Append();
        m_table.FieldByName("TIP").SetAsString(key.tip);
        m_table.FieldByName("SBOR").SetAsString(key.sbor);
        m_table.FieldByName("TABL").SetAsString(key.tabl);
        // Numbers the rows of one node from 0x80: the first gets 0x80, the second 0x81. The key,
        // ID and parent are repeated on each row, so this byte gives the order of the name's
        // pieces.
        m_table.FieldByName("ROST").SetAsString(QByteArray(1, char(0x80 + rows)));
        m_table.FieldByName("VID").SetAsString(kind);
        m_table.FieldByName("ID").SetAsString(id);
        m_table.FieldByName("DED").SetAsString(parentId);
        m_table.FieldByName(m_nameField).SetAsString(text(rest.left(nameWidth)));
        if (prefixField)
            prefixField->SetAsString(text(prefix));
        if (codeField)
            codeField->SetAsString(text(tableCode));
        if (m_windows) {
            // The OEM twins of the Windows fields, where the table has both.
            if (dbf::Field* f = m_table.FindField(QStringLiteral("NAIM")))
                f->SetAsString(CodePage::toOem(rest.left(nameWidth)));
            if (dbf::Field* f = m_table.FindField(QStringLiteral("TABL_PREF")))
                f->SetAsString(CodePage::toOem(prefix));
            if (dbf::Field* f = m_table.FindField(QStringLiteral("TABL_KOD")))
                f->SetAsString(CodePage::toOem(tableCode));
        }
        m_table.FieldByName("PORYADOK").SetAsString(poryadok);
        // Called for each row, continuation rows included, and before Post, so that what it sets
        // goes into the same record.
        if (OtherFields)
            OtherFields(id, m_table);
        m_table.Post();
        rest.remove(0, nameWidth);
        ++rows;
    } while (!rest.isEmpty());
}

void ContentsNodeRows::WriteContents(TNbContents& model, dbf::Table& table, TDmBase& job, const ClGetKod& codes,
                                     const OtherFieldsFn& otherFields)
{
    job.Stage(QStringLiteral("Запись оглавлений в нормативную базу"));
    job.Progress(model.Count(), 0);
    // Tested before the first row is written, so a model with such identifiers leaves the table as
    // it was.
    if (model.HasNumberedIds())
        throw EBaseLocExcept(QStringLiteral(" Недопустимый формат идентификаторов узлов"));
    ContentsNodeRows rows(table, job, codes);
    rows.OtherFields = otherFields;
    for (model.First(); !model.AtEnd(); model.Next()) {
        QByteArray id, parent;
        TNormContentsNode node;
        uint32_t sort = 0;
        model.GetCurrent(id, parent, node, sort);
        // An exception from here ends the walk with the rows of the earlier nodes already posted;
        // undoing them is left to the caller.
        rows.WriteNode(node, id, int(sort), parent);
        // One step for each node, however many rows its name took, to agree with the total taken
        // from Count.
        job.Step();
    }
}
