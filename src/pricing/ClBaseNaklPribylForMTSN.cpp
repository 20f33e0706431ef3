#include "pricing/ClBaseNaklPribylForMTSN.h"

#include "core/NumberText.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

constexpr int kPartWidth = 3;
const QString kTag = QStringLiteral("TSTP_I");

// Upper case by the rules of code page 1251, byte by byte over OEM text.
const std::array<char, 256>& oemUpper()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QChar upper = QChar(CodePage::oemChar(uchar(b))).toUpper();
            const int back = CodePage::oemByte(upper.unicode());
            t[size_t(b)] = char(back >= 0 ? back : b);
        }
        return t;
    }();
    return table;
}

const char kOemCapitalO = char(CodePage::oemByte(u'О'));

void appendPadded(std::string& out, QByteArrayView part, int width)
{
    out.append(part.data(), size_t(part.size()));
    if (part.size() < width)
        out.append(size_t(width - part.size()), ' ');
}

std::string bound(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz)
{
    std::string s;
    s.reserve(size_t(tip.size()) + 9);
    s.append(tip.constData(), size_t(tip.size()));
    appendPadded(s, sbor, kPartWidth);
    appendPadded(s, tabl, kPartWidth);
    appendPadded(s, poz, kPartWidth);
    return s;
}

// A part as a seek puts it into the key buffer: cut or blank-filled to the
// field's width.
void appendField(std::string& out, QByteArrayView part, int width)
{
    const qsizetype n = std::min<qsizetype>(part.size(), width);
    out.append(part.data(), size_t(n));
    out.append(size_t(width - n), ' ');
}

bool holds(const ClBaseNaklPribylForMTSN::Range& r, const std::string& key)
{
    return r.from <= key && key <= r.to;
}

} // namespace

ClBaseNaklPribylForMTSN::ClBaseNaklPribylForMTSN() : m_decoder(std::make_shared<PlainKoefs>()) {}

ClBaseNaklPribylForMTSN::~ClBaseNaklPribylForMTSN()
{
    CloseFiles();
}

void ClBaseNaklPribylForMTSN::SetDecoder(std::shared_ptr<const KoefDecoder> decoder)
{
    m_decoder = decoder ? std::move(decoder) : std::make_shared<PlainKoefs>();
}

void ClBaseNaklPribylForMTSN::CloseFiles()
{
    WDbfFile files;
    files.Close(m_tablePeriod);
    files.Close(m_tableKoef);
    m_ranges.clear();
    m_indexes.clear();
}

bool ClBaseNaklPribylForMTSN::open(std::unique_ptr<dbf::Table>& table, const QString& path) const
{
    if (!QFileInfo::exists(path)) {
        showTaskModalBox(QStringLiteral("Файл:") + path + QStringLiteral("\nс индексами не найден!"), mName);
        return false;
    }
    WDbfFile files;
    files.Description = mName;
    files.Close(table);
    return files.OpenEx(table, path, 1, true, {{kTag, QStringLiteral("TIP+SBOR+TABL+POZ"), {}}}, kTag);
}

bool ClBaseNaklPribylForMTSN::OpenPeriodFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return open(m_tablePeriod, path);
    m_indexes.clear();
    return open(m_tablePeriod, path);
}

bool ClBaseNaklPribylForMTSN::OpenKoefFile(const QString& path)
{
    m_indexes.clear();
    m_ranges.clear();
    if (!open(m_tableKoef, path)) {
        WDbfFile().Close(m_tableKoef);
        return false;
    }
    bool read = false;
    try {
        read = readRanges();
    } catch (...) {
        m_ranges.clear();
        WDbfFile().Close(m_tableKoef);
        throw;
    }
    if (!read) {
        m_ranges.clear();
        WDbfFile().Close(m_tableKoef);
    }
    return read;
}

bool ClBaseNaklPribylForMTSN::readRanges()
{
    dbf::Table& t = *m_tableKoef;
    const char* const names[] = {"TIP",     "SBOR",   "TABL", "POZ", "TIP_DO", "SBOR_DO",
                                 "TABL_DO", "POZ_DO", "K2",   "K3",  "K4",     "K5"};
    dbf::Field* f[12];
    for (int i = 0; i < 12; ++i)
        f[i] = &t.FieldByName(names[i]);
    m_widths = {f[0]->Size(), f[1]->Size(), f[2]->Size(), f[3]->Size()};
    // A file holds few distinct coefficients: each stored form is decoded once.
    std::unordered_map<std::string, long double> decoded;
    const auto koef = [this, &decoded](const dbf::Field* field) {
        std::string stored(field->Bytes().data(), size_t(field->Bytes().size()));
        if (stored.size() < size_t(kPartWidth))
            stored.append(size_t(kPartWidth) - stored.size(), ' ');
        const auto it = decoded.find(stored);
        if (it != decoded.end())
            return it->second;
        const QByteArray digits =
            commondll::upacksR(m_decoder->Plain(QByteArrayView(stored.data(), qsizetype(stored.size()))), 6);
        return decoded.emplace(std::move(stored), NumberText::readFloatPrefix(QByteArrayView(digits))).first->second;
    };
    for (t.First(); !t.Eof(); t.Next()) {
        Range r;
        const QByteArray tip = f[0]->AsString(), sbor = f[1]->AsString(), tabl = f[2]->AsString(),
                         poz = f[3]->AsString();
        appendField(r.seekKey, tip, m_widths.tip);
        appendField(r.seekKey, sbor, m_widths.sbor);
        appendField(r.seekKey, tabl, m_widths.tabl);
        appendField(r.seekKey, poz, m_widths.poz);
        r.from = bound(tip, sbor, tabl, poz);
        r.tipDo = f[4]->AsString();
        r.to = bound(r.tipDo, f[5]->AsString(), f[6]->AsString(), f[7]->AsString());
        r.k2 = koef(f[8]);
        r.k3 = koef(f[9]);
        r.k4 = koef(f[10]);
        r.k5 = koef(f[11]);
        m_ranges.push_back(std::move(r));
    }
    return true;
}

