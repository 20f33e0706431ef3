/*
 * Derives a position's source code from its display code, and its alternative code by putting a
 * series name in front of the source code. Both start with split, which yields the collection key;
 * the collection's type then decides how the code is rewritten and, with the edition number, which
 * series name applies. CheckSourceKod applies the same rules to every row of the positions file,
 * in chunks committed one by one, and records the outcome in a protocol. The menu command runs
 * that check, refreshes the open table and uses m_wrote to decide whether the base counts as
 * changed.
 */
#include "edits/TForm1SourceKod.h"

#include "collections/TForm1Sbornik.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"

#include "collections/Protocols.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QFile>

namespace {

bool digitsAt(const QString& s, std::initializer_list<int> positions)
{
    // A position past the end counts as no digit, so callers may ask about any index without
    // checking the length.
    for (int p : positions)
        if (p >= s.size() || !s[p].isDigit())
            return false;
    return true;
}

QString trimmedRight(const QString& s)
{
    // Leading blanks are kept, so a stored code that differs only in them still counts as
    // different.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

} // namespace

// Needs the common library, a code and a base type. On failure tip and sbor are left as they were,
// so the caller must look at the result before using them.
bool TForm1SourceKod::split(const QString& code, const QString& baseType, QByteArray& tip, QByteArray& sbor)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll || code.isEmpty() || baseType.isEmpty())
        return false;
    ClGetKod::Parts parts;
    if (!ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(code, baseType.at(0).toLatin1(), false, parts))
        return false;
    tip = parts.tip;
    sbor = parts.sbor;
    return true;
}

int TForm1SourceKod::collectionType(const QByteArray& tip, const QByteArray& sbor)
{
    // The types are loaded on first use and kept for the object's life, which spares the
    // whole-base check a reload for every position.
    if (!m_types)
        m_types = TForm1Sbornik(m_form).SbornicTypes();
    uint8_t type = 0;
    m_types->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
    return type;
}

QString TForm1SourceKod::MakeSourceKod(const QString& code, const QString& baseType, bool kodAlter)
{
    return sourceKod(code, baseType, kodAlter, nullptr);
}

// `splits`, when given, separates a code that could not be taken apart from one whose source code
// is simply empty; both return an empty text.
QString TForm1SourceKod::sourceKod(const QString& code, const QString& baseType, bool kodAlter, bool* splits)
{
    QByteArray tip, sbor;
    const bool good = split(code, baseType, tip, sbor);
    if (splits)
        *splits = good;
    if (!good)
        return {};
    // This branch normalizes the whole code, letter included; the rules below work on the code
    // without its first letter.
    if (WNormBaseInfo::IsGesn(baseType) && kodAlter)
        return WConvertMinstroyCodeToKlmCode::NormalizeKod(code);
    const int t = collectionType(tip, sbor);
    QString s = code.mid(1);
    const qsizetype dash = s.indexOf(u'-');
    // The leading 1 of a three-digit collection number is dropped: "101-02-003" becomes
    // "01-02-003".
    if ((t == kSbornicPuskonaladka || t == kSbornicRestavr) && dash == 3 && s.startsWith(u'1')) {
        s.remove(0, 1);
    } else if (t == kSbornicMashina && dash == 2) {
        // The dash after the second character goes: "12-0345" becomes "120345".
        s.remove(2, 1);
    } else if (t == kSbornicTrud) {
        // "1000-0001" has a fixed replacement. In the longer form only the tail counts, and its
        // dash turns into a point: "000-1003-5" becomes "3.5". Other texts of this type pass
        // unchanged.
        if (s == u"1000-0001")
            s = QStringLiteral("2");
        else if (s.startsWith(u"000-100") && s.size() == 10 && digitsAt(s, {7, 9}) && s[8] == u'-') {
            s = s.mid(7);
            s[1] = u'.';
        }
    }
    return s;
}

