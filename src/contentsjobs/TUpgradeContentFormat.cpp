/*
 * Converts n_tabl in place in the base's ZEN folder. Open must run first: it finds out whether the
 * tables hold Windows or OEM text, picks the field names to match and adds the two fields that the
 * later steps use. Run then cleans the old rows, adds the missing collection nodes and, for kind
 * G, converts the table names and fills the collection prefixes. The members set by Open carry the
 * folder, the field names and the code page choice through these steps.
 */
#include "contentsjobs/TUpgradeContentFormat.h"

#include "contentsjobs/ContentsNodeRows.h"
#include "contentsjobs/ContentsStructure.h"
#include "contentsjobs/TNormContentsNode.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WSQL.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace {

QByteArray formatOem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

} // namespace

TUpgradeContentFormat::TUpgradeContentFormat(const TCommonDLL& dll, ui::Feedback& feedback, CollectionType types)
    : TDmBase(dll, feedback), m_types(std::move(types))
{
}

TUpgradeContentFormat::~TUpgradeContentFormat() = default;

void TUpgradeContentFormat::Open(const QString& baseFolder, const QString& baseType)
{
    // An empty type gives '\0', which ends Open early and makes Run return at once.
    BaseKind = baseType.isEmpty() ? '\0' : char(baseType.at(0).unicode());
    m_codes = std::make_unique<ClGetKod>(m_dll, QString(QChar::fromLatin1(BaseKind)));
    if (BaseKind != 'G' && BaseKind != 'M')
        return;
    m_zenFolder = Connect(baseFolder + QStringLiteral("/ZEN"));
    dbf::Table t;
    OpenTable(t, m_zenFolder, QStringLiteral("n_tabl.dbf"));
    m_tablesWindows = t.FindField(QStringLiteral("NAIM_W")) != nullptr;
    const QString path = t.FilePath();
    t.Close();
    // NAIM_W in the table decides the whole set of names. A dBASE field name holds at most 10
    // characters, so TABLPREF_W lacks the first underscore: TABL_PREF_W would have 11.
    m_prefixField = m_tablesWindows ? QStringLiteral("TABLPREF_W") : QStringLiteral("TABL_PREF");
    m_codeField = m_tablesWindows ? QStringLiteral("TABL_KOD_W") : QStringLiteral("TABL_KOD");
    dbf::Table direct;
    direct.SetDatabaseName(m_zenFolder);
    // The name is cut from the path of the file just opened, so it is spelled as found on disk.
    direct.SetTableName(path.mid(path.lastIndexOf(u'/') + 1));
    if (!WSQL().AddField(direct, m_prefixField, QStringLiteral("20"), 1) ||
        !WSQL().AddField(direct, m_codeField, QStringLiteral("15"), 1))
        throw EBaseLocExcept(QString::fromUtf8(kFieldsNotAdded));
    OpenTable(t, m_zenFolder, QStringLiteral("n_knig.dbf"));
    m_collectionsWindows = t.FindField(QStringLiteral("NAIM_W")) != nullptr;
    t.Close();
    m_collectionNameField = m_collectionsWindows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
}

void TUpgradeContentFormat::Run()
{
    if (BaseKind != 'G' && BaseKind != 'M')
        return;
    // The clean-up goes first because it moves labour rows under the labour root;
    // AddCollectionNodes then counts them among that root's children when it numbers the new
    // nodes.
    CleanUpOldRows();
    AddCollectionNodes();
    if (BaseKind == 'G') {
        contents_structure::ConvertTableNames(*this, m_dll, m_zenFolder,
                                              {m_tablesWindows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM"),
                                               m_prefixField, m_codeField, m_tablesWindows},
                                              m_types);
        contents_structure::FillCollectionPrefixes(*this, m_zenFolder, m_prefixField);
    }
}

