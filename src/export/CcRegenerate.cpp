/*
 * Keeps the state and conversions for moving one collection between a DBF base and an exchange
 * folder. The constructor builds the category letter map and picks the folder; Init then sets the
 * report path and checks the base, so it must run before anything is reported. Messages either go
 * to a dialog or become report lines, and progress runs through an owner if there is one,
 * otherwise through a window held here whose cancel sticks until cleared. The rest turns packed
 * keys into printed codes and back, reshapes codes of kind 'M' into kind 'G', and converts
 * consumption values and texts between table layouts.
 */
#include "export/CcRegenerate.h"

#include "copypaste/CollectionTransfers.h"
#include "core/Commutils.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace ImpEx {

namespace {

// One category: its OEM byte as stored in the keys, the ASCII letter that stands for it in file
// names, and its readable name. The byte is unsigned because the values exceed 127; comparisons
// with key bytes cast it to char first, as plain char may be signed.
struct Letter {
    unsigned char oem;
    char latin;
    const char16_t* naim;
};

// In category order.
const Letter kLetters[] = {
    {133, 'E', u"Единичные расценки"},
    {145, 'C', u"Ценники на материалы"},
    {143, 'P', u"Прейскуранты"},
    {134, 'G', u"Железобетон"},
    {150, 'Z', u"Сборники на монтаж"},
    {149, 'X', u"Ценники на машины"},
    {144, 'R', u"Ремонтные расценки"},
    {138, 'K', u"Ремонтные расценки (капитальный ремонт)"},
    {147, 'Y', u"Укрупненные нормативы"},
    {135, 'L', u"Затраты труда"},
    {157, 'A', u"Эксплуатация зданий"},
    {129, 'B', u"Ремонт оборудования"},
    {146, 'T', u"Перевозка грузов, транспортные затраты"},
};

QString ansiUpper(char oem)
{
    return CodePage::fromOem(QByteArray(1, oem)).toUpper();
}

// Unpacks to the given number of characters and drops the padding blanks, so a short number prints
// without leading spaces.
QString unpackTrimmed(const TCommonDLL& dll, QByteArrayView packed, int digits)
{
    return QString::fromLatin1(dll.Upacks_r(packed, digits)).trimmed();
}

} // namespace

const QList<TIP_NAIM>& TipNaimList()
{
    // Built once, on the first call, and kept for the life of the program, so callers may hold the
    // returned reference. The order is that of kLetters.
    static const QList<TIP_NAIM> list = [] {
        QList<TIP_NAIM> l;
        for (const Letter& x : kLetters)
            l.append({char(x.oem), QString::fromUtf16(x.naim)});
        return l;
    }();
    return list;
}

// Only the address of dll is kept, so the object passed in must outlive this one.
CcBaseImpex::CcBaseImpex(const TCommonDLL& dll) : m_dll(&dll)
{
    m_kod = std::make_unique<ClGetKod>(*m_dll, QString());
}

void CcBaseImpex::FillKindLetters()
{
    m_kindLetters.clear();
    for (const Letter& x : kLetters) {
        // The map is keyed by the OEM byte, while TIP_fail is asked with the ANSI one. An empty
        // answer adds no entry, and KindLetter then gives 0 for that category.
        const QByteArray kind = m_dll->TIP_fail(QByteArray(1, char(CodePage::oemToAnsiByte(x.oem))));
        if (!kind.isEmpty())
            m_kindLetters[char(x.oem)] = char(QChar::fromLatin1(kind.at(0)).toUpper().toLatin1());
    }
}

char CcBaseImpex::KindLetter(char tip) const
{
    const auto it = m_kindLetters.find(tip);
    return it == m_kindLetters.end() ? 0 : it->second;
}

namespace {

// Runs while the base class is being initialised, so a null Dll ends in an exception before a
// reference is made from it.
const TCommonDLL& bindingOf(const CcRegenerate::Folders& folders)
{
    if (!folders.Dll)
        throw ELocException(QStringLiteral("TCommonDLL"));
    return *folders.Dll;
}

} // namespace

