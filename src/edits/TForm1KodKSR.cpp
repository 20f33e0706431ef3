/*
 * Translates between contents groups and KSR group codes, and binds resource positions to the
 * group their code belongs to. A code is composed from a contents row found by identifier; the way
 * back goes through a map from group code and category letter to identifier, built from the table
 * on first use and kept in the object. The command opens the contents, takes the selected nodes
 * one by one, writes the group found into DED of the position, then renumbers the groups that
 * gained positions. The tree is refreshed last, once the change count has been settled.
 */
#include "edits/TForm1KodKSR.h"

#include "contents/TForm1Oglavl.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "domain/KeyParts.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1SourceKod.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <set>

namespace {

const QString kCaption = QStringLiteral("Привязать ресурсы по коду группы КСР");

// The KSR prefix of a category by the first letter of an identifier.
QString prefixOf(QChar category)
{
    // The letters agree except for О, which gives П; FindIdByKodKSR turns П back into О. A letter
    // outside the four gives an empty prefix, which GetKodKSRFromTable takes as no code.
    switch (category.unicode()) {
    case u'С':
        return QStringLiteral("С");
    case u'О':
        return QStringLiteral("П");
    case u'Х':
        return QStringLiteral("Х");
    case u'З':
        return QStringLiteral("З");
    default:
        return QString();
    }
}

bool openContents(const TForm1& f, WDbfFile::TablePtr& contents)
{
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    return OpenBase::OpenFile(contents,
                              NativePath::fromStored(PartOf<MainWindowState>(f).Install.PathNB)
                                  .file(schema::table(schema::TableId::NTabl).place.path)
                                  .str(),
                              o);
}

} // namespace

QString TForm1KodKSR::GetKodKSR(const QByteArray& id)
{
    try {
        WDbfFile::TablePtr contents;
        if (!openContents(m_form, contents))
            return QString();
        return GetKodKSRFromTable(*contents, id);
    } catch (const dbf::DbfError&) {
        return QString();
    }
}

QString TForm1KodKSR::GetKodKSRFromTable(dbf::Table& contents, const QByteArray& id)
{
    // The key below is an identifier plus a row letter, so the table has to stand on IDR_IND; it
    // is left on that tag.
    if (contents.IndexName() != u"IDR_IND")
        contents.SetIndexName(QStringLiteral("IDR_IND"));
    if (!contents.FindKey({id, PartOf<MainWindowState>(m_form).RowLetterFirst}))
        return QString();
    const QByteArray ded = contents.FieldByName("DED").AsString();
    if (ded.trimmed().isEmpty())
        return QString();
    // The category comes from the first letter of DED in the row found, not from the identifier
    // searched for.
    const QString prefix = prefixOf(CodePage::fromOem(ded.left(1)).front());
    if (prefix.isEmpty())
        return QString();
    QString code = CodePage::fromOem(contents.FieldByName("SRC_KOD").AsString()).trimmed();
    // Index of the point that becomes a hyphen: 4 for С and П, 2 for Х, none for З. With С, the
    // SRC_KOD 01.7.04 has a point at index 4 and gives С01.7-04; with Х, 91.05 gives Х91-05.
    const int dot = prefix == u"Х" ? 2 : prefix == u"З" ? -1 : 4;
    if (dot >= 0 && code.size() > dot && code[dot] == u'.')
        code[dot] = u'-';
    return prefix + code;
}

QByteArray TForm1KodKSR::FindIdByKodKSR(dbf::Table& contents, const QString& kod)
{
    if (kod.isEmpty())
        return QByteArray();
    QChar category;
    int length = 0;
    // The reverse of prefixOf, with the number of leading characters that form the group part. З
    // has no case here, so such a code finds no group.
    switch (kod.front().unicode()) {
    case u'С':
        category = u'С', length = 10;
        break;
    case u'П':
        category = u'О', length = 10;
        break;
    case u'Х':
        category = u'Х', length = 8;
        break;
    default:
        return QByteArray();
    }
    // Filled by the first search and reused by later ones whatever table they pass, so rows
    // changed afterwards are not seen by this object. The pass leaves the table at its end.
    if (!m_groupsRead) {
        m_groupsRead = true;
        for (contents.First(); !contents.Eof(); contents.Next()) {
            const QByteArray id = contents.FieldByName("ID").AsString();
            if (id.isEmpty())
                continue;
            // The category letter is part of the key so that equal codes of two categories stay
            // apart. The contains test keeps the first row of a repeated key; a plain insert would
            // leave the last one.
            const QByteArray key = contents.FieldByName("SRC_KOD").AsString().trimmed() + '\x01' + id.left(1);
            if (!m_groups.contains(key))
                m_groups.insert(key, id);
        }
    }
    const QString group = WConvertMinstroyCodeToKlmCode::NormalizeKod(kod).left(length);
    // A group that is not in the map yields the default value, an empty identifier.
    return m_groups.value(CodePage::toOem(group).trimmed() + '\x01' + CodePage::toOem(QString(category)));
}

