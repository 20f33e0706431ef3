/*
 * Builds the indicator and constructive-element rows that a norm's element carries in a document.
 * The numbering dictionary is read from a dbf table into a list, and that list is passed to
 * AddPokazateliElements, which looks up each indicator's numbers in it by ID. The value is then
 * copied as text or converted to a number, depending on the ID. The functions share no state: the
 * caller holds the lists and the parent element.
 */
#include "reports/library/tree/Pokazateli.h"

#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

namespace reporttree {

QString PokazateliDictPath(const QString& dictFolder)
{
    return StoredPath::resolveUnder(dictFolder, QStringLiteral("Dop/Ukrup/ncs_f02_cena.dbf"));
}

bool LoadPokazateliDict(const QString& path, std::vector<stPokazateli>& list)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Records collect here first, so a DbfError halfway through the table leaves the caller's list
    // unchanged.
    std::vector<stPokazateli> read;
    try {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        const dbf::Field& id = t.FieldByName("ID");
        const dbf::Field& nn = t.FieldByName("NN");
        for (t.First(); !t.Eof(); t.Next()) {
            stPokazateli p;
            // IDs are trimmed here because FindPokazatelDict compares them exactly; a padded dbf
            // value would not match.
            p.ID = CodePage::fromOem(id.AsString()).trimmed();
            p.NN = CodePage::fromOem(nn.AsString()).trimmed();
            read.push_back(std::move(p));
        }
        t.Close();
    } catch (const dbf::DbfError&) {
        return false;
    }
    list.insert(list.end(), read.begin(), read.end());
    return true;
}

bool FindPokazatelDict(const std::vector<stPokazateli>& dict, const QString& id, QString& nn, QString& nnPtm)
{
    for (const stPokazateli& p : dict)
        if (p.ID == id) {
            nn = p.NN;
            nnPtm = p.NN_PTM;
            return true;
        }
    return false;
}

void AddPokazateliElements(CcReportElement& norm, const std::vector<stPokazateli>& indicators,
                           const std::vector<stPokazateli>& dict, int kind, bool currentPrices)
{
    static const QStringList asStored{"0001", "0002", "0016", "0020"};
    static const QStringList skippedInKind0{"0005", "0007", "0009"};
    static const QStringList thousandths{"0003", "0004", "0006", "0008", "0010", "0011",
                                         "0012", "0013", "0014", "0015", "0022", "0023"};
    for (const stPokazateli& p : indicators) {
        if (kind == 0 && skippedInKind0.contains(p.ID))
            continue;
        CcReportElement& e = norm.AddChild(QString());
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Pokazateli"));
        e.SetAttribute(QStringLiteral("ID"), p.ID);
        QString nn, nnPtm;
        // A hit replaces both numbers, even with an empty text; the indicator's own NN and NN_PTM
        // serve only when the ID is not in the dictionary.
        if (FindPokazatelDict(dict, p.ID, nn, nnPtm)) {
            e.SetAttribute(QStringLiteral("NN"), nn);
            e.SetAttribute(QStringLiteral("NN_PTM"), nnPtm);
        } else {
            e.SetAttribute(QStringLiteral("NN"), p.NN);
            e.SetAttribute(QStringLiteral("NN_PTM"), p.NN_PTM);
        }
        e.SetAttribute(QStringLiteral("Pokazatel"), p.POKAZATEL);
        QString value;
        // These IDs keep VALUE as text, whatever currentPrices says. The three that kind 0 skips
        // get here only in the other kinds.
        if (asStored.contains(p.ID) || skippedInKind0.contains(p.ID)) {
            value = p.VALUE;
        } else {
            const long double v = WString::StrToFloat((currentPrices ? p.VALUE_TEK : p.VALUE).trimmed());
            // The IDs in `thousandths` are scaled down by a thousand: "0003" with 1250 gives 1.25,
            // while an ID in none of the lists keeps 1250.
            value = WString::FloatToStr(thousandths.contains(p.ID) ? v * 0.001L : v);
        }
        e.SetAttribute(QStringLiteral("Value"), value);
    }
}

void AddTXElements(CcReportElement& norm, const std::vector<stTX>& rows)
{
    for (const stTX& r : rows) {
        CcReportElement& e = norm.AddChild(QString());
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("TX"));
        e.SetAttribute(QStringLiteral("NN"), r.NN);
        e.SetAttribute(QStringLiteral("NAIM"), r.NAIM);
        e.SetAttribute(QStringLiteral("NAIMTECH"), r.NAIMTECH);
        e.SetAttribute(QStringLiteral("ID"), r.ID);
        e.SetAttribute(QStringLiteral("Vid"), r.VID);
        e.SetAttribute(QStringLiteral("Procent"), r.PROCENT);
    }
}

} // namespace reporttree
