/*
 * Repacks the resource rows of a norm from the exchange table's layout to the base's, where a row
 * holds either one resource or six side by side in fixed-width slots. LayoutOf measures a table,
 * mode compares the two layouts, and Repack cuts, joins or keeps the rows accordingly. Each slot's
 * code goes through Code first, because the factor it returns is needed by ConvertRash for the
 * quantity of the same slot. A quantity that can't fit the base slot surfaces from Repack as a
 * SlotOverflow carrying the resource code.
 */
#include "import/ResourceSlots.h"

#include "core/Rounding.h"
#include "core/TCommonDLL.h"
#include "export/CcRegenerate.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"

#include <algorithm>
#include <cmath>

namespace ImpEx {

namespace {

// The comparison is exact, so the name must come in upper case. Fields not listed here go into
// Layout::other and are carried over by width alone.
bool isSlotField(const QString& upper)
{
    static const char* const names[] = {"TIP",    "SBOR",   "TABL", "POZ",     "KOD",
                                        "RASH_1", "RASH_6", "RASH", "R_KPRIV", "R_KEI"};
    for (const char* n : names)
        if (upper == QLatin1String(n))
            return true;
    return false;
}

// The last argument makes leftJustified cut as well as pad, so the result has exactly the given
// size: "12345" at size 3 becomes "123".
QByteArray padRight(const QByteArray& bytes, int size, char with = ' ')
{
    return bytes.leftJustified(size, with, true);
}

// A number text cut to `room` characters by rounding its decimals (half away
// from zero); empty when its whole part does not fit.
QString fitted(const QString& text, int room)
{
    if (text.size() <= room)
        return text;
    // A dot at position room is still accepted, as the whole part then fills the room exactly and
    // the decimals are dropped.
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0 || dot > room)
        return {};
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return {};
    // Starts with as many decimals as the room leaves: "12.3456" in 4 characters gets one and
    // becomes "12.3". Rounding can lengthen the whole part, so the size is checked again: "999.6"
    // in 3 characters rounds to "1000" and yields an empty result.
    for (int decimals = std::max(int(room - dot - 1), 0); decimals >= 0; --decimals) {
        const double rounded = rounding::halfAwayBinary(value, decimals);
        QString out = QString::number(rounded, 'f', decimals);
        // Zeros are stripped only after a decimal point; in a whole number such as "100" they are
        // part of the value.
        if (out.contains(u'.')) {
            while (out.endsWith(u'0'))
                out.chop(1);
            if (out.endsWith(u'.'))
                out.chop(1);
        }
        if (out.size() <= room)
            return out;
    }
    return {};
}

} // namespace

ResourceSlots::Layout ResourceSlots::LayoutOf(dbf::Table& table, int codeWidth)
{
    Layout l;
    l.rashField = CcRegenerate::GetNameFieldRash(table);
    l.perRow = l.rashField == QLatin1String("RASH_1") ? 1 : 6;
    l.rash = table.FieldByName(l.rashField).Def().width;
    // The second test rejects a field narrower than its number of slots, which would leave slots
    // of zero bytes.
    if (l.rash == 0 || l.rash / l.perRow == 0)
        throw ELocException(QStringLiteral("Ошибка определения размера \"Rash\"\nCcExport::Export_R Rash"));
    dbf::Field* kod = table.FindField("KOD");
    l.kod = kod ? kod->Def().width : 0;
    // With six slots and a codeWidth of 10, KOD must be 60 bytes wide. A table without KOD passes
    // with a width of 0.
    if (kod && l.kod != l.perRow * codeWidth)
        throw ELocException(QStringLiteral("Ошибка упаковки пустого кода ресурса\nCcExport::Export_R Kod"));
    if (dbf::Field* f = table.FindField("R_KPRIV"))
        l.kpriv = f->Def().width;
    if (dbf::Field* f = table.FindField("R_KEI"))
        l.kei = f->Def().width;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const QString upper = table.Fields(i)->FieldName().toUpper();
        if (!isSlotField(upper))
            l.other[upper] = table.Fields(i)->Def().width;
    }
    return l;
}

// A codeWidth other than 4 gets the ten-byte form, so the result suits slots of 4 or 10 bytes.
QByteArray ResourceSlots::EmptyCode(int codeWidth)
{
    return codeWidth == 4 ? QByteArray("\x20\x11\x11\x11", 4)
                          : QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);
}

ResourceSlots::ResourceSlots(const TCommonDLL& dll, Layout exchange, Layout base)
    : m_dll(dll), m_ex(std::move(exchange)), m_base(std::move(base))
{
}