CcRegenerate::CcRegenerate(const Folders& folders, const StoredSbornik& sbornik)
    : CcBaseImpex(bindingOf(folders)), m_baseFolder(folders.BaseFolder), m_baseKind(folders.BaseKind),
      m_sbornik(sbornik), m_programFolder(folders.ProgramFolder), m_installFolder(folders.InstallFolder)
{
    FillKindLetters();
    m_settingsFile = m_programFolder + QStringLiteral("Kalmora/kalmora.ini");
    // The default folder; the remembered one below replaces it only if it is not blank and still
    // exists as a directory.
    m_exchangeFolder = m_installFolder + QStringLiteral("WR/");
    QString remembered;
    if (WIniFile().ReadString(m_settingsFile, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), remembered,
                              true) &&
        !remembered.trimmed().isEmpty()) {
        const QString folder = StoredPath::resolve(remembered.trimmed());
        if (QFileInfo(folder).isDir())
            SetExchangeFolder(folder);
    }
}

CcRegenerate::~CcRegenerate()
{
    m_report.close();
}

void CcRegenerate::SetExchangeFolder(const QString& folder)
{
    // The closing slash is part of the stored value, so file names can be appended directly.
    m_exchangeFolder = StoredPath::withSlash(folder);
}

// Returns false when the folder choice is refused, no base folder is set, or the book table of a
// kind '4' base can't be opened. The old report is removed before any of these exits.
bool CcRegenerate::Init(bool choose)
{
    // The report lies beside the program's protocols; an earlier run's goes.
    m_report.close();
    m_reportPath = m_programFolder + QStringLiteral("Kalmora/Log_Regenerate.txt");
    QDir().mkpath(QFileInfo(m_reportPath).path());
    QFile::remove(m_reportPath);
    if (choose) {
        // The dialog works on a copy, so a refused choice leaves the current exchange folder as it
        // was.
        QString folder = m_exchangeFolder;
        if (!ChooseFolder(folder))
            return false;
        SetExchangeFolder(folder);
    }
    if (m_baseFolder.isEmpty())
        return false;
    if (m_baseKind != '4')
        return true;
    // Only a probe: the table is opened to prove the base is usable and closed again at once.
    WDbfFile::TablePtr book;
    if (!WDbfFile().Open(book, StoredPath::resolve(m_baseFolder + QStringLiteral("Zen/n_knig.dbf")), 1))
        return false;
    WDbfFile().Close(book);
    return true;
}

// Closes the file so that it can be read. Call it after the last report line: a later WriteReport
// opens the file with Truncate and starts it anew.
QString CcRegenerate::GetReportFile()
{
    m_report.close();
    return m_reportPath;
}

// With log set, the text goes to the report under the collection's code, and the result is 0 only
// if this very call made the report fail, otherwise 1. Without log, the result is the user's
// answer from the message box.
int CcRegenerate::MessageOrLog(const QString& text, const QString& caption, int flags, bool log)
{
    if (log) {
        const bool failedBefore = m_reportFailed;
        WriteReport(CodePage::toAnsi(GetSbornikShowCode()) + "\r\n" + CodePage::toAnsi(text) + "\r\n\t" +
                    CodePage::toAnsi(caption) + "\r\n");
        return m_reportFailed && !failedBefore ? 0 : 1;
    }
    // The progress display is taken down while the box is open. An owner only hides its own, but a
    // window held here is destroyed and rebuilt from the saved stage caption and maximum, so it
    // stands at 0 until the next StepProgress.
    const bool shown = m_owner ? m_owner->ProgressVisible() : m_progress != nullptr;
    if (m_owner)
        m_owner->SetProgressVisible(false);
    else
        m_progress.reset();
    const ui::MsgResult answer =
        ui::messageBox(text, caption, (flags & MbYesNo) ? ui::MsgButtons::YesNo : ui::MsgButtons::Ok);
    if (shown) {
        if (m_owner)
            m_owner->SetProgressVisible(true);
        else
            ShowProgress(m_stageCaption, m_stageMax);
    }
    return int(answer);
}

