/*
 * Rewrites the name of one position as a fresh run of rows, each a copy of the remembered first
 * row with its own piece of the text and its own row letter. Both refusals, position not found and
 * text too long, come before the first delete, so they leave the rows as they were. From there the
 * order is fixed: the fields are remembered, the old rows deleted, the new ones appended.
 */
#include "pricechecks/PositionNameRows.h"

#include "core/ContinuedName.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QList>

#include <algorithm>
#include <utility>
#include <vector>

namespace PositionNameRows {

Result Rewrite(dbf::Table& positions, const PositionKey& key, const QString& text,
               const std::optional<QByteArray>& kodNaim)
{
    TagScope tag(positions, QStringLiteral("TSTPR_IND"));
    const QList<QByteArray> position = {key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    positions.CancelRange();
    if (!positions.FindKey(position + QList<QByteArray>{growth::Letter(0)}))
        return Result::NotFound;

    dbf::Field* nameField = positions.FindField("NAIM_W");
    const bool ansi = nameField != nullptr;
    if (!nameField)
        nameField = &positions.FieldByName("NAIM");
    const int width = nameField->Size();
    // Rounded up: 130 characters at width 60 give (130 + 59) / 60 = 3 rows. An empty text gives 0,
    // which max lifts to 1.
    const qsizetype rows = width > 0 ? std::max<qsizetype>(1, (text.size() + width - 1) / width) : 1;
    if (rows > growth::kLetterCount)
        return Result::TooLong;

    // Values are held by field number, because the row they come from is among those deleted
    // below.
    std::vector<std::pair<int, QByteArray>> kept;
    for (int i = 0; i < positions.FieldCount(); ++i)
        kept.emplace_back(i, positions.Fields(i)->AsString());
    const int nameIndex = nameField->Index();
    const dbf::Field* oem = ansi ? positions.FindField("NAIM") : nullptr; // kept in step with NAIM_W
    // -1 equals no field number, so without a second name field that branch of the loop below is
    // not taken.
    const int oemIndex = oem ? oem->Index() : -1;
    const int rostIndex = positions.FieldByName("ROST").Index();
    const int kodIndex = positions.FieldByName("KOD_NAIM").Index();

    positions.SetRange(position, position);
    // Relies on Delete moving the cursor to the following row of the range; a Next here would skip
    // rows.
    for (positions.First(); !positions.Eof();)
        positions.Delete();
    positions.CancelRange();

    for (qsizetype k = 0; k < rows; ++k) {
        const QString piece = text.mid(k * width, width);
        positions.Append();
        for (const auto& [i, value] : kept) {
            dbf::Field& f = *positions.Fields(i);
            if (i == nameIndex)
                f.SetAsString(ansi ? CodePage::toAnsi(piece) : CodePage::toOem(piece));
            else if (i == oemIndex)
                f.SetAsString(CodePage::toOem(piece));
            else if (i == rostIndex)
                f.SetAsString(growth::Letter(int(k)));
            else if (i == kodIndex && kodNaim)
                f.SetAsString(*kodNaim);
            else
                f.SetAsString(value);
        }
        positions.Post();
    }
    return Result::Written;
}

} // namespace PositionNameRows