// Equal refers to the number of slots per row; the widths of the slots may still differ. LayoutOf
// yields 1 or 6 slots, so Unsupported can arise just from layouts built in another way.
ResourceSlots::Mode ResourceSlots::mode() const
{
    if (m_ex.perRow == m_base.perRow)
        return Mode::Equal;
    if (m_ex.perRow == 1 && m_base.perRow > 1)
        return Mode::Grouping;
    if (m_ex.perRow > 1 && m_base.perRow == 1)
        return Mode::Splitting;
    return Mode::Unsupported;
}

QByteArray ResourceSlots::Code(const QByteArray& code, double& factor) const
{
    // Set before the early return, so an empty or unconverted code leaves the quantity unscaled.
    factor = 1.0;
    if (code == EmptyCode(int(code.size())) || !convertCode)
        return code;
    return padRight(convertCode(code, factor), int(code.size()));
}

QByteArray ResourceSlots::ConvertRash(const QByteArray& piece, double factor) const
{
    const int wx = m_ex.rashWidth(), wb = m_base.rashWidth();
    // A packed byte holds two characters, hence the doubled widths here and in the calls below.
    const QString text = QString::fromLatin1(m_dll.Upacks_r(piece, 2 * wx));
    QString converted = CcRegenerate::ConvertRash(text, factor, 0);
    // An unchanged piece keeps its bytes; an empty one stays blank.
    if (converted == text && wx == wb)
        return piece;
    // A slot of plain blanks stays blank in the base's width; an empty quantity stored in packed
    // form goes on to be packed again.
    if (converted.trimmed().isEmpty() && piece.count(' ') == piece.size())
        return QByteArray(wb, ' ');
    if (converted != text) {
        // The packed alphabet has "." and no ",".
        converted.replace(u',', u'.');
        converted = converted.trimmed();
        const QString fit = fitted(converted, 2 * wb);
        if (fit.isEmpty())
            throw SlotOverflow{};
        converted = fit;
    } else if (text.trimmed().size() > 2 * wb) {
        // The number is unchanged here, but the base slot is narrower. With 3 bytes there is room
        // for 6 characters, so "123.4567" becomes "123.46".
        const QString fit = fitted(text.trimmed(), 2 * wb);
        if (fit.isEmpty())
            throw SlotOverflow{};
        converted = fit;
    }
    return PackFieldText(m_dll, converted, 2 * wb);
}

QByteArray ResourceSlots::ConvertKpriv(const QByteArray& piece) const
{
    // Pieces of equal width keep their stored bytes; others are unpacked and packed again to the
    // base's width.
    if (piece.size() == m_base.kprivWidth())
        return piece;
    const QString text = QString::fromLatin1(m_dll.Upacks_r(piece, 2 * int(piece.size())));
    return PackFieldText(m_dll, text, 2 * m_base.kprivWidth());
}

QByteArray ResourceSlots::ConvertKei(const QByteArray& piece) const
{
    QByteArray key = piece;
    // convertUnit gets the key without its trailing blanks, and padRight restores the fixed width
    // afterwards.
    while (!key.isEmpty() && key.back() == ' ')
        key.chop(1);
    const QByteArray to = convertUnit ? convertUnit(key) : key;
    return padRight(to, m_base.keiWidth());
}