void CcRegenerate::WriteReport(const QByteArray& lines)
{
    // Flag and counter change even when the file can't be written, so the run still counts as
    // having had errors.
    m_errorFlag = true;
    ++m_reportWrites;
    if (m_reportFailed)
        return;
    // Opened on the first line only, so a run with nothing to report leaves no file behind.
    if (!m_report.isOpen()) {
        m_report.setFileName(m_reportPath);
        if (m_reportPath.isEmpty() || !m_report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Once a run; the lines are not written anywhere else.
            m_reportFailed = true;
            ui::showMessage(QStringLiteral("Ошибка при формировании файла отчета"));
            return;
        }
    }
    // Flushed after each record. A short write or failed flush ends reporting, and the user is
    // told once, because later calls return early on m_reportFailed.
    if (m_report.write(lines) != lines.size() || !m_report.flush()) {
        m_reportFailed = true;
        m_report.close();
        ui::showMessage(QStringLiteral("Ошибка при формировании файла отчета"));
    }
}

// Reuses an open window and restarts its range, so successive stages share one window.
void CcRegenerate::ShowProgress(const QString& caption, int max)
{
    if (!m_progress)
        m_progress = ui::progress().begin(m_progressCaption);
    m_progress->setText(caption);
    m_progress->setRange(max);
    m_progress->setValue(0);
}

bool CcRegenerate::StartProgress(const QString& caption, int max)
{
    // Saved before anything else, since MessageOrLog needs both to rebuild the window after a box.
    m_stageCaption = caption;
    m_stageMax = max;
    if (m_owner) {
        m_owner->StartProgress(caption, max);
        return true;
    }
    // The window is about to go, so its cancel is copied to m_canceled; every later stage is then
    // refused until ClearCancel.
    if (m_canceled || (m_progress && m_progress->isCanceled())) {
        m_canceled = true;
        m_progress.reset();
        return false;
    }
    ShowProgress(caption, max);
    return true;
}

// False tells the caller to stop its loop. With an owner, or with no window open and no cancel
// recorded, the answer is true.
bool CcRegenerate::StepProgress(int position)
{
    if (m_owner) {
        m_owner->StepProgress(position);
        return true;
    }
    if (m_canceled || (m_progress && m_progress->isCanceled())) {
        m_canceled = true;
        m_progress.reset();
        return false;
    }
    if (m_progress) {
        m_progress->setValue(position);
        // A cancel the window took meanwhile ends the stage now.
        if (m_progress->isCanceled()) {
            m_canceled = true;
            m_progress.reset();
            return false;
        }
    }
    return true;
}

void CcRegenerate::SetProgressCaption(const QString& caption)
{
    // The caption is handed over only when a window is created, so a changed one drops the old
    // window and the next stage opens a new one.
    if (caption != m_progressCaption)
        m_progress.reset();
    m_progressCaption = caption;
}

void CcRegenerate::ClearCancel()
{
    m_canceled = false;
    // The window remembers its own cancel. Left in place, it would make the next StartProgress set
    // m_canceled again.
    if (m_progress && m_progress->isCanceled())
        m_progress.reset();
}

void CcRegenerate::HideProgress()
{
    m_progress.reset();
}

QString CcRegenerate::GetSbornikShowCode() const
{
    return MakeSbornikShowCode(m_baseKind, m_sbornik.TIP, m_sbornik.SBOR, m_sbornik.TABL);
}

QString CcRegenerate::GetSbornikCode(bool latin) const
{
    return MakeSbornikCode(m_baseKind, m_sbornik.TIP, m_sbornik.SBOR, m_sbornik.TABL, latin);
}

// For example, letter 'n' with TIP byte 133 and SBOR unpacking to 12 gives "NE12"; in a kind '4'
// base with TABL starting with byte 145 it is "NE12C".
QString CcRegenerate::GetExchangeFileStem(char letter) const
{
    return QChar::fromLatin1(letter).toUpper() + GetSbornikCode(true);
}

bool CcRegenerate::HasLatinLetter(char tip)
{
    return LatinLetter(tip) != 0;
}

// Gives 0 for a byte that is not in the table; HasLatinLetter and the code builders rely on that.
char CcRegenerate::LatinLetter(char tip)
{
    for (const Letter& x : kLetters)
        if (char(x.oem) == tip)
            return x.latin;
    return 0;
}