QByteArray ClBaseNaklPribylForMTSN::upperLetter(const QByteArray& tip)
{
    QByteArray letter(tip.size(), Qt::Uninitialized);
    const auto& upper = oemUpper();
    for (qsizetype i = 0; i < tip.size(); ++i)
        letter[i] = upper[uchar(tip[i])];
    if (letter.size() == 1 && letter[0] == kOemCapitalO)
        return {};
    return letter;
}

std::string ClBaseNaklPribylForMTSN::cacheKey(const QByteArray& letter, const QByteArray& sbor, const QByteArray& tabl,
                                              const QByteArray& poz)
{
    return bound(letter, sbor, tabl, poz);
}

qsizetype ClBaseNaklPribylForMTSN::seek(const QByteArray& letter, const QByteArray& sbor, const QByteArray& tabl,
                                        const QByteArray& poz) const
{
    if (m_ranges.empty())
        return -1;
    std::string key;
    appendField(key, letter, m_widths.tip);
    appendField(key, sbor, m_widths.sbor);
    appendField(key, tabl, m_widths.tabl);
    appendField(key, poz, m_widths.poz);
    const auto byKey = [](const Range& r, const std::string& k) { return r.seekKey < k; };
    const auto exact = std::lower_bound(m_ranges.begin(), m_ranges.end(), key, byKey);
    if (exact != m_ranges.end() && exact->seekKey == key)
        return exact - m_ranges.begin();
    // The nearest row: the position compared over the length it was given.
    const size_t len =
        size_t(m_widths.tip + m_widths.sbor + m_widths.tabl) + size_t(std::min<qsizetype>(poz.size(), m_widths.poz));
    const auto byPrefix = [len](const Range& r, const std::string& k) {
        return r.seekKey.compare(0, len, k, 0, len) < 0;
    };
    const auto nearest = std::lower_bound(m_ranges.begin(), m_ranges.end(), key, byPrefix);
    return nearest == m_ranges.end() ? qsizetype(m_ranges.size()) - 1 : nearest - m_ranges.begin();
}

bool ClBaseNaklPribylForMTSN::search(const QByteArray& letter, const std::string& key, const QByteArray& sbor,
                                     const QByteArray& tabl, const QByteArray& poz, SIndex& out) const
{
    const qsizetype at = seek(letter, sbor, tabl, poz);
    if (at < 0)
        return false;
    const auto found = [&out](const Range& r) {
        out.k2 = r.k2;
        out.k3 = r.k3;
        out.k4 = r.k4;
        out.k5 = r.k5;
        out.found = true;
        return true;
    };
    if (holds(m_ranges[size_t(at)], key))
        return found(m_ranges[size_t(at)]);
    // Forward from the row itself; backward from the row before it, so a
    // code inside the last range of its letter is found.
    const qsizetype step = key > m_ranges[size_t(at)].from ? 1 : -1;
    for (qsizetype i = step > 0 ? at : at - 1; i >= 0 && i < qsizetype(m_ranges.size()); i += step) {
        const Range& r = m_ranges[size_t(i)];
        if (r.tipDo != letter)
            return false;
        if (holds(r, key))
            return found(r);
    }
    return false;
}

bool ClBaseNaklPribylForMTSN::Find(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                   const QByteArray& poz, SIndex& out) const
{
    out = SIndex();
    if (!m_tableKoef)
        return false;
    const QByteArray letter = upperLetter(tip);
    if (letter.isEmpty() && !tip.isEmpty())
        return false;
    out.searched = true;
    return search(letter, cacheKey(letter, sbor, tabl, poz), sbor, tabl, poz, out);
}

bool ClBaseNaklPribylForMTSN::GetKoefs(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                       const QByteArray& poz, long double& k2, long double& k3, long double& k4,
                                       long double& k5)
{
    if (!m_tableKoef)
        return false;
    k2 = k3 = k4 = k5 = 0;
    const QByteArray letter = upperLetter(tip);
    if (letter.isEmpty() && !tip.isEmpty())
        return false;
    const std::string key = cacheKey(letter, sbor, tabl, poz);
    SIndex& entry = m_indexes[key];
    if (!entry.searched) {
        entry.searched = true;
        search(letter, key, sbor, tabl, poz, entry);
    }
    if (!entry.found)
        return false;
    k2 = entry.k2;
    k3 = entry.k3;
    k4 = entry.k4;
    k5 = entry.k5;
    return true;
}

bool ClBaseNaklPribylForMTSN::HasKoef(const std::string& key) const
{
    return m_indexes.count(key) != 0;
}

ClBaseNaklPribylForMTSN::SIndex& ClBaseNaklPribylForMTSN::GetKoef(const std::string& key)
{
    return m_indexes[key];
}

bool ClBaseNaklPribylForMTSN::AddKoef(const std::string& key, const SIndex& entry)
{
    return m_indexes.emplace(key, entry).second;
}