bool TForm1KodKSR::PrivResursPoKodKSR(dbf::Table& contents, const WKnigaID::Node* node, QByteArray& id)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    id.clear();
    const WKnigaID* kniga = PartOf<KnigaState>(m_form).KnigaID.get();
    if (!node || !kniga || kniga->GetNodeVid(node) != 'N')
        return false;
    PositionKey key;
    QString caption;
    const QString kod = kniga->GetNodeData(node, key, caption).trimmed();
    // From here on id can be filled although false is returned, when the position table is closed
    // or the row is not found. Callers must go by the result, not by id.
    id = FindIdByKodKSR(contents, kod);
    if (id.isEmpty())
        return false;
    dbf::Table* positions = state.O_POZ_Table2.get();
    if (!positions || !positions->Active())
        return false;
    {
        // RowLetterFirst picks the first row of the position. The braces end the tag scope before
        // the other rows are dealt with.
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        if (!positions->FindKey({UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz),
                                 state.RowLetterFirst}))
            return false;
        positions->Edit();
        positions->FieldByName("DED").SetAsString(id);
        positions->Post();
    }
    // Has to follow the Post: the continuation rows take over what the first row now holds.
    TForm1Attributes::CopyAttributesToOtherRost(
        m_form, {UpperLetter(key.tip), KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)});
    return true;
}

bool TForm1KodKSR::RefreshPoryadokNodes(const std::vector<QByteArray>& ids)
{
    dbf::Table* positions = PartOf<MainWindowState>(m_form).O_POZ_Table2.get();
    // Without an open position table there is nothing to renumber, and that counts as success.
    if (!positions || !positions->Active())
        return true;
    std::set<QByteArray> done;
    for (const QByteArray& id : ids)
        if (!id.trimmed().isEmpty() && done.insert(id).second &&
            !TForm1Oglavl(m_form, {}).RefreshPoryadok(*positions, id))
            return false;
    return true;
}

void TForm1KodKSR::PrivResursPoKodKSRItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    WKnigaID* kniga = PartOf<KnigaState>(f).KnigaID.get();
    if (!kniga || !kniga->Selected())
        return;
    std::vector<QByteArray> ids;
    bool wrote = false;
    // The renumbering counts its own writes; the command counts once, and only when it wrote.
    const auto changes = state.ChangeCount;
    try {
        WDbfFile::TablePtr contents;
        if (!openContents(f, contents))
            return;
        ui::BusyCursor busy;
        std::vector<const WKnigaID::Node*> nodes = kniga->SelectedNodes();
        // With no multiple selection the current node alone is taken.
        if (nodes.empty())
            nodes.push_back(kniga->Selected());
        wrote = RunCommand(f, kCaption, [&] {
            for (const WKnigaID::Node* node : nodes) {
                QByteArray id;
                if (PrivResursPoKodKSR(*contents, node, id))
                    ids.push_back(id);
            }
            // Renumbering waits until the nodes are bound, so a group that received several
            // positions is renumbered once, with all of them in place. A failure leaves through
            // EAbort and gives up the bindings too.
            if (!RefreshPoryadokNodes(ids))
                throw EAbort();
        });
    } catch (const dbf::DbfError&) {
        state.ChangeCount = changes;
        return;
    }
    state.ChangeCount = changes;
    if (!wrote || ids.empty())
        return;
    ++state.ChangeCount;
    kniga->RefreshParentNode();
    for (const QByteArray& id : ids)
        kniga->RefreshNodeByID(id);
}