QString CcRegenerate::MakeSbornikCode(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                      bool latin) const
{
    if (tip.isEmpty())
        return {};
    QString code;
    if (latin) {
        const char l = LatinLetter(tip.at(0));
        // A category without a Latin letter yields an empty code rather than one lacking its first
        // letter.
        if (!l)
            return {};
        code = QChar::fromLatin1(l);
    } else {
        code = ansiUpper(tip.at(0));
    }
    // Padded or cut to exactly three bytes, because the split below takes fixed positions.
    const QByteArray s = sbor.leftJustified(3, ' ', true);
    // Kind 'M' keeps two numbers in the three bytes: one byte gives two digits, the other two give
    // four. Unpacked as " 1" and "   5" they print as "1.5". Other kinds hold a single six-digit
    // number.
    if (kind == 'M')
        code += unpackTrimmed(*m_dll, s.left(1), 2) + u'.' + unpackTrimmed(*m_dll, s.mid(1, 2), 4);
    else
        code += unpackTrimmed(*m_dll, s, 6);
    if (kind == '4' && !tabl.isEmpty() && tabl.at(0) != ' ') {
        // The part letter as the folder's scan reads it back: its Latin
        // look-alike, else the letter itself.
        const char l = latin ? LatinLetter(tabl.at(0)) : 0;
        code += l ? QString(QChar::fromLatin1(l)) : ansiUpper(tabl.at(0));
    }
    return code;
}

// The form for people: unlike MakeSbornikCode it prints the whole tip, never a Latin letter, and
// puts a dash before the part letter.
QString CcRegenerate::MakeSbornikShowCode(char kind, const QByteArray& tip, const QByteArray& sbor,
                                          const QByteArray& tabl) const
{
    if (tip.isEmpty())
        return {};
    QString code = CodePage::fromOem(tip).toUpper();
    const QByteArray s = sbor.leftJustified(3, ' ', true);
    if (kind == 'M')
        code += unpackTrimmed(*m_dll, s.left(1), 2) + u'.' + unpackTrimmed(*m_dll, s.mid(1, 2), 4);
    else
        code += unpackTrimmed(*m_dll, s, 6);
    if (kind == '4' && !tabl.isEmpty() && tabl.at(0) != ' ')
        code += u'-' + ansiUpper(tabl.at(0));
    return code;
}

// Kind '4' is printed by Sbor_NORM_up from one joined key, other kinds by MakeKod with an empty
// position. An ECommonDll becomes an empty code for kind '4' only; for other kinds it passes on to
// the caller, as ConvertUkrTableKeyMToG expects.
QString CcRegenerate::MakeShifr(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    QString code;
    if (kind == '4') {
        QByteArray key = tip.left(1) + sbor.leftJustified(3, ' ', true) + tabl.leftJustified(3, ' ', true);
        if (!key.isEmpty())
            key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
        try {
            code = CodePage::fromOem(m_dll->Sbor_NORM_up(key, kind)).trimmed();
        } catch (const ECommonDll&) {
            code.clear();
        }
    } else {
        if (!m_kod->MakeKod({tip, sbor, tabl, QByteArray()}, kind, code))
            code.clear();
    }
    // Empty trailing parts can leave dashes at the end: "12-3--" becomes "12-3".
    while (code.endsWith(u'-'))
        code.chop(1);
    return code;
}

QString CcRegenerate::MakeKodFromPacked(char kind, const QByteArray& code) const
{
    // The layout is fixed at 1 + 3 + 3 + 3 bytes for tip, sbor, tabl and position; any other
    // length gives an empty code.
    if (code.size() != 10)
        return {};
    QString text;
    try {
        if (!m_kod->MakeKod({code.left(1), code.mid(1, 3), code.mid(4, 3), code.mid(7, 3)}, kind, text))
            return {};
    } catch (const ECommonDll&) {
        return {};
    }
    return text;
}

