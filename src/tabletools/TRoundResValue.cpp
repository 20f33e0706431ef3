/*
 * Recomputes packed consumption values in two tables: each value is unpacked to text, given a new
 * text, and packed back when the text differs. Open supplies the folder, base kind and collection
 * classifier that a rounding run depends on, so it comes first. Both public run methods go through
 * run, which opens the tables, passes them to resourcePart and then replacements, and closes them
 * on success or failure. The two passes share newValue for the decision and m_changed for the
 * tally.
 */
#include "tabletools/TRoundResValue.h"

#include "core/ClGetKod.h"
#include "core/Commutils.h"
#include "core/Oemutils.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "tabletools/RoundValue.h"

#include <QDir>

namespace {

constexpr int kLabour = 23; // the machine operators' labour "З1000-0001"
const QString kLabourCode = QStringLiteral("З1000-0001");

// Rounding skips these norm types; trimming zeros does not consult the list. Type 0 is also what
// SbornicType returns without a classifier, so rounding then changes nothing.
bool leftAlone(int normType)
{
    switch (normType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 22:
    case 23:
    case 26:
        return true;
    default:
        return false;
    }
}

QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

// Keeps each part of a joined key at its declared width. Without the padding, "1" + "23" and "12"
// + "3" would both give "123" and two norms would look like one.
QByteArray fieldBytes(dbf::Table& t, const char* name)
{
    dbf::Field& f = t.FieldByName(name);
    return padded(f.Bytes(), f.Def().width);
}

QByteArray upFirst(QByteArray code)
{
    if (!code.isEmpty())
        code[0] = char(OemUpCase((unsigned char)code[0]));
    return code;
}

} // namespace

TRoundResValue::TRoundResValue(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback) {}

TRoundResValue::~TRoundResValue()
{
    // An exception leaving a destructor would end the program, so a failing close is swallowed
    // here.
    try {
        Close();
    } catch (...) {
    }
}

void TRoundResValue::Open(const QString& baseFolder, const QString& baseType)
{
    BaseKind = baseType.isEmpty() ? 0 : baseType[0].toLatin1();
    CloseTables();
    m_zen = Connect(baseFolder + QStringLiteral("/ZEN"));
    // Built after BaseKind is set, since the classifier takes it; a repeated Open replaces the
    // previous one. A literal that cannot be converted yields an empty key instead of an
    // exception.
    m_types.emplace(BaseKind, [this](const QByteArray& literal) {
        try {
            return CodeToKeyCallback(CodePage::fromAnsi(literal));
        } catch (const std::exception&) {
            return QByteArray();
        }
    });
}

void TRoundResValue::Close()
{
    CloseTables();
    m_zen.clear();
    m_types.reset();
}

void TRoundResValue::CloseTables()
{
    tbR.Close();
    tbRzam.Close();
}

void TRoundResValue::RunForUF()
{
    run(Mode::Round);
}

void TRoundResValue::RunExcludingZero()
{
    run(Mode::TrimZeros);
}

// Chooses by the resource's type first; the norm's type matters for labour alone. Labour in a norm
// of type 10 gets 4 decimals, in a norm of type 5 it gets 2, and a resource of type 4 gets 7
// whatever the norm.
std::optional<int> TRoundResValue::Decimals(int normType, int resourceType)
{
    switch (resourceType) {
    case 4:
        return 7;
    case kLabour:
        return normType == 10 || normType == 24 || normType == 25 ? 4 : 2;
    case 3:
    case 9:
    case 22:
        return 4;
    default:
        return std::nullopt;
    }
}

// Looks up a four-byte key, the upper-cased letter and the collection padded to three bytes: the
// same shape resourcePart cuts from a slot with code.left(4).
int TRoundResValue::SbornicType(const QByteArray& tip, const QByteArray& sbor) const
{
    uint8_t type = 0;
    if (m_types)
        m_types->GetType(upFirst(tip) + padded(sbor, 3), type);
    return type;
}

// An empty result means keep the stored value: the resource type has no rule, or the new text
// equals the old. TrimZeros ignores both type arguments, so callers leave them 0 in that mode.
std::optional<QString> TRoundResValue::newValue(Mode mode, const QString& old, int normType, int resourceType) const
{
    QString next;
    if (mode == Mode::TrimZeros) {
        next = tabletools::TrimZeros(old);
    } else {
        const std::optional<int> decimals = Decimals(normType, resourceType);
        if (!decimals)
            return std::nullopt;
        next = tabletools::RoundValueText(old, *decimals);
    }
    if (next == old)
        return std::nullopt;
    return next;
}

QString TRoundResValue::normCode(dbf::Table& t) const
{
    const ClGetKod kod(m_dll, QString());
    QString code;
    kod.MakeKod({t.FieldByName("TIP").AsString(), padded(t.FieldByName("SBOR").Bytes(), 3),
                 padded(t.FieldByName("TABL").Bytes(), 3), padded(t.FieldByName("POZ").Bytes(), 3)},
                BaseKind, code);
    return code;
}

