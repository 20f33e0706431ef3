/*
 * Leads from the choice of a price file to prices written into the open base. The click handler
 * checks the file, reads its regions, puts its questions and only then runs the import as one
 * command, so leaving a dialog early costs nothing. ImportTekCenaRows does the row work for both
 * modes; the all-regions mode calls it once for each target region after making that region
 * current. The passes add up in one tally, which is cleared at the start of a command and read for
 * the closing message.
 */
#include "priceimport/TForm1ImportTekCena.h"

#include "collections/Protocols.h"
#include "core/ClGetKod.h"
#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/TForm1FileSoot.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <tuple>

const QString TForm1ImportTekCena::kCaption = QStringLiteral("Текущих цен из файла формата КЛМ...");
const QString TForm1ImportTekCena::kBadFile =
    QStringLiteral("Выбранный файл не соответствует структуре файла с текущими ценами!");
const QString TForm1ImportTekCena::kAllRayons =
    QStringLiteral("Внимание! Номера районов в файле с текущими ценами совпали с номерами районов в нормативной базе. "
                   "Заменить цены по всем районам?");
const QString TForm1ImportTekCena::kListCaption =
    QStringLiteral("Список районов файла текущих цен (для загрузки в текущий район НБ)");
const QString TForm1ImportTekCena::kOverwrite = QStringLiteral("Перезаписывать ненулевые цены?");
const QString TForm1ImportTekCena::kDone =
    QStringLiteral("Импорт цен из ценовых файлов формата КЛМ в нормативную базу закончен.\nЗаменено цен: ");
const QString TForm1ImportTekCena::kLeftHeading =
    QStringLiteral("Протокол импорта цен из файла формата КЛМ.\nЦены, оставленные в НБ прежними:");

namespace {

// Both callers compare the answer with Yes, so every other result counts as a refusal.
ui::MsgResult ask(const QString& text)
{
    return ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true);
}

// Trailing blanks aside, as the table layer compares texts.
QByteArray rightTrimmed(QByteArrayView bytes)
{
    // Only blanks at the end go: "12  " gives "12", " 12" stays as it is, and a field of blanks
    // gives the empty text.
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return bytes.first(n).toByteArray();
}

} // namespace

QString TForm1ImportTekCena::IniPathOf(const QString& dbfPath)
{
    const QFileInfo info(dbfPath);
    // Only the last extension is replaced: "prices.north.dbf" leads to "prices.north.ini".
    const QString ini = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".ini");
    return StoredPath::resolve(ini);
}

bool TForm1ImportTekCena::CheckStructure(dbf::Table& file)
{
    // The import later takes its fields by FieldByName, which throws when one is missing; the test
    // here turns that into a plain message before any price is touched. RAYON is not asked for,
    // since a file without it can still be imported whole.
    for (const char* name : {"TIP", "SBOR", "TABL", "POZ", "C2", "C_2", "C_1"})
        if (!file.FindField(QLatin1String(name)))
            return false;
    return true;
}

TForm1ImportTekCena::FileRayons TForm1ImportTekCena::ReadFileRayons(dbf::Table& file, const QString& iniPath)
{
    FileRayons out;
    dbf::Field* rayon = file.FindField(QLatin1String("RAYON"));
    // The description file is not even opened in this case: a region chosen from it could not be
    // matched against the rows, as the filter reads RAYON.
    if (!rayon)
        return out;
    const QString section = QStringLiteral("Version");
    WIniFile ini;
    int number = 0;
    ini.ReadInteger(iniPath, section, QStringLiteral("Number_Of_Rayons"), number);
    // The two lists grow together, so an index chosen among the texts is also the index of the
    // code. The code is trimmed only for comparing: "5 " with the name "North " gives the code "5"
    // and the text '5 : "North"'.
    auto add = [&](const QString& codeKey, const QString& nameKey) {
        QString code, name;
        ini.ReadString(iniPath, section, codeKey, code);
        ini.ReadString(iniPath, section, nameKey, name);
        out.codes << code.trimmed();
        out.texts << code + QStringLiteral(": \"") + name.trimmed() + u'"';
    };
    if (number == 1) {
        add(QStringLiteral("Region_Code"), QStringLiteral("Region_Name"));
    } else if (number > 1) {
        for (int i = 1; i <= number; ++i) {
            // The number has at least two digits, padded with a zero: 3 gives "Kod_Rayon_03", 12
            // gives "Kod_Rayon_12".
            const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            add(QStringLiteral("Kod_Rayon_") + nn, QStringLiteral("Rayon_Name_") + nn);
        }
    }
    // A positive count settles the matter; the rows are searched only when the description file
    // gives no count.
    if (number > 0)
        return out;
    for (file.First(); !file.Eof(); file.Next()) {
        const QString code = rayon->AsText().trimmed();
        if (!code.isEmpty() && !out.codes.contains(code)) {
            out.codes << code;
            out.texts << code;
        }
    }
    // The search ran to the end of the file, so the cursor goes back to the first row for the
    // caller.
    file.First();
    return out;
}

