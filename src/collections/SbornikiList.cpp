/*
 * Reads the collections table of a given folder into display lines. One handle walks the table in
 * index order and picks the main rows, while a second looks up each name over its continuation
 * rows. Codes and names are formed by TForm1Sbornik, so they follow the same rules as the current
 * collection's. The category names are a separate list, copied once from RateCollectionKinds.
 */
#include "collections/SbornikiList.h"

#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/RateCollectionKinds.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

std::vector<SbornikLine> ReadSbornikLines(TForm1& form, const QString& baseFolder, int mode, int* collections)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    std::vector<SbornikLine> lines;
    if (collections)
        *collections = 0;
    OpenBase::Options options;
    options.index = QStringLiteral("TS_IND");
    options.showError = 1;
    WDbfFile::TablePtr t;
    const QString path = StoredPath::withSlash(StoredPath::resolve(baseFolder)) + QStringLiteral("ZEN/n_knig.dbf");
    if (!OpenBase::OpenFile(t, path, options))
        return lines;
    // A second handle reads each name over its rows.
    WDbfFile::TablePtr names;
    // Sharing `t` would not work: the name search moves the cursor, and the walk below would lose
    // its place. If this open fails, a line keeps the name found in its main row.
    options.showError = 0;
    OpenBase::OpenFile(names, path, options);
    const QByteArray first = CodePage::toOem(QStringLiteral("А"));
    const TForm1Sbornik codes(form);
    try {
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->FieldByName("ROST").AsString() != first)
                continue;
            if (collections)
                ++*collections;
            SbornikLine line;
            line.key.TIP = t->FieldByName("TIP").AsString();
            if (mode == 1 && !WResurs::IsKodGroupE(CodePage::fromOem(line.key.TIP)))
                continue;
            // Padding to 3 bytes lets keys be compared byte for byte, whatever trailing blanks the
            // table layer dropped.
            line.key.SBOR = TForm1Sbornik::Padded3(t->FieldByName("SBOR").AsString());
            line.key.TABL = TForm1Sbornik::Padded3(t->FieldByName("TABL").AsString());
            // MakeKodSbornika would overwrite the key of CurSbornik on each row, hence the form
            // that takes the base type.
            line.kod = codes.MakeKodSbornikaByType(line.key.TIP, line.key.SBOR, line.key.TABL, state.Install.TipNB);
            line.naim = TForm1Sbornik::RowName(*t);
            if (names)
                line.naim = TForm1Sbornik::ReadSbornikName(*names, line.key.TIP, line.key.SBOR, line.naim);
            lines.push_back(std::move(line));
        }
    } catch (const dbf::DbfError&) {
        // A table that fails while it is read keeps the collections read so far.
    }
    WDbfFile().Close(t);
    return lines;
}

const std::vector<QString>& SbornikCategoryNames()
{
    static const std::vector<QString> names(RateCollectionKinds().begin(), RateCollectionKinds().end());
    return names;
}