namespace {

// "У" (or a digit when digits) + digits + "." at the start; the groups of the
// code with its first "." read as "-".
std::optional<QStringList> ukrGroups(const QString& code, bool digits, int count)
{
    static const QRegularExpression letter(QStringLiteral("^У[0-9]*\\."));
    static const QRegularExpression digit(QStringLiteral("^[0-9][0-9]*\\."));
    if (!(digits ? digit : letter).match(code).hasMatch())
        return std::nullopt;
    QString text = code;
    // The match above guarantees a dot. Only the first is replaced, so "У1.2-3-4" splits into
    // "У1", "2", "3", "4".
    text[text.indexOf(u'.')] = u'-';
    const QStringList groups = text.trimmed().split(u'-');
    // The exact count tells a norm code (4 groups) from a table code (3).
    if (groups.size() != count)
        return std::nullopt;
    return groups;
}

// Pads only; a group already wider than width is kept whole.
QString leftZeros(const QString& group, int width)
{
    return group.size() < width ? QString(width - group.size(), u'0') + group : group;
}

} // namespace

// "У1.2-3-4" becomes "У01-02-003-04". Codes of another form give nullopt.
std::optional<QString> CcRegenerate::NormalizeUkrNormCode(const QString& code)
{
    const std::optional<QStringList> g = ukrGroups(code, false, 4);
    if (!g)
        return std::nullopt;
    QString first = (*g)[0];
    // Two characters mean the letter and a single digit, so the zero goes between them; "У12"
    // stays as it is.
    if (first.size() == 2)
        first.insert(1, u'0');
    return first + u'-' + leftZeros((*g)[1], 2) + u'-' + leftZeros((*g)[2], 3) + u'-' + leftZeros((*g)[3], 2);
}

std::optional<QString> CcRegenerate::NormalizeUkrTableCode(const QString& code)
{
    const std::optional<QStringList> g = ukrGroups(code, false, 3);
    if (!g)
        return std::nullopt;
    QString first = (*g)[0];
    if (first.size() == 2)
        first.insert(1, u'0');
    return first + u'-' + leftZeros((*g)[1], 2) + u'-' + leftZeros((*g)[2], 3);
}

// The variant without the letter pads the first group only: "1.2-3" becomes "01-2-3".
std::optional<QString> CcRegenerate::NormalizeUkrTableCodeDigits(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    const std::optional<QStringList> g = ukrGroups(code, true, 3);
    if (!g)
        return std::nullopt;
    return leftZeros((*g)[0], 2) + u'-' + (*g)[1] + u'-' + (*g)[2];
}

// Takes what stands before the dot and pads it: "У1.5" gives "У01". At least one digit must follow
// the letter.
std::optional<QString> CcRegenerate::GetUkrSbornikPart(const QString& code)
{
    static const QRegularExpression form(QStringLiteral("^У[0-9]+\\."));
    if (!form.match(code).hasMatch() || code.indexOf(u'.') < 2)
        return std::nullopt;
    QString part = code.left(code.indexOf(u'.'));
    if (part.size() == 2)
        part.insert(1, u'0');
    return part;
}

// Prints the 'M' key, normalizes the text and splits it again as a 'G' code. Both outputs are
// cleared first and filled together, so after false they are empty; an ECommonDll also ends as
// false.
bool CcRegenerate::ConvertUkrNormKeyMToG(const ClGetKod::Parts& key, QString& code, ClGetKod::Parts& gKey) const
{
    code.clear();
    gKey = {};
    QString printed;
    try {
        if (!m_kod->MakeKod(key, 'M', printed))
            return false;
        const std::optional<QString> normal = NormalizeUkrNormCode(printed);
        if (!normal || !m_kod->SplitKod(*normal, 'G', false, gKey)) {
            gKey = {};
            return false;
        }
        code = *normal;
    } catch (const ECommonDll&) {
        gKey = {};
        return false;
    }
    return true;
}

bool CcRegenerate::ConvertUkrTableKeyMToG(const ClGetKod::Parts& key, QString& code, ClGetKod::Parts& gKey) const
{
    code.clear();
    gKey = {};
    try {
        const std::optional<QString> normal = NormalizeUkrTableCode(MakeShifr('M', key.tip, key.sbor, key.tabl));
        // A table code has no position, so "-01" is added to give SplitKod a full four-group code;
        // the made-up position is cleared from the key afterwards.
        if (!normal || !m_kod->SplitKod(*normal + QStringLiteral("-01"), 'G', false, gKey)) {
            gKey = {};
            return false;
        }
        gKey.poz.clear();
        code = *normal;
    } catch (const ECommonDll&) {
        gKey = {};
        return false;
    }
    return true;
}