// Picks the series name by collection type and by the range the edition number falls in. For type
// 3, edition 4001 gives "ФСЭМ", 7500 gives "ТСЭМ" and 2500 plain "СЭМ". An empty result means that
// no series applies.
QString TForm1SourceKod::SeriesPrefix(int type, int e, bool mandatoryMode)
{
    // Edition 0, which is also what a text without a number reads as, joins the 4000 range only in
    // the mandatory mode.
    const bool fer = (e >= 4000 && e <= 4999) || (e == 0 && mandatoryMode);
    const char* suffix = SbornicSeriesSuffix(type);
    if (suffix) {
        const char* series = nullptr;
        if (fer)
            series = "ФЕР";
        else if (e >= 1 && e <= 999)
            series = "ГЭСН";
        else if (e >= 1000 && e <= 1999)
            series = "ОЭСН";
        else if (e >= 2000 && e <= 2999)
            series = "ТЭСН";
        else if (e >= 3000 && e <= 3999)
            series = "ИЭСН";
        else if (e >= 5000 && e <= 6999)
            series = "ОЕР";
        else if (e >= 7000 && e <= 8999)
            series = "ТЕР";
        else if (e >= 9000 && e <= 9999)
            series = "ИЕР";
        return series ? QString::fromUtf8(series) + QString::fromUtf8(suffix) : QString();
    }
    const char* base = type == 3 ? "СЭМ" : type == 4 ? "ССЦ" : type == 10 ? "ССЦпг" : nullptr;
    if (base) {
        const QString b = QString::fromUtf8(base);
        if (fer)
            return u'Ф' + b;
        if ((e >= 1 && e <= 3999) || (e >= 9000 && e <= 9999))
            return b;
        if (e >= 5000 && e <= 6999)
            return u'О' + b;
        if (e >= 7000 && e <= 8999)
            return u'Т' + b;
        return {};
    }
    // This type has no lower bound: zero and negative editions get the name too, whatever the
    // mode.
    if (type == kSbornicE80 && e <= 9999)
        return QStringLiteral("ВрСНиРс");
    return {};
}

// Reads a leading number with an optional minus and ignores the rest: "4001 a" gives 4001, a text
// without digits 0. Capping at 1000000000 on every digit keeps a long string of digits within an
// int.
int TForm1SourceKod::EditionNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        ++i;
    long long n = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        n = std::min<long long>(n * 10 + t[i].digitValue(), 1000000000LL);
    return int(negative ? -n : n);
}

QString TForm1SourceKod::MakeAlterKod(const QString& code, int e, const QString& baseType)
{
    QByteArray tip, sbor;
    if (!split(code, baseType, tip, sbor))
        return {};
    return SeriesPrefix(collectionType(tip, sbor), e, m_mode);
}

// Without a series name the text is returned alone, with no blank in front: "ФСЭМ" and "120345"
// give "ФСЭМ 120345", an empty prefix just "120345".
QString TForm1SourceKod::JoinAltKodAndName(const QString& code, int e, const QString& baseType, const QString& text)
{
    const QString prefix = MakeAlterKod(code, e, baseType).trimmed();
    return prefix.isEmpty() ? text : prefix + u' ' + text;
}

void TForm1SourceKod::MakeSrcAndAlterKod(const QString& code, const QString& edition, QString& src, QString& alt)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& type = state.Install.TipNB;
    src = MakeSourceKod(code, type, state.Install.KodAlter).trimmed();
    // No source code means no alternative code either; otherwise the join would leave a series
    // name with nothing after it.
    alt = src.isEmpty() ? QString() : JoinAltKodAndName(code, EditionNumber(edition), type, src);
}