QString TForm1ImportTekCena::ReadCenaFieldText(dbf::Table& file, const char* field)
{
    QString text = file.FieldByName(QLatin1String(field)).AsText();
    // The price may be stored with a decimal comma, while the number reader and the pattern below
    // know only the point: "12,5" becomes "12.5".
    text.replace(u',', u'.');
    return text;
}

long double TForm1ImportTekCena::CenaValue(const QString& text)
{
    // A zero and an unreadable text look alike in this result, which is why CenaNumber decides
    // first whether the text is a number at all.
    return NumberText::readFloatPrefix(QStringView(text).trimmed());
}

std::optional<long double> TForm1ImportTekCena::CenaNumber(const QString& text)
{
    const QString t = text.trimmed();
    // An empty field is a price of zero and not an unreadable one, so it brings no protocol line.
    if (t.isEmpty())
        return 0;
    if (NumberText::parseFloat(t))
        return CenaValue(t);
    // Not finite: "nan", "inf" or beyond the range of a long double.
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?((\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?|nan|inf|infinity)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Such a text keeps its value instead of becoming nullopt: "1e9999" has to reach the writer,
    // which refuses it and stops the run, while nullopt would leave the old price and let the run
    // go on.
    if (kNumber.match(t).hasMatch())
        return CenaValue(t);
    return std::nullopt;
}

int TForm1ImportTekCena::ImportTekCenaRows(dbf::Table& positions, dbf::Table& file,
                                           const std::optional<QByteArray>& rayon, bool overwrite,
                                           std::optional<TForm1ImportCena::Soot> soot)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    const QString& type = state.Install.TipNB;
    // Without the library no code can be put together, and the first letter of the type is taken
    // just below, so an empty type has to be ruled out here.
    if (!state.CommonDll || type.isEmpty())
        return 0;
    const char kind = type.at(0).toLatin1();
    const ClGetKod codes(*state.CommonDll, type);
    dbf::Field& tip = file.FieldByName("TIP");
    dbf::Field& sbor = file.FieldByName("SBOR");
    dbf::Field& tabl = file.FieldByName("TABL");
    dbf::Field& poz = file.FieldByName("POZ");
    // Looked up only when a region is asked for; otherwise a file without RAYON would fail here.
    const dbf::Field* rayonField = rayon ? &file.FieldByName("RAYON") : nullptr;
    const QByteArray wanted = rayon ? rightTrimmed(*rayon) : QByteArray();
    // The stored decomposed widths, as the library takes them.
    auto part = [](const dbf::Field& field) { return field.AsString().leftJustified(field.Def().width, ' ', true); };
    // One step serves all rows of this call, so its totals cover one region and are added to the
    // tally after the loop.
    TForm1ImportCena step(f, positions, overwrite, soot);
    int count = 0;
    for (file.First(); !file.Eof(); file.Next()) {
        if (rayonField && rightTrimmed(rayonField->Bytes()) != wanted)
            continue;
        QString kod;
        // The parts go in at full field width: "5" in a field of width 3 is passed as "5  ". A row
        // whose parts make no code is passed over without a protocol line.
        if (!codes.MakeKodFromFields({part(tip), part(sbor), part(tabl), part(poz)}, kind, kod))
            continue;
        const QString t1 = ReadCenaFieldText(file, "C_1"), t2 = ReadCenaFieldText(file, "C_2");
        const std::optional<long double> c1 = CenaNumber(t1), c2 = CenaNumber(t2);
        // Remembered to see whether this row reached anything in the base. If the count stands
        // still, no stored price was left in place for it, and an unreadable text is not worth a
        // line.
        const int reached = step.Reached();
        count += step.ImportCena(kod, c1, c2);
        if (step.Reached() == reached)
            continue;
        // Each price is judged by itself: with "*****" in C_1 and "12.5" in C_2 the row gives one
        // line, for C_1.
        for (auto [name, text, value] : {std::tuple{"C_1", &t1, &c1}, {"C_2", &t2, &c2}})
            if (!*value)
                m_tally.left << QStringLiteral("Запись %1, %2: %3 \"%4\" не число, прежняя цена оставлена")
                                    .arg(file.RecNo())
                                    .arg(kod.trimmed(), QLatin1String(name), text->trimmed());
    }
    m_tally.written += step.Written();
    m_tally.changed += step.Changed();
    return count;
}