std::vector<ResourceSlots::Row> ResourceSlots::Repack(const std::vector<Row>& norm) const
{
    std::vector<Row> out;
    // These fields are carried over when both tables have them; otherwise the output row leaves
    // them empty.
    const bool kpriv = m_ex.kpriv > 0 && m_base.kpriv > 0;
    const bool kei = m_ex.kei > 0 && m_base.kei > 0;
    // ConvertRash does not know which resource it is working on, so the overflow is thrown again
    // with the source code of the slot.
    auto rash = [&](const QByteArray& piece, double factor, const QByteArray& code) {
        try {
            return ConvertRash(piece, factor);
        } catch (const SlotOverflow&) {
            throw SlotOverflow{code};
        }
    };
    switch (mode()) {
    case Mode::Equal:
        for (const Row& x : norm) {
            Row r;
            r.other = x.other;
            const int w = m_base.codeWidth(), n = m_base.perRow;
            // The factors are kept per slot because all codes of the row are converted before its
            // quantities.
            std::vector<double> factors(size_t(n), 1.0);
            std::vector<QByteArray> codes(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                codes[size_t(k)] = padRight(x.kod.mid(k * w, w), w);
                r.kod += Code(codes[size_t(k)], factors[size_t(k)]);
            }
            const int wx = m_ex.rashWidth();
            // Runs over the whole field rather than n slots: with 4-byte slots in a 26-byte field,
            // a seventh piece starts at 24. Such a remainder has no code, so it takes factor 1.0.
            for (int k = 0; k * wx < m_ex.rash; ++k)
                r.rash += rash(padRight(x.rash.mid(k * wx, wx), wx), k < n ? factors[size_t(k)] : 1.0,
                               k < n ? codes[size_t(k)] : QByteArray());
            // The table layer gives values without their trailing blanks.
            const QByteArray kp = padRight(x.kpriv, m_ex.kpriv), ke = padRight(x.kei, m_ex.kei);
            if (kpriv)
                for (int k = 0; k < m_ex.perRow; ++k)
                    r.kpriv += ConvertKpriv(kp.mid(k * m_ex.kprivWidth(), m_ex.kprivWidth()));
            if (kei)
                for (int k = 0; k < m_ex.perRow; ++k)
                    r.kei += ConvertKei(ke.mid(k * m_ex.keiWidth(), m_ex.keiWidth()));
            out.push_back(std::move(r));
        }
        break;
    case Mode::Grouping: {
        Row g;
        int used = 0;
        auto flush = [&](bool last) {
            if (last) {
                // Eight resources make one full row and one with two used slots, whose remaining
                // four are filled here with empty codes and quantities.
                const int k = m_base.perRow - used;
                const QByteArray empty = PackFieldText(m_dll, QString(), 2 * m_base.rashWidth());
                for (int i = 0; i < k; ++i) {
                    g.kod += EmptyCode(m_base.codeWidth());
                    g.rash += empty;
                    if (!g.kpriv.isEmpty())
                        g.kpriv += QByteArray(m_base.kprivWidth(), '\x11');
                    if (!g.kei.isEmpty())
                        g.kei += QByteArray(m_base.keiWidth(), '\x11');
                }
            }
            // The joined text is cut to the base's width in a full row, while the last, partly
            // filled row is padded with 0x11.
            for (auto& [name, text] : g.other) {
                const auto size = m_base.other.find(name);
                if (size != m_base.other.end())
                    text = last ? padRight(text, size->second, '\x11') : text.left(size->second);
            }
            out.push_back(std::move(g));
            // After the move the content of g is unspecified, so it is assigned anew before the
            // next group.
            g = Row{};
            used = 0;
        };
        for (const Row& x : norm) {
            double factor = 1.0;
            const QByteArray code = padRight(x.kod, m_ex.kod);
            g.kod += Code(code, factor);
            g.rash += rash(padRight(x.rash, m_ex.rash), factor, code);
            if (kpriv)
                g.kpriv += ConvertKpriv(padRight(x.kpriv, m_ex.kpriv));
            if (kei)
                g.kei += ConvertKei(padRight(x.kei, m_ex.kei));
            // Each text is padded to its full exchange width, otherwise a value that lost its
            // trailing blanks would shift those of the following slots.
            for (const auto& [name, text] : x.other)
                g.other[name] += padRight(text, m_ex.other.count(name) ? m_ex.other.at(name) : int(text.size()));
            if (++used == m_base.perRow)
                flush(false);
        }
        // When the resources fill the rows exactly, used is 0 here and no row of empty slots is
        // added; an empty norm yields no rows.
        if (used > 0)
            flush(true);
        break;
    }
    case Mode::Splitting:
        for (const Row& x : norm) {
            const int n = m_ex.perRow, wc = m_ex.codeWidth(), wr = m_ex.rashWidth();
            const QByteArray kod = padRight(x.kod, m_ex.kod), rashText = padRight(x.rash, m_ex.rash);
            const QByteArray kp = padRight(x.kpriv, m_ex.kpriv), ke = padRight(x.kei, m_ex.kei);
            for (int k = 0; k < n; ++k) {
                const QByteArray piece = kod.mid(k * wc, wc);
                // Empty slots are padding of the grouped row and must not become resources of
                // their own.
                if (piece == EmptyCode(wc))
                    continue;
                Row r;
                double factor = 1.0;
                r.kod = Code(piece, factor);
                r.rash = rash(rashText.mid(k * wr, wr), factor, piece);
                if (kpriv)
                    r.kpriv = ConvertKpriv(kp.mid(k * m_ex.kprivWidth(), m_ex.kprivWidth()));
                if (kei)
                    r.kei = ConvertKei(ke.mid(k * m_ex.keiWidth(), m_ex.keiWidth()));
                for (const auto& [name, text] : x.other) {
                    const int size = m_ex.other.count(name) ? m_ex.other.at(name) : int(text.size());
                    // The field is taken as n equal parts: at size 24 with six slots, slot 2 gets
                    // bytes 8 to 11. A field of fewer than n bytes gives an empty text.
                    const int w = size / n;
                    r.other[name] = padRight(text, size).mid(k * w, w);
                }
                out.push_back(std::move(r));
            }
        }
        break;
    case Mode::Unsupported:
        throw ELocException(QStringLiteral("Ошибка при внесении расхода ресурса\nCcImport::Import_R Rash"));
    }
    return out;
}

} // namespace ImpEx