// Only the number before the dot survives, so "У1.5" and "У1.6" lead to the same 'G' collection.
// The table and position appended for SplitKod are fillers, and just tip and sbor are taken from
// its result.
bool CcRegenerate::ConvertUkrSbornikKeyMToG(const QByteArray& tip, const QByteArray& sbor, QByteArray& gTip,
                                            QByteArray& gSbor) const
{
    gTip.clear();
    gSbor.clear();
    const std::optional<QString> part = GetUkrSbornikPart(MakeSbornikShowCode('M', tip, sbor, QByteArray()));
    ClGetKod::Parts key;
    try {
        if (!part || !m_kod->SplitKod(*part + QStringLiteral("-01-001-01"), 'G', false, key))
            return false;
    } catch (const ECommonDll&) {
        return false;
    }
    gTip = key.tip;
    gSbor = key.sbor;
    return true;
}

// The width is in packed bytes, two digits each: 45 with width 2 is packed from "  45". A number
// with more digits is not cut, so it must fit the width.
QByteArray CcRegenerate::PackNumber(qint64 number, int width) const
{
    return m_dll->Upacks_u(QByteArray::number(number).rightJustified(2 * width, ' '));
}

// Reverses PackNumber. Short input is padded with blanks, reading stops at the first character
// that is not a digit, and a blank field gives 0.
qint64 CcRegenerate::UnpackNumber(const QByteArray& packed, int width) const
{
    const QByteArray digits = m_dll->Upacks_r(packed.leftJustified(width, ' '), 2 * width).trimmed();
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Mode 1 divides by ratio, any other mode multiplies. Text that is blank, has no digit or contains
// "П" is returned untouched, before ratio is looked at.
QString CcRegenerate::ConvertRash(const QString& text, double ratio, int mode)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'П') ||
        std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return text;
    if (std::fabs(ratio) < 1e-8 && mode == 1)
        throw ELocException(QStringLiteral("ошибка конвертирования (деление расхода ресурса на ноль)"));
    // A ratio of 1 returns the original text, so its own spelling of the number is kept.
    if (std::fabs(ratio - 1) < 1e-8)
        return text;
    const double value = CheckNumberStr(trimmed, QStringLiteral("0"), QStringLiteral("0")).toDouble();
    const double result = mode == 1 ? value / ratio : value * ratio;
    // "0.##########": at most ten decimals, no trailing zeros.
    QString out = QString::number(result, 'f', 10);
    // Requiring a dot stops the trimming at the whole part: "100.0000000000" ends as "100", not
    // "1". A value of 25 divided by 10 goes from "2.5000000000" to "2.5" and is returned as "2,5".
    while (out.contains(u'.') && (out.endsWith(u'0') || out.endsWith(u'.')))
        out.chop(1);
    // A tiny negative result rounds to "-0.0000000000" and would otherwise keep its sign.
    if (out == QLatin1String("-0"))
        out = QStringLiteral("0");
    out.replace(u'.', u',');
    return out;
}

// Must succeed before NextKei is used. The old generator is dropped first and the new one stored
// only after the whole table is read, so a failure leaves none. The table is left at its end.
void CcRegenerate::CheckKeiField(dbf::Table& units)
{
    m_kei.reset();
    dbf::Field* kei = units.FindField("KEI");
    const int width = kei ? kei->Def().width : 0;
    // A missing field has width 0 and is refused here too, so kei is not null in the loop below.
    if (width != 1 && width != 2)
        throw EAbort(QStringLiteral("Недопустимый размер поля KEI таблицы единиц измерения"));
    auto generator = std::make_unique<TEdIzKei>(width);
    for (units.First(); !units.Eof(); units.Next())
        generator->AddUsedKey(kei->AsString().leftJustified(width, ' '));
    m_kei = std::move(generator);
}

QByteArray CcRegenerate::NextKei()
{
    if (!m_kei)
        throw ELocException(QStringLiteral("CcRegenerate::NextKei"));
    return m_kei->NextKey();
}

