#include "core/TEdIzKei.h"

#include "platform/base/Exceptions.h"

#include <algorithm>

namespace {

constexpr unsigned kFirstCodeByte = 17;
constexpr unsigned kBlank = 32;

} // namespace

TEdIzKei::TEdIzKei(int width) : m_width(width == 2 ? 2 : 1) {}

quint16 TEdIzKei::Successor(quint16 v) const
{
    unsigned next = v + 1u;
    if (m_width == 1) {
        if (next < kFirstCodeByte)
            return kFirstCodeByte;
        if (next == kBlank)
            ++next;
        return next <= 255 ? quint16(next) : 0;
    }
    if (next > 0xFFFF)
        return 0;
    if ((next >> 8) < kFirstCodeByte)
        return kFirstCodeByte << 8 | kFirstCodeByte;
    if ((next & 0xFF) < kFirstCodeByte)
        next = (next & 0xFF00) | kFirstCodeByte;
    if (next == (kBlank << 8 | kBlank))
        ++next;
    return quint16(next);
}

quint16 TEdIzKei::KeyValue(const QByteArray& code) const
{
    const auto byteAt = [&](int i) { return i < code.size() ? quint8(code[i]) : quint8(kBlank); };
    if (m_width == 1)
        return code.isEmpty() ? 0 : byteAt(0);
    if (code.isEmpty())
        return 0;
    return quint16(byteAt(0) << 8 | byteAt(1));
}

QByteArray TEdIzKei::KeyText(quint16 value) const
{
    if (m_width == 1)
        return QByteArray(1, char(value & 0xFF));
    QByteArray text(2, '\0');
    text[0] = char(value >> 8);
    text[1] = char(value & 0xFF);
    return text;
}

void TEdIzKei::AddUsedKey(const QByteArray& code)
{
    if (code.isEmpty() || std::all_of(code.begin(), code.end(), [](char c) { return c == ' '; }))
        return;
    m_usedValues.append(KeyValue(code));
}

void TEdIzKei::Prepare()
{
    quint16 v = Successor(0);
    std::sort(m_usedValues.begin(), m_usedValues.end());
    for (quint16 u : m_usedValues) {
        m_lastValue = u;
        while (v != 0 && v < u) {
            m_freeValues.push_back(v);
            v = Successor(v);
        }
        v = Successor(u);
    }
    m_prepared = true;
    m_usedValues.clear();
}

QByteArray TEdIzKei::NextKey()
{
    if (!m_prepared)
        Prepare();
    if (!m_freeValues.empty()) {
        const quint16 v = m_freeValues.front();
        m_freeValues.pop_front();
        return KeyText(v);
    }
    m_lastValue = Successor(m_lastValue);
    if (m_lastValue == 0)
        throw EBaseLocExcept(QStringLiteral("Переполнение генератора значений ключевых полей"));
    return KeyText(m_lastValue);
}
