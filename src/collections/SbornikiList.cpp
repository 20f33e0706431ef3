#include "collections/SbornikiList.h"

#include "core/OpenBase.h"
#include "platform/base/StoredPath.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "collections/TForm1Sbornik.h"
#include "platform/dbf/Table.h"

std::vector<SbornikLine> ReadSbornikLines(TForm1& form, const QString& baseFolder, int mode)
{
    std::vector<SbornikLine> lines;
    OpenBase::Options options;
    options.index = QStringLiteral("TS_IND");
    options.showError = 1;
    WDbfFile::TablePtr t;
    const QString path = StoredPath::withSlash(StoredPath::resolve(baseFolder)) + QStringLiteral("ZEN/n_knig.dbf");
    if (!OpenBase::OpenFile(t, path, options))
        return lines;
    const QByteArray first = CodePage::toOem(QStringLiteral("А"));
    const dbf::Field* ansi = t->FindField("NAIM_W");
    const TForm1Sbornik codes(form);
    for (t->First(); !t->Eof(); t->Next()) {
        if (t->FieldByName("ROST").AsString() != first)
            continue;
        SbornikLine line;
        line.key.TIP = t->FieldByName("TIP").AsString();
        if (mode == 1 && !WResurs::IsKodGroupE(CodePage::fromOem(line.key.TIP)))
            continue;
        line.key.SBOR = TForm1Sbornik::Padded3(t->FieldByName("SBOR").AsString());
        line.key.TABL = TForm1Sbornik::Padded3(t->FieldByName("TABL").AsString());
        line.kod = codes.MakeKodSbornikaByType(line.key.TIP, line.key.SBOR, line.key.TABL, form.Install.TipNB);
        line.naim = (ansi ? ansi->AsText(dbf::TextCodec::Ansi) : t->FieldByName("NAIM").AsText()).trimmed();
        lines.push_back(std::move(line));
    }
    WDbfFile().Close(t);
    return lines;
}