QString CcRegenerate::GetNameFieldRash(dbf::Table& table)
{
    // The order matters when a table has several of these fields: the first name found wins.
    for (const char* name : {"RASH_1", "RASH_6", "RASH"})
        if (table.FindField(name))
            return QString::fromLatin1(name);
    throw ELocException(QStringLiteral("Ошибка: Не найдено поле RASH в таблице ") + table.TableName() +
                        QStringLiteral(". ") + QStringLiteral("CcRegenerate::GetNameFieldRash"));
}

CcRegenerate::RashInfo CcRegenerate::GetRashFieldInfo(dbf::Table& table)
{
    const QString name = GetNameFieldRash(table);
    RashInfo info;
    // RASH_1 holds one value; RASH_6 and RASH are both read as six equal slices, so a width of 60
    // gives slices of 10.
    info.slices = name == QLatin1String("RASH_1") ? 1 : 6;
    info.width = table.FieldByName(name).Def().width;
    info.sliceWidth = info.width / info.slices;
    return info;
}

// Compares the table's current record. Trailing blanks don't count, and a table lacking either
// field never matches.
bool CcRegenerate::IsCurrentSbornik(dbf::Table& table) const
{
    dbf::Field* tip = table.FindField("Tip");
    dbf::Field* sbor = table.FindField("Sbor");
    return tip && sbor && TrimRightBlanks(tip->AsString()) == TrimRightBlanks(m_sbornik.TIP) &&
           TrimRightBlanks(sbor->AsString()) == TrimRightBlanks(m_sbornik.SBOR);
}

// The part letter restricts records only in a kind '4' base whose TABL starts with a nonblank
// byte; otherwise every record belongs. With a restriction, a table without TABL matches nothing.
bool CcRegenerate::InSbornikPart(dbf::Table& table) const
{
    if (m_baseKind != '4' || m_sbornik.TABL.isEmpty() || m_sbornik.TABL.at(0) == ' ')
        return true;
    dbf::Field* tabl = table.FindField("TABL");
    return tabl && tabl->Bytes().size() > 0 && tabl->Bytes().at(0) == m_sbornik.TABL.at(0);
}

// "E1-2-15" gives "15"; a code without a dash is returned whole.
QString CcRegenerate::GetLastCodePart(const QString& code)
{
    const qsizetype dash = code.lastIndexOf(u'-');
    return dash < 0 ? code : code.mid(dash + 1);
}

bool CcRegenerate::HasNaimField(dbf::Table& table)
{
    return table.FindField("NAIM") != nullptr;
}

// The presence of NAIM alone decides names and code page together: plain names mean OEM text, the
// _W names ANSI. The _W fields themselves are not checked for.
CcRegenerate::InfoDirection CcRegenerate::Detect(dbf::Table& table)
{
    InfoDirection d;
    if (HasNaimField(table)) {
        d = {QStringLiteral("NAIM"), QStringLiteral("ED_IZ"), QStringLiteral("ED_COOT"), CodePageSide::Oem};
    } else {
        d = {QStringLiteral("NAIM_W"), QStringLiteral("ED_IZ_W"), QStringLiteral("ED_COOT_W"), CodePageSide::Ansi};
    }
    return d;
}

void CcRegenerate::DetectSourceNameFields(dbf::Table& table)
{
    m_source = Detect(table);
}

void CcRegenerate::DetectTargetNameFields(dbf::Table& table)
{
    m_target = Detect(table);
}

// Needs both DetectSourceNameFields and DetectTargetNameFields to have run, as the direction comes
// from the two sides they set. Equal known sides return the bytes unchanged, and an Unknown side
// throws instead of passing text through unconverted.
QByteArray CcRegenerate::ConvertText(const QByteArray& text) const
{
    if (m_source.codePage == m_target.codePage && m_source.codePage != CodePageSide::Unknown)
        return text;
    if (m_source.codePage == CodePageSide::Ansi && m_target.codePage == CodePageSide::Oem)
        return CodePage::ansiToOem(text);
    if (m_source.codePage == CodePageSide::Oem && m_target.codePage == CodePageSide::Ansi)
        return CodePage::oemToAnsi(text);
    throw ELocException(QStringLiteral("ошибка конвертирования"));
}

} // namespace ImpEx