// Returns the number of protocol lines, or -1 when the positions file does not open or has no
// SRC_NORM. Canceling or a failed chunk ends the walk early but still returns the lines of the
// chunks committed before.
int TForm1SourceKod::CheckSourceKod(const QString& protocolPath, ui::Feedback& progress)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDbfFile::TablePtr table;
    if (!OpenBase::OpenFile(table, state.Base.File(schema::TableId::OPoz).str(), {}))
        return -1;
    dbf::Table& t = *table;
    const dbf::Field* srcField = t.FindField("SRC_NORM");
    if (!srcField) {
        WDbfFile().Close(table);
        return -1;
    }
    const dbf::Field* altField = t.FindField("ALT_NORM");
    const int src = srcField->Index(), alt = altField ? altField->Index() : -1;

    QFile::remove(protocolPath);
    QFile protocol(protocolPath);
    // The check runs even if the protocol cannot be opened; its lines are then dropped, though
    // still counted.
    const bool open = protocol.open(QIODevice::WriteOnly);
    auto line = [&](const QString& text) {
        if (open)
            protocol.write(CodePage::toAnsi(text));
    };
    line(QStringLiteral("Протокол изменения исходных и альтернативных кодов у расценок и ресурсов\n\n"));

    const QString& type = state.Install.TipNB;
    const bool kodAlter = state.Install.KodAlter;
    TForm1KodNormativa codes(m_form);
    const qint64 count = t.RecordCount();
    progress.setRange(count);
    int lines = 0, shown = -1;
    // The rows changed since the last commit, and their protocol lines: a
    // chunk is committed whole, so the protocol never names a row put back.
    QStringList pending;
    constexpr int kChunk = 1000;
    QByteArray lastKey;
    QString code, source;
    bool splits = false;
    t.First();
    qint64 j = 0;
    // Handles up to kChunk rows and returns false only when the user cancels. The guard still ends
    // normally then, so rows already changed in this chunk are kept and their lines written.
    auto runChunk = [&] {
        int rows = 0;
        for (; rows < kChunk && j < count && !t.Eof(); ++rows, ++j) {
            const int percent = int(j * 100 / std::max<qint64>(count, 1));
            // Progress is touched only when the percentage rises, not on every row. Starting
            // `shown` at -1 makes the first row report as well.
            if (percent > shown) {
                shown = percent;
                if (progress.isCanceled())
                    return false;
                progress.setValue(j);
                if (progress.isCanceled())
                    return false;
            }
            const QByteArray tip = t.FieldByName("TIP").AsString(), sbor = t.FieldByName("SBOR").AsString(),
                             tabl = t.FieldByName("TABL").AsString(), poz = t.FieldByName("POZ").AsString();
            const QByteArray key = tip + '\0' + sbor + '\0' + tabl + '\0' + poz;
            // Neighbouring rows of one position share the codes worked out for the first of them.
            // The key holds zero bytes even when its parts are empty, so the first row read never
            // matches the empty lastKey.
            if (key != lastKey) {
                lastKey = key;
                code = codes.MakeKodNormativa({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)});
                source = sourceKod(code, type, kodAlter, &splits).trimmed();
            }
            // Continuation rows are corrected like first rows, but only the first row is named, so
            // a position does not repeat in the protocol for each of its rows.
            const bool first = t.FieldByName("ROST").Bytes() == PartOf<MainWindowState>(m_form).RowLetterFirst;
            // A code that cannot be split says nothing of its codes: they stay,
            // and a stored source code the check could not confirm is named.
            if (!splits) {
                if (first && !t.Fields(src)->Bytes().trimmed().isEmpty())
                    pending << QStringLiteral("%1 У позиции %2 код не разбирается, исходный и альтернативный коды не "
                                              "изменены\n")
                                   .arg(++lines)
                                   .arg(code);
                // The loop header advances only the counters, so the cursor has to be moved before
                // continuing.
                t.Next();
                continue;
            }
            QString stored = trimmedRight(CodePage::fromOem(t.Fields(src)->Bytes()));
            if (stored != trimmedRight(source)) {
                if (first)
                    pending << QStringLiteral("%1 У позиции %2 изменен исходный код\n").arg(++lines).arg(code);
                t.Edit();
                t.Fields(src)->SetAsString(CodePage::toOem(source));
                t.Post();
                m_wrote = true;
            }
            // An empty source code leaves the stored alternative code as it is. The edition is
            // taken from each row, not kept with the position's code.
            if (!source.isEmpty() && alt >= 0) {
                const int e = EditionNumber(CodePage::fromOem(TForm1KodNormativa(m_form).GetRedNormativa(t)));
                QString a = JoinAltKodAndName(code.trimmed(), e, type, source);
                while (!a.isEmpty() && a[0].isSpace())
                    a.remove(0, 1);
                if (trimmedRight(CodePage::fromOem(t.Fields(alt)->Bytes())) != trimmedRight(a)) {
                    if (first)
                        pending
                            << QStringLiteral("%1 У позиции %2 изменен альтернативный код\n").arg(++lines).arg(code);
                    t.Edit();
                    t.Fields(alt)->SetAsString(CodePage::toOem(a));
                    t.Post();
                    m_wrote = true;
                }
            }
            t.Next();
        }
        return true;
    };
    bool going = true;
    while (going && j < count && !t.Eof()) {
        // If the guard fails, the chunk's rows are put back, so its line count and pending lines
        // are discarded with them; otherwise the numbering would include lines that were never
        // written.
        const int linesBefore = lines;
        bool ran = true;
        if (!TWriteGuard::Run(QStringLiteral("Проверка исходных и альтернативных кодов"), [&] { ran = runChunk(); })) {
            lines = linesBefore;
            pending.clear();
            break;
        }
        for (const QString& l : pending)
            line(l);
        pending.clear();
        going = ran;
    }
    WDbfFile().Close(table);
    return lines;
}

void TForm1SourceKod::CheckSourceKodItem1Click(Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (ui::messageBox(
            QStringLiteral("Проверить и изменить исходные и альтернативные коды расценок и ресурсов по всей НБ?"),
            ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    const QString path = state.ProtocolFile();
    int lines = -1;
    {
        const CommandSpan span(m_form, QStringLiteral("Проверка исходных и альтернативных кодов"));
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        lines = CheckSourceKod(path, *progress);
    }
    if (lines < 0)
        return;
    // The check wrote through a table it opened itself, so the program's own positions table has
    // to read its rows again.
    if (dbf::Table* positions = state.O_POZ_Table.get())
        positions->Refresh();
    // The line count cannot decide this: a changed continuation row adds no line, while a code
    // that could not be split adds one without any change.
    if (m_wrote)
        ++state.ChangeCount;
    if (lines == 0)
        protocols.ShowProtocolFile();
    else
        protocols.ViewProtocolFile(path);
}
