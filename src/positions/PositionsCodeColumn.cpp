/*
 * Works out how the code cell of a position looks: row colours first, then the icons. Of takes the
 * key and status from a record and passes them to OfKey, which does the look-ups. Shown is applied
 * afterwards, with the selection and focus of the moment, and reads no table, so one Look can
 * serve repeated painting.
 */
#include "positions/PositionsCodeColumn.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Normativ.h"
#include "domain/KeyParts.h"
#include "ground/PositionRecords.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "positions/TForm1ZakrNorma.h"

namespace codecell {

Look Of(TForm1& form, dbf::Table& record, const Options& options)
{
    // FindField gives null for a file without a STATUS field; the row then counts as having no
    // status.
    const dbf::Field* status = record.FindField("STATUS");
    return OfKey(form,
                 {record.FieldByName("TIP").AsString(), record.FieldByName("SBOR").AsString(),
                  record.FieldByName("TABL").AsString(), record.FieldByName("POZ").AsString()},
                 status ? CodePage::fromOem(status->Bytes()) : QString(), options);
}

Look OfKey(TForm1& form, const PositionKey& key, const QString& status, const Options& options)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    Look look;
    // Null when the option is off as well as when no table is had, so one test guards both
    // representative look-ups below.
    dbf::Table* materials =
        options.predstavitel ? PositionLookups::Own(form, TForm1Normativ(form).PriceTable('c')) : nullptr;
    if (materials && !TForm1ResursPredstavitel(form, materials).GetKodPredstavitel(key).trimmed().isEmpty())
        look.colours = {kPredstavitel, kBlack};

    // Runs after the representative colours so that a status replaces them.
    const QString letter = status.trimmed();
    if (letter == u"З" || letter == u"К") {
        look.colours = {letter == u"З" ? kZayavka : kKorzina, kWhite};
        look.status = true;
    }

    if (options.zakrNorma && (options.upperCaseResursOnly ? TForm1ZakrNorma(form).HasUpperCaseResurs(key)
                                                          : TForm1ZakrNorma(form).IsZakrNorma(key)))
        look.icons.append(ZakrNorma);
    if (materials && TForm1ResursPredstavitel(form, materials).IsResursPredstavitel(key)) {
        PositionRecords::stNormativRead read;
        TForm1Normativ(form, read).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
        // Both values must exceed the small threshold: 12.5 and 0 give Predstavitel2.
        look.icons.append(read.Values[6] > 1e-7L && read.Values[7] > 1e-7L ? Predstavitel1 : Predstavitel2);
    }
    return look;
}

Colours Shown(const Look& look, bool selected, bool gridFocused)
{
    // A row with a status keeps its colours even when selected in a grid without the focus.
    if (selected && !look.status && !gridFocused)
        return {kSilver, kBlack};
    return look.colours;
}

} // namespace codecell
