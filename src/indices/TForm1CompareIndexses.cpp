/*
 * Compares two index files row by row, writes the differences to a numbered protocol and can
 * gather them in a report tree as well. The command reads and saves the dialog's settings, calls
 * `Compare` and picks what to show from its result. `Compare` opens the tables, checks that their
 * regions match, then walks the checked file and looks up a partner for each index row in the
 * reference file. A `Run` object holds the open protocol, the tolerance and the counter during
 * that walk. The in-memory tags must be active, because the searches for reference rows and region
 * names go by key.
 */
#include "indices/TForm1CompareIndexses.h"

#include "collections/Protocols.h"
#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/IndicesPorts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("CompareFileIndexses");
// The position gives the report number: entry 0 becomes IndSource1 and IndEtalon1. The last field,
// IND_6, may be absent from a file and is handled apart from the first five.
const char* const kIndexFields[] = {"IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"};

// Removes the padding of fixed-width fields so that values from two tables compare equal; leading
// blanks stay, and an all-blank value becomes empty.
QByteArray chopBlanks(QByteArray bytes)
{
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

QString fieldText(dbf::Table& table, const char* field)
{
    return table.FieldByName(field).AsText(dbf::TextCodec::Oem).trimmed();
}

// A stored decimal text as a number; a text that is none reads as 0.
long double number(QString text)
{
    // Accepts either decimal sign: "1,25" and "1.25" both give 1.25. A blank index therefore
    // counts as zero in the comparison.
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

bool isIndexRow(const QByteArray& vid)
{
    // The match is exact: an upper-case letter or an empty VID takes the row out of the
    // comparison.
    return vid == "i" || vid == "z";
}

// One run: the protocol, its counter and what names a row's region.
class Run {
public:
    // `names` is borrowed, may be null and has to outlive the run. `procent` is in percent, not a
    // fraction: 5 means five hundredths.
    Run(bool multi, dbf::Table* names, long double procent) : m_multi(multi), m_names(names), m_procent(procent) {}

    bool open(const QString& path, const CompareFileIndexsesParams& params)
    {
        QFile::remove(path);
        m_protocol.setFileName(path);
        if (!m_protocol.open(QIODevice::WriteOnly))
            return false;
        line(QStringLiteral("Протокол сравнения индексных файлов."));
        line(QStringLiteral("Проверяемый файл: ") + params.SourceFile);
        line(QStringLiteral("Эталонный файл: ") + params.EtalonFile);
        line(QStringLiteral("Процент расхождения значений индексов: ") + params.Procent + QStringLiteral("%."));
        line(QString());
        return true;
    }

    // The printable region of the checked row: KOD_PRAYON of the companion
    // table, else RAYON.
    QString rayon(dbf::Table& source)
    {
        // The code stays in its stored OEM bytes for the key search and is converted only when it
        // is printed itself.
        const QByteArray code = chopBlanks(source.FieldByName("RAYON").AsString());
        if (m_names && m_names->FindKey({code}))
            return fieldText(*m_names, "KOD_PRAYON");
        return CodePage::fromOem(code).trimmed();
    }

    // Whether the field agrees in both rows; on a difference the protocol
    // line and the two values as texts.
    bool CompareIndexField(dbf::Table& source, dbf::Table& etalon, const char* field, QString& sourceText,
                           QString& etalonText)
    {
        const long double a = number(source.FieldByName(field).AsText(dbf::TextCodec::Oem));
        const long double b = number(etalon.FieldByName(field).AsText(dbf::TextCodec::Oem));
        // Two zero values agree before any tolerance is worked out; the small limit absorbs
        // rounding.
        if (std::fabs(a) < 1e-7L && std::fabs(b) < 1e-7L)
            return true;
        // With a reference of 10 and 5 percent, c is 0.5 and values from 9.5 to 10.5 agree, ends
        // included. The magnitude of b keeps the range the right way round for a negative
        // reference. A zero reference gives no room at all, so 0.5 against 0 is a difference.
        const long double c = m_procent * std::fabs(b) * 0.01L;
        if (b - c <= a && a <= b + c)
            return true;
        const QString code = fieldText(source, "NORM");
        const QString name = QString::fromLatin1(field);
        if (m_multi)
            finding(QStringLiteral("Код %1 для района %2 имеет разные индексы %3").arg(code, rayon(source), name));
        else
            finding(QStringLiteral("Код %1 имеет разные индексы %2").arg(code, name));
        // Filled only on a difference; for a field that agrees the caller's texts stay empty, and
        // so do its report values.
        sourceText = WString::FloatToStr(a);
        etalonText = WString::FloatToStr(b);
        return false;
    }

    // Numbers start at 1 and belong to findings alone; the heading goes through `line` and is not
    // counted.
    void finding(const QString& text) { line(QString::number(++m_counter) + QStringLiteral(": ") + text); }

private:
    // The file is opened without text mode, so the line end has to be written out in full.
    void line(const QString& text) { m_protocol.write(CodePage::toAnsi(text) + "\r\n"); }

    bool m_multi;
    dbf::Table* m_names;
    long double m_procent;
    // Closed when the run is destroyed, that is when `Compare` returns, so the command shows a
    // finished file.
    QFile m_protocol;
    int m_counter = 0;
};

// The reference row of the checked row: the same NORM and VID, and the same
// region when the files carry several.
bool findReference(dbf::Table& source, dbf::Table& etalon, bool byRayon)
{
    const QByteArray norm = chopBlanks(source.FieldByName("NORM").AsString());
    const QByteArray vid = source.FieldByName("VID").AsString();
    // Needs the NORM+VID tag as the table's active order.
    if (!etalon.FindKey({norm, vid}))
        return false;
    if (!byRayon)
        return true;
    const QByteArray rayon = chopBlanks(source.FieldByName("RAYON").AsString());
    // In tag order the rows with the same NORM and VID stand together, so the search steps on from
    // the first one and gives up as soon as either changes. If regions 01, 02 and 03 share a code,
    // region 03 is found after two steps.
    for (; !etalon.Eof(); etalon.Next()) {
        if (chopBlanks(etalon.FieldByName("NORM").AsString()) != norm || etalon.FieldByName("VID").AsString() != vid)
            return false;
        if (chopBlanks(etalon.FieldByName("RAYON").AsString()) == rayon)
            return true;
    }
    return false;
}

QString monthName(int month)
{
    static const char16_t* const names[] = {u"Январь", u"Февраль", u"Март",     u"Апрель",  u"Май",    u"Июнь",
                                            u"Июль",   u"Август",  u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};
    // The month has to be 1 to 12; the caller checks this before calling.
    return QString::fromUtf16(names[month - 1]);
}

} // namespace

CompareFileIndexsesParams TForm1CompareIndexses::ReadParams() const
{
    CompareFileIndexsesParams p;
    WIniFile ini;
    const QString& file = PartOf<MainWindowState>(m_form).IniFileName;
    ini.ReadString(file, kSection, QStringLiteral("aSourceFile"), p.SourceFile);
    ini.ReadString(file, kSection, QStringLiteral("aEtalonFile"), p.EtalonFile);
    ini.ReadString(file, kSection, QStringLiteral("aProcent"), p.Procent);
    ini.ReadBool(file, kSection, QStringLiteral("bPrintForma"), p.PrintForma);
    return p;
}

// The tolerance is stored as the text from the dialog; `Compare` turns it into a number.
void TForm1CompareIndexses::WriteParams(const CompareFileIndexsesParams& p) const
{
    WIniFile ini;
    const QString& file = PartOf<MainWindowState>(m_form).IniFileName;
    ini.WriteString(file, kSection, QStringLiteral("aSourceFile"), p.SourceFile);
    ini.WriteString(file, kSection, QStringLiteral("aEtalonFile"), p.EtalonFile);
    ini.WriteString(file, kSection, QStringLiteral("aProcent"), p.Procent);
    ini.WriteBool(file, kSection, QStringLiteral("bPrintForma"), p.PrintForma);
}

void TForm1CompareIndexses::CompareFileIndexsesItem1Click(IndexesDialogPort& dialogs, const IndicesPorts& ports)
{
    CompareFileIndexsesParams params = ReadParams();
    if (!dialogs.runCompareFileIndexsesDialog(params))
        return;
    // Saved before the comparison, so the choice is kept even when the files turn out not to be
    // comparable.
    WriteParams(params);
    CcReportElement report;
    const Result result = Compare(params, report);
    if (result == Result::Clean) {
        ports.protocols.ShowProtocolFile();
        return;
    }
    // A comparison that was not run or was cancelled ends here without showing the protocol.
    if (result != Result::Differs)
        return;
    // An issued report takes the place of the protocol view. If the library fails, the user is
    // told and the protocol is shown instead, so the findings can still be seen.
    if (params.PrintForma) {
        if (ports.library.CreateReportFromDLL(
                report, TForm1PrintIndexses::ReportLibraryFile(m_form),
                TForm1PrintIndexses::ReportTemplatesFolder(m_form), QStringLiteral("NBIndCompare.xml"),
                TForm1PrintIndexses::GetTabulonIniDir(m_form), TForm1PrintIndexses::OutFolder(m_form)))
            return;
        TForm1PrintIndexses::ReportLibraryFailed();
    }
    ports.protocols.ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
}

TForm1CompareIndexses::Result TForm1CompareIndexses::Compare(const CompareFileIndexsesParams& params,
                                                             CcReportElement& report)
{
    WDbfFile files;
    WDbfFile::TablePtr source, etalon, names;
    if (!files.Open(source, params.SourceFile, 1))
        return Result::NotRun;
    // `findReference` depends on this tag, both to find a row and to walk rows with an equal key.
    if (!files.OpenEx(etalon, params.EtalonFile, 1, true,
                      {{QStringLiteral("NORMVD_IND"), QStringLiteral("NORM+VID"), QString()}},
                      QStringLiteral("NORMVD_IND")))
        return Result::NotRun;

    QStringList sourceRayons, etalonRayons;
    bool same = false;
    {
        // The block ends the busy cursor before the message box below can appear.
        ui::BusyCursor busy;
        same = IsSameRayonSet(*source, *etalon, sourceRayons, etalonRayons);
    }
    if (!same) {
        ui::messageBox(QStringLiteral("Выбранные файлы содержат разные коды районов. Сравнение файлов не возможно!"),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return Result::NotRun;
    }
    QString rnFile;
    // The companion table is optional: without it `names` stays null and the stored codes are
    // printed. One that exists but does not open ends the comparison.
    if (GetRayonNamesFile(params.SourceFile, rnFile) &&
        !files.OpenEx(names, rnFile, 1, true, {{QStringLiteral("PRAYON_IND"), QStringLiteral("PRAYON"), QString()}},
                      QStringLiteral("PRAYON_IND")))
        return Result::NotRun;

    // A file without RAYON gives an empty list and so counts as a single region; rows are then
    // paired by NORM and VID alone.
    const bool multi = sourceRayons.size() >= 2;
    // A tolerance of "2,5" becomes 2.5, and text that is not a number becomes 0, which asks for
    // equal values.
    Run run(multi, names.get(), number(params.Procent));
    const QString protocolFile = PartOf<MainWindowState>(m_form).ProtocolFile();
    if (!run.open(protocolFile, params)) {
        ui::messageBox(QStringLiteral("Ошибка при записи в файл:\n") + protocolFile, ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return Result::NotRun;
    }
    const bool print = params.PrintForma;
    report.SetAttribute(QStringLiteral("Source"), GetIndexFilePeriod(params.SourceFile));
    report.SetAttribute(QStringLiteral("Etalon"), GetIndexFilePeriod(params.EtalonFile));
    if (multi)
        report.SetAttribute(QStringLiteral("MultiRayons"), QStringLiteral("1"));

    const bool sourceInd6 = source->FindField("IND_6") != nullptr;
    const bool etalonInd6 = etalon->FindField("IND_6") != nullptr;
    // One file with IND_6 is enough to give the report a sixth column.
    const int fieldCount = sourceInd6 || etalonInd6 ? 6 : 5;
    const qint64 rows = source->RecordCount();
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
    progress->setText(QStringLiteral("Сравнение индексных файлов. Ждите..."));
    progress->setRange(rows);
    bool clean = true;
    qint64 i = 0, highest = 0;
    // The counter moves in the loop header, so rows skipped by `continue` still advance the
    // progress. The lookups below move only the other tables, never this one.
    for (source->First(); !source->Eof(); source->Next(), ++i) {
        // The test for zero rows avoids a division by zero.
        const qint64 percent = rows > 0 ? i * 100 / rows : 0;
        // The display and the cancel request are dealt with only when the whole percent grows:
        // with 5000 rows, once in 50 rows.
        if (percent > highest) {
            highest = percent;
            // Findings written so far stay in the protocol file.
            if (progress->isCanceled())
                return Result::Cancelled;
            progress->setValue(i);
        }
        if (!isIndexRow(source->FieldByName("VID").AsString()))
            continue;
        const QString code = fieldText(*source, "NORM");
        if (!findReference(*source, *etalon, multi)) {
            clean = false;
            run.finding(QStringLiteral("Код %1 не найден в эталонном файле").arg(code));
            if (print) {
                CcReportElement& child = report.AddChild(QString());
                child.SetAttribute(QStringLiteral("Code"), code);
                child.SetAttribute(QStringLiteral("CodeEtalonNotFound"), QStringLiteral("1"));
                for (int n = 0; n < 6; ++n)
                    if (source->FindField(kIndexFields[n]))
                        child.SetAttribute(QStringLiteral("IndSource") + QString::number(n + 1),
                                           fieldText(*source, kIndexFields[n]).replace(u',', u'.'));
            }
            continue;
        }
        // New for each row, so no value is carried over from the row before.
        QString sourceTexts[6], etalonTexts[6];
        bool differs = false;
        for (int n = 0; n < 5; ++n)
            differs |= !run.CompareIndexField(*source, *etalon, kIndexFields[n], sourceTexts[n], etalonTexts[n]);
        // IND_6 is compared only when both files have it. With it in one file, its value goes into
        // the report of a row that differs elsewhere, but is not a difference by itself.
        if (sourceInd6 && etalonInd6)
            differs |= !run.CompareIndexField(*source, *etalon, "IND_6", sourceTexts[5], etalonTexts[5]);
        else if (sourceInd6)
            sourceTexts[5] = fieldText(*source, "IND_6").replace(u',', u'.');
        else if (etalonInd6)
            etalonTexts[5] = fieldText(*etalon, "IND_6").replace(u',', u'.');
        if (!differs)
            continue;
        clean = false;
        if (!print)
            continue;
        CcReportElement& child = report.AddChild(QString());
        child.SetAttribute(QStringLiteral("Code"), code);
        if (multi)
            child.SetAttribute(QStringLiteral("Rayon"), run.rayon(*source));
        // Fields that agree are set too, as empty texts, so each differing row carries the same
        // columns.
        for (int n = 0; n < fieldCount; ++n) {
            child.SetAttribute(QStringLiteral("IndSource") + QString::number(n + 1), sourceTexts[n]);
            child.SetAttribute(QStringLiteral("IndEtalon") + QString::number(n + 1), etalonTexts[n]);
        }
    }
    return clean ? Result::Clean : Result::Differs;
}

int TForm1CompareIndexses::GetIndexFileRayons(dbf::Table& table, QStringList& rayons)
{
    rayons.clear();
    // No RAYON field means one unnamed region, hence 1 with an empty list.
    if (!table.FindField("RAYON"))
        return 1;
    for (table.First(); !table.Eof(); table.Next()) {
        if (!isIndexRow(table.FieldByName("VID").AsString()))
            continue;
        QString rayon = table.FieldByName("RAYON").AsText(dbf::TextCodec::Oem);
        while (rayon.endsWith(u' '))
            rayon.chop(1);
        if (!rayons.contains(rayon))
            rayons << rayon;
    }
    // May be 0 when RAYON exists but there are no index rows. The table is left at its end, so a
    // later walk has to begin with `First`.
    return int(rayons.size());
}

bool TForm1CompareIndexses::IsSameRayonSet(dbf::Table& source, dbf::Table& etalon, QStringList& sourceRayons,
                                           QStringList& etalonRayons)
{
    const int s = GetIndexFileRayons(source, sourceRayons);
    const int e = GetIndexFileRayons(etalon, etalonRayons);
    // The codes themselves are not compared here: a file for region 01 alone may be checked
    // against one for region 02 alone.
    if (s <= 1 && e <= 1)
        return true;
    if (s != e)
        return false;
    // Both lists hold distinct codes and are equally long, so finding each code of one in the
    // other proves the sets equal.
    for (const QString& r : sourceRayons)
        if (!etalonRayons.contains(r))
            return false;
    return true;
}

bool TForm1CompareIndexses::GetRayonNamesFile(const QString& indexFile, QString& rnFile)
{
    const QFileInfo info(StoredPath::resolve(indexFile));
    const QString name = info.fileName();
    if (!name.startsWith(QStringLiteral("ind_"), Qt::CaseInsensitive))
        return false;
    // "ind_2403a.dbf" gives "2403" and so rn_2403.dbf; "ind_ab.dbf" gives "ab.d", which is not all
    // digits, and so rn_ind_ab.dbf.
    const QString digits = name.mid(4, 4);
    // `mid` returns fewer characters for a short name, so the length is tested as well as the
    // digits.
    bool allDigits = digits.size() == 4;
    for (const QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    const QString rn = QStringLiteral("rn_") + (allDigits ? digits + QStringLiteral(".dbf") : name);
    rnFile = StoredPath::resolve(info.absolutePath() + u'/' + rn);
    // `rnFile` is already set when this is false, so only the return value tells whether the table
    // is there.
    return QFileInfo(rnFile).isFile();
}

bool TForm1CompareIndexses::GetPeriodFromIndexFileName(const QString& fileName, int& month, int& year)
{
    // The length test makes positions 4 to 7 readable in the loop below.
    if (!fileName.startsWith(QStringLiteral("ind_"), Qt::CaseInsensitive) || fileName.size() < 8)
        return false;
    for (int i = 4; i < 8; ++i)
        if (fileName[i] < u'0' || fileName[i] > u'9')
            return false;
    // "ind_2403.dbf" gives year 2024 and month 3. "ind_2413.dbf" is still accepted, with month 0.
    year = 2000 + fileName.mid(4, 2).toInt();
    const int mm = fileName.mid(6, 2).toInt();
    month = mm >= 1 && mm <= 12 ? mm : 0;
    return true;
}

QString TForm1CompareIndexses::GetIndexFilePeriod(const QString& indexFile)
{
    const QFileInfo info(StoredPath::resolve(indexFile));
    // `completeBaseName` drops only the last extension: for "ind_2403.v2.dbf" the companion is
    // "ind_2403.v2.ini".
    const QString ini = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".ini");
    int month = 0, year = 0;
    WIniFile reader;
    const bool monthRead =
        QFileInfo(ini).isFile() && reader.ReadInteger(ini, QStringLiteral("Crypter"), QStringLiteral("Month"), month);
    const bool yearRead =
        QFileInfo(ini).isFile() && reader.ReadInteger(ini, QStringLiteral("Crypter"), QStringLiteral("Year"), year);
    bool haveMonth = monthRead, haveYear = yearRead;
    // The file name is consulted only when the companion gave neither value; one value read from
    // it is enough to pass the name over.
    if (!monthRead && !yearRead) {
        if (!GetPeriodFromIndexFileName(info.fileName(), month, year))
            return indexFile;
        haveMonth = haveYear = true;
    }
    // A month outside 1 to 12 is printed as its number, which also keeps `monthName` within its
    // table.
    const QString monthPart = haveMonth && month >= 1 && month <= 12 ? monthName(month) : QString::number(month);
    // A short year is taken as this century's: 24 becomes 2024, while 2024 stays as it is.
    if (haveYear && year < 1000)
        year += 2000;
    return monthPart + u' ' + QString::number(year);
}