int TForm1ImportTekCena::ImportTekCenaAllRayons(dbf::Table& positions, dbf::Table& file, bool overwrite,
                                                std::optional<TForm1ImportCena::Soot> soot, ui::Feedback& progress)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // Collected first, since the number of passes is needed for the progress range and the loop
    // then does not walk the shared list while the current region is being switched.
    std::vector<RegionState::sRayon> targets;
    for (const RegionState::sRayon& r : regions.RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty())
            targets.push_back(r);
    progress.setRange(qint64(targets.size()));
    int count = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        progress.setValue(qint64(i));
        // Lives for one pass, so the former region is back before the next one is set, also when
        // the import throws.
        const prices::CurRayonScope scope(m_form, targets[i]);
        // The whole file is gone through once for each target. Two regions of the base with the
        // same RAYON_BASE both receive the same rows; one whose RAYON_BASE is not in the file
        // receives none.
        count += ImportTekCenaRows(positions, file, CodePage::toOem(targets[i].RAYON_BASE.trimmed()), overwrite, soot);
    }
    progress.setValue(qint64(targets.size()));
    return count;
}

int TForm1ImportTekCena::ImportCenaFormatKLM1Click(ImportDialogPort& dialogs, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    TForm1& f = m_form;
    if (!state.Base.HasFolders())
        return -1;
    const QString path = dialogs.openTekCenaFile();
    if (path.isEmpty())
        return -1;
    // Kept in an optional so that the busy cursor can be dropped before a box or dialog waits for
    // the user.
    std::optional<ui::BusyCursor> busy(std::in_place);
    WDbfFile::TablePtr file;
    if (!WDbfFile().Open(file, path, 1))
        return -1;
    if (!CheckStructure(*file)) {
        busy.reset();
        ui::messageBox(kBadFile, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }
    WDbfFile::TablePtr positions;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
        return -1;
    const FileRayons rayons = ReadFileRayons(*file, IniPathOf(path));
    busy.reset();

    bool allRayons = false;
    std::optional<QByteArray> chosen;
    if (!rayons.codes.isEmpty()) {
        // Counts codes of the file, not regions of the base: the inner loop stops at the first
        // match, so a code shared by several regions counts once. With three codes of which two
        // match, 2 is not 3, the question is not asked and the list is shown at once.
        qsizetype matched = 0;
        for (const QString& code : rayons.codes) {
            for (const RegionState::sRayon& r : regions.RayonList) {
                if (r.RAYON_BASE.trimmed() == code) {
                    ++matched;
                    break;
                }
            }
        }
        allRayons = matched == rayons.codes.size() && ask(kAllRayons) == ui::MsgResult::Yes;
        if (!allRayons) {
            ImportDialogPort::ListChoice list;
            list.caption = kListCaption;
            list.items = rayons.texts;
            list.keys = rayons.codes;
            // A negative index turns into a very large size_t and fails the range test like one
            // past the end; the list then gets no default key from here.
            const size_t base = size_t(TForm1Rayon(f).GetBaseRayonIndex(regions.CurRayon.RAYON));
            if (base < regions.RayonList.size())
                list.defaultKey = regions.RayonList[base].RAYON;
            const std::optional<int> index = dialogs.runListBoxDialog(list);
            if (!index)
                return -1;
            // Turned into OEM bytes because the rows are compared by the raw bytes of RAYON.
            if (*index >= 0 && *index < rayons.codes.size())
                chosen = CodePage::toOem(rayons.codes[*index]);
        }
    }

    WDbfFile::TablePtr soot;
    bool add = false, reverse = false;
    // Not getting a file here does not cancel the import, which then goes on without a conversion.
    if (WNormBaseInfo::IsGesn(state.Install.TipNB) && !TForm1FileSoot(f).OpenFileSoot(dialogs, soot, add, reverse))
        soot.reset();
    std::optional<TForm1ImportCena::Soot> conversion;
    // Holds a bare pointer to the table, so soot may be closed only after the command has ended.
    if (soot)
        conversion = TForm1ImportCena::Soot{soot.get(), reverse};
    const bool overwrite = ask(kOverwrite) == ui::MsgResult::Yes;

    int count = 0;
    bool done = false;
    {
        ui::BusyCursor importing;
        if (allRayons) {
            std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kCaption, false);
            done = RunCommand(f, kCaption, [&] {
                // Cleared inside the command, so that the message counts this run alone.
                ResetTally();
                count = ImportTekCenaAllRayons(*positions, *file, overwrite, conversion, *progress);
            });
        } else {
            done = RunCommand(f, kCaption, [&] {
                ResetTally();
                count = ImportTekCenaRows(*positions, *file, chosen, overwrite, conversion);
            });
        }
    }
    // The tables are closed before the outcome is looked at, so none stays open behind the
    // message, whether the run succeeded or failed.
    file.reset();
    positions.reset();
    soot.reset();
    if (!done)
        return -1;
    if (count > 0)
        ++state.ChangeCount;
    const QStringList& left = m_tally.left;
    // The protocol is written before the box and shown after it; with no lines left over, neither
    // happens.
    const bool protocol = !left.isEmpty() && TForm1ImportCena::WriteLeftProtocol(f, kLeftHeading, left);
    ui::messageBox(TForm1ImportCena::DoneText(kDone, m_tally.changed, m_tally.written, int(left.size())),
                   ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    if (protocol)
        protocols.ViewProtocolFile(state.ProtocolFile());
    return count;
}