void TUpgradeContentFormat::CleanUpOldRows()
{
    dbf::Table t;
    TableCloser close{t, QString()};
    OpenTable(t, m_zenFolder, QStringLiteral("n_tabl.dbf"));
    // The walk goes by ID, which none of the edits below touches, so an edited row keeps its place
    // and is not met twice or passed over.
    RebuildIndex(t, QStringLiteral("ID_IND"), QStringLiteral("ID"));
    close.tag = QStringLiteral("ID_IND");
    const QByteArray technicalTable("\x11\x11", 2), technicalRow = formatOem(u"Т");
    const QByteArray machines = formatOem(u"Х"), labour = formatOem(u"З");
    const QByteArray labourRoot = labour + QByteArray(3, '\x11'), labourSubRoot = labour + "FFF";
    dbf::Field& tip = t.FieldByName("TIP");
    dbf::Field& sbor = t.FieldByName("SBOR");
    dbf::Field& tabl = t.FieldByName("TABL");
    dbf::Field& rost = t.FieldByName("ROST");
    dbf::Field& vid = t.FieldByName("VID");
    dbf::Field& ded = t.FieldByName("DED");
    for (t.First(); !t.Eof();) {
        const QByteArray type = tip.AsString();
        if (!type.isEmpty() && !sbor.AsString().isEmpty() && tabl.AsString() == technicalTable &&
            rost.AsString() == technicalRow) {
            DeleteRecordKeepPosition(t);
            // No Next here: the loop looks again at the position the deletion leaves, so the row
            // after the deleted one is not skipped.
            continue;
        }
        const bool clearKey = (type == machines || type == labour) && !sbor.AsString().isEmpty() &&
                              tabl.AsString().isEmpty() && vid.AsString() == "R";
        const QByteArray parent = ded.AsString();
        // Short labour parents move to the labour root: the letter plus "01" has 3 bytes and is
        // replaced, while the letter plus "1234" has 5 and stays. The root and the FFF sub-root
        // are left as they are.
        const bool rootParent =
            parent.startsWith(labour) && parent.size() < 5 && parent != labourSubRoot && parent != labourRoot;
        if (clearKey || rootParent) {
            t.Edit();
            if (clearKey) {
                tip.SetAsString(QByteArray());
                sbor.SetAsString(QByteArray());
            }
            if (rootParent)
                ded.SetAsString(labourRoot);
            t.Post();
        }
        t.Next();
    }
}

void TUpgradeContentFormat::AddCollectionNodes()
{
    dbf::Table collections, contents;
    TableCloser closeCollections{collections, QString()};
    TableCloser closeContents{contents, QString()};
    OpenTable(collections, m_zenFolder, QStringLiteral("n_knig.dbf"));
    OpenTable(contents, m_zenFolder, QStringLiteral("n_tabl.dbf"));
    RebuildIndex(collections, QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"));
    closeCollections.tag = QStringLiteral("TS_IND");
    // The highest order number under each parent, so that new nodes come after the existing children.
    std::map<QByteArray, long> lastOrder;
    dbf::Field& ded = contents.FieldByName("DED");
    dbf::Field& order = contents.FieldByName("PORYADOK");
    for (contents.First(); !contents.Eof(); contents.Next()) {
        long& last = lastOrder[ded.AsString()];
        // atol gives 0 for an empty number. Children numbered 000007 and 000012 leave 12, so the
        // next node gets 13; a parent without children starts at 1.
        last = std::max(last, std::atol(order.AsString().constData()));
    }
    RebuildIndex(contents, QStringLiteral("VIDID_INDD"), QStringLiteral("VID+ID"));
    closeContents.tag = QStringLiteral("VIDID_INDD");
    // Found before any is written: a row appended moves the walk.
    const std::vector<contents_structure::MissingCollectionNode> added = contents_structure::MissingCollectionNodes(
        *this, collections, contents, m_collectionNameField, m_collectionsWindows, m_types);
    // The index goes before rows are appended, and the closer's tag is emptied with it so that the
    // closer no longer names a dropped index.
    DropIndex(contents, QStringLiteral("VIDID_INDD"));
    closeContents.tag.clear();
    ContentsNodeRows writer(contents, *this, *m_codes);
    for (const contents_structure::MissingCollectionNode& a : added)
        writer.WriteNode(a.node, a.id, int(++lastOrder[a.root]), a.root);
}
