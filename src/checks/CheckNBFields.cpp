/*
 * Holds two checks of the base as a whole, each of which writes a bare-headed protocol and passes
 * it to CheckEngine::Show. One counts the BAZ_ values of the installation table in a hash and
 * reports the shared ones. The other takes the width of C2 in one price file as the control and
 * compares with it the fields that PriceSizeFields names for each open price file. Both close the
 * protocol before it is shown.
 */
#include "checks/CheckNBFields.h"

#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QHash>

namespace {

// Joins the making of the file with the error box, so a caller has only to return Failed on false.
bool openProtocol(CheckProtocol& protocol, const QString& heading, const QString& title)
{
    if (protocol.OpenBare(heading))
        return true;
    protocol.ShowCannotCreate(title);
    return false;
}

} // namespace

CheckEngine::Outcome CheckNBIdentifier(TForm1& form, Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    WDbfFile files;
    WDbfFile::TablePtr install;
    // Opened ahead of the protocol, so a failure here leaves the previous protocol file untouched.
    if (!files.Open(install, state.Install.InstalDbf, 1))
        return CheckEngine::Outcome::Failed;
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        if (!openProtocol(protocol, QStringLiteral("Протокол проверки уникальности идентификатора НБ"),
                          state.ProgramTitle))
            return CheckEngine::Outcome::Failed;
        dbf::Field& vid = install->FieldByName("VID");
        dbf::Field& baz = install->FieldByName("BAZ_");
        // The list keeps the table's order and its repeats, while the hash holds the totals. Two
        // passes are needed because the first holder of a value cannot be known as shared until
        // the rest are read: A, B, A gives two lines for A and none for B. Blank values count as
        // equal to one another.
        QList<QString> bases;
        QHash<QString, int> count;
        for (install->First(); !install->Eof(); install->Next())
            if (vid.AsText().trimmed() == QStringLiteral("b")) {
                const QString value = baz.AsText().trimmed();
                bases << value;
                ++count[value];
            }
        // A value shared by n bases gives n lines, unnumbered.
        for (const QString& value : bases)
            if (count.value(value) > 1)
                protocol.Unnumbered(QStringLiteral("Дублирование идентификатора BAZ_: %1").arg(value));
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}

// Builds names by suffix. With rayon 01, r("C5") gives C5_R01 and either("C2") gives C2_R01|C2,
// the regional field being preferred. Only the first letter of the base type matters, and an empty
// type takes the else branches. An unknown kind yields an empty list, so nothing is compared for
// it.
QStringList PriceSizeFields(QChar kind, const QString& baseType, const QString& rayon, const QString& rayonX,
                            const QString& poyas)
{
    const QString b = baseType.left(1);
    const auto r = [&rayon](const char* name) { return QLatin1String(name) + QStringLiteral("_R") + rayon; };
    const auto either = [&r](const char* name) { return r(name) + u'|' + QLatin1String(name); };
    switch (kind.unicode()) {
    case 'e':
    case 'z': {
        QStringList fields{either("C2"), either("C3"), either("C4")};
        // Here C5 may be regional or plain. For other base types there is no fallback: kind z
        // needs the plain C5, kind e the regional one.
        if (b == u"G" || b == u"M" || b == u"1")
            fields << either("C5");
        else
            fields << (kind == u'z' ? QStringLiteral("C5") : r("C5"));
        return fields;
    }
    case 'l':
        return {r("C2")};
    case 'm':
    case 'c':
        if (b == u"G" || b == u"9" || b == u"1")
            return {r("C5"), r("TN5")};
        return {r("C5")};
    case 'x':
        return {QStringLiteral("C3_X") + rayonX, QStringLiteral("C4_X") + rayonX};
    case 'g':
        return {QStringLiteral("C5_P") + poyas};
    case 'p':
        // The closing question mark tells CheckFieldSize to pass over the file in silence when it
        // has neither C5_R nor C5_o.
        if (b == u"G" || b == u"M")
            return {r("C5") + QStringLiteral("|C5_o?")};
        return {QStringLiteral("C5_o")};
    case 'o':
        return {QStringLiteral("C5_o")};
    default:
        return {};
    }
}

CheckEngine::Outcome CheckFieldSize(TForm1& form, Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const RegionState::sRayon& rayon = PartOf<RegionState>(form).CurRayon;
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        if (!openProtocol(protocol, QStringLiteral("Протокол проверки размерности полей"), state.ProgramTitle))
            return CheckEngine::Outcome::Failed;
        const auto missing = [&protocol](const QString& field, QChar kind) {
            protocol.Line(QStringLiteral("Поле %1 в файле z_poz_%2.dbf не найдено").arg(field, kind));
        };
        // The control size: the declared width of C2 in z_poz_e.dbf.
        const int e = 1;
        dbf::Table* control = state.PriceTables[e].get();
        dbf::Field* c2 = control && control->Active() ? control->FindField("C2") : nullptr;
        // Without the control field there is no width to compare with, so a single line is written
        // and the price files are not examined.
        if (!c2) {
            missing(QStringLiteral("C2"), MainWindowState::PriceLetter(e));
        } else {
            const int size = c2->Def().width;
            for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
                const QChar kind = MainWindowState::PriceLetter(i);
                dbf::Table* table = state.PriceTables[size_t(i)].get();
                // Price files that are not open in the window are passed over without a finding.
                if (!table || !table->Active())
                    continue;
                for (QString name :
                     PriceSizeFields(kind, state.Install.TipNB, rayon.RAYON, rayon.RAYON_X, rayon.POYAS)) {
                    const bool optional = name.endsWith(u'?');
                    // The mark must go before the split, or the last alternative would be sought
                    // as C5_o? and not be found. With rayon 01, C5_R01|C5_o? becomes C5_R01 and
                    // C5_o, tried in that order.
                    if (optional)
                        name.chop(1);
                    const QStringList alternatives = name.split(u'|');
                    QString used = alternatives.front();
                    dbf::Field* field = table->FindField(used);
                    // The name is reassigned together with the lookup, so that the width message
                    // names the field really measured. A single name has no second try.
                    if (!field && alternatives.size() > 1)
                        field = table->FindField(used = alternatives.back());
                    if (!field) {
                        // The last alternative is the one reported: for C2_R01|C2 the line names
                        // C2.
                        if (!optional)
                            missing(alternatives.back(), kind);
                        continue;
                    }
                    if (field->Def().width != size)
                        protocol.Line(
                            QStringLiteral(
                                "Размер поля %1 в файле z_poz_%2.dbf не соответствует контрольному значению %3")
                                .arg(used, kind)
                                .arg(size));
                }
            }
        }
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}