void TRoundResValue::run(Mode mode)
{
    m_changed = 0;
    try {
        ClearLog();
        OpenTable(tbR, m_zen, QStringLiteral("r_poz_c.dbf"));
        OpenTable(tbRzam, m_zen, QStringLiteral("r_zamena.dbf"));
        // The total counts the rows of both tables, so each pass has to call Step once per row,
        // skipped rows included.
        Progress(tbR.RecordCount() + tbRzam.RecordCount(), 0);
        Stage(QStringLiteral("Ресурсная часть"));
        resourcePart(mode);
        Stage(QStringLiteral("Таблица замены ресурсов"));
        replacements(mode);
    } catch (...) {
        CloseTables();
        SaveLog();
        throw;
    }
    CloseTables();
    SaveLog();
}

void TRoundResValue::resourcePart(Mode mode)
{
    // A row carries one slot when RASH_1 exists and six otherwise, laid end to end in both KOD and
    // the consumption field.
    const int n = tbR.FindField("RASH_1") ? 1 : 6;
    const char* consumption = tbR.FindField("RASH_1") ? "RASH_1" : tbR.FindField("RASH_6") ? "RASH_6" : "RASH";
    const int rashWidth = tbR.FieldByName(consumption).Def().width;
    // Two characters pack into one byte: a six-slot field of 48 bytes gives 8 bytes a slot, and 16
    // characters once unpacked.
    const int wr = rashWidth / n;
    const int kodWidth = tbR.FieldByName("KOD").Def().width;
    int wk = 0;
    QByteArray empty;
    // The code width decides the layout: with six slots, 60 bytes mean 10 a code and 24 mean 4.
    // Any other width is refused before the index is built or a row changed.
    if (kodWidth == n * 10) {
        wk = 10;
        empty = QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);
    } else if (kodWidth == n * 4) {
        wk = 4;
        empty = QByteArray(" \x11\x11\x11", 4);
    } else {
        throw EBaseLocExcept(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(kodWidth));
    }
    // The markers are packed once so that slots can be compared as stored bytes, without unpacking
    // each.
    const QByteArray blank = m_dll.Upacks_u(QByteArray(2 * wr, ' '));
    const QByteArray dashes = m_dll.Upacks_u(QByteArray("---").leftJustified(2 * wr, ' '));
    // Stays empty when zeros are trimmed or the code does not split, and the labour test below is
    // then skipped.
    QByteArray labour;
    if (mode == Mode::Round) {
        ClGetKod::Parts parts;
        if (ClGetKod(m_dll, QString()).SplitKod(kLabourCode, BaseKind, false, parts))
            labour = parts.joined();
    }
    const ClGetKod kod(m_dll, QString());

    const QString tag = QStringLiteral("TSTP_IND");
    // Puts the rows of one norm together, so that its type is looked up once per norm rather than
    // once per row.
    RebuildIndex(tbR, tag, QStringLiteral("TIP+SBOR+TABL+POZ"));
    try {
        QByteArray lastKey;
        bool first = true;
        int normType = 0;
        for (tbR.First(); !tbR.Eof(); tbR.Next()) {
            const QByteArray codes = fieldBytes(tbR, "KOD");
            QByteArray values = fieldBytes(tbR, consumption);
            const QByteArray key =
                fieldBytes(tbR, "TIP") + fieldBytes(tbR, "SBOR") + fieldBytes(tbR, "TABL") + fieldBytes(tbR, "POZ");
            if (mode == Mode::Round && (first || key != lastKey)) {
                normType = SbornicType(tbR.FieldByName("TIP").AsString(), tbR.FieldByName("SBOR").AsString());
                lastKey = key;
                first = false;
            }
            bool changed = false;
            for (int i = 0; i < n; ++i) {
                // The type belongs to the norm, so leaving the loop skips every slot of the row
                // while Step below still runs.
                if (mode == Mode::Round && leftAlone(normType))
                    break;
                const QByteArray code = codes.mid(i * wk, wk);
                const QByteArray slice = values.mid(i * wr, wr);
                if (code == empty || slice == blank || slice == dashes)
                    continue;
                const QString old = CodePage::fromOem(m_dll.Upacks_r(slice, 2 * wr)).trimmed();
                int resourceType = 0;
                if (mode == Mode::Round) {
                    // Tested on the whole code before the classifier, which sees just the first
                    // four bytes and could not tell this resource from others of its collection.
                    if (!labour.isEmpty() && code == labour)
                        resourceType = kLabour;
                    else if (m_types) {
                        uint8_t t = 0;
                        m_types->GetType(upFirst(code.left(4)), t);
                        resourceType = t;
                    }
                }
                const std::optional<QString> next = newValue(mode, old, normType, resourceType);
                if (!next)
                    continue;
                QString resource;
                // For a four-byte code the last two parts lie past its end and come out empty.
                kod.MakeKod({code.mid(0, 1), code.mid(1, 3), code.mid(4, 3), code.mid(7, 3)}, BaseKind, resource);
                values.replace(i * wr, wr, m_dll.Upacks_u(CodePage::toOem(*next).leftJustified(2 * wr, ' ')));
                changed = true;
                ++m_changed;
                Log(normCode(tbR),
                    QStringLiteral("расход ресурса ") + resource + u' ' + old + QStringLiteral(" заменен на ") + *next);
            }
            if (changed) {
                // The consumption field is not in the index expression, so the write does not move
                // the row within the walk.
                tbR.Edit();
                tbR.FieldByName(consumption).SetAsString(values);
                tbR.Post();
            }
            Step();
        }
    } catch (...) {
        DropIndex(tbR, tag);
        throw;
    }
    DropIndex(tbR, tag);
}

void TRoundResValue::replacements(Mode mode)
{
    const int s = tbRzam.FieldByName("RASH_OLD").Def().width;
    if (tbRzam.FieldByName("RASH_NEW").Def().width != s)
        throw EBaseLocExcept(QStringLiteral("Ошибка при обработке таблицы замены ресурсов"));
    const QByteArray blank = m_dll.Upacks_u(QByteArray(2 * s, ' '));
    const QByteArray dashes = m_dll.Upacks_u(QByteArray("---").leftJustified(2 * s, ' '));
    const ClGetKod kod(m_dll, QString());
    ClGetKod::Parts labour;
    bool hasLabour = false;
    if (mode == Mode::Round)
        hasLabour = kod.SplitKod(kLabourCode, BaseKind, false, labour);

    struct Side {
        const char *tip, *sbor, *tabl, *poz, *rash;
        const char16_t* text;
    };
    static const Side kSides[] = {
        {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD", "RASH_OLD", u"расход старого ресурса "},
        {"TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW", "RASH_NEW", u"расход нового ресурса "},
    };

    const QString tag = QStringLiteral("TSTPIP_IND");
    RebuildIndex(tbRzam, tag, QStringLiteral("TIP+SBOR+TABL+POZ+ID+PORYADOK"));
    try {
        QByteArray lastKey;
        bool first = true;
        int normType = 0;
        for (tbRzam.First(); !tbRzam.Eof(); tbRzam.Next()) {
            const QByteArray key = fieldBytes(tbRzam, "TIP") + fieldBytes(tbRzam, "SBOR") + fieldBytes(tbRzam, "TABL") +
                                   fieldBytes(tbRzam, "POZ");
            if (mode == Mode::Round && (first || key != lastKey)) {
                normType = SbornicType(tbRzam.FieldByName("TIP").AsString(), tbRzam.FieldByName("SBOR").AsString());
                lastKey = key;
                first = false;
            }
            if (mode == Mode::Round && leftAlone(normType)) {
                Step();
                continue;
            }
            for (const Side& side : kSides) {
                const ClGetKod::Parts resource{
                    tbRzam.FieldByName(side.tip).AsString(), tbRzam.FieldByName(side.sbor).AsString(),
                    tbRzam.FieldByName(side.tabl).AsString(), tbRzam.FieldByName(side.poz).AsString()};
                if (resource.joined().isEmpty())
                    continue;
                const QByteArray value = fieldBytes(tbRzam, side.rash);
                if (value == blank || value == dashes)
                    continue;
                const QString old = CodePage::fromOem(m_dll.Upacks_r(value, 2 * s)).trimmed();
                int resourceType = 0;
                if (mode == Mode::Round) {
                    // The resource is stored in four fields here, so labour is compared part by
                    // part, with the trailing blanks of the split code removed.
                    if (hasLabour && resource.tip == TrimRightBlanks(labour.tip) &&
                        resource.sbor == TrimRightBlanks(labour.sbor) &&
                        resource.tabl == TrimRightBlanks(labour.tabl) && resource.poz == TrimRightBlanks(labour.poz))
                        resourceType = kLabour;
                    else
                        resourceType = SbornicType(resource.tip, resource.sbor);
                }
                const std::optional<QString> next = newValue(mode, old, normType, resourceType);
                if (!next)
                    continue;
                QString resourceCode;
                kod.MakeKod({resource.tip, padded(resource.sbor, 3), padded(resource.tabl, 3), padded(resource.poz, 3)},
                            BaseKind, resourceCode);
                // Each side is posted on its own, so a row in which both values change is written
                // twice.
                tbRzam.Edit();
                tbRzam.FieldByName(side.rash).SetAsString(
                    m_dll.Upacks_u(CodePage::toOem(*next).leftJustified(2 * s, ' ')));
                tbRzam.Post();
                ++m_changed;
                Log(normCode(tbRzam), QString::fromUtf16(side.text) + resourceCode + QStringLiteral(" ТЗР ") + old +
                                          QStringLiteral(" заменен на ") + *next);
            }
            Step();
        }
    } catch (...) {
        DropIndex(tbRzam, tag);
        throw;
    }
    DropIndex(tbRzam, tag);
}
