/*
 * Reads a text file of priced rates into a map from rate and region to five cost components. Lines
 * whose third word is not "second" are skipped, but a malformed line of that kind stops the
 * reading with its line number.
 */
#include "tools/StoredPrices.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace basegen {

StoredPrices readStoredPrices(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the stored prices " + path.toStdString());
    StoredPrices prices;
    int number = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        ++number;
        const QStringList f = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 3 || f[2] != u"second")
            continue;
        std::array<double, 5> c{};
        int found = 0;
        for (qsizetype i = 3; i < f.size(); ++i) {
            const qsizetype eq = f[i].indexOf(u'=');
            bool keyOk = false, valueOk = false;
            const int key = f[i].left(eq).toInt(&keyOk);
            const double value = f[i].mid(eq + 1).toDouble(&valueOk);
            if (eq < 0 || !keyOk || !valueOk)
                throw std::runtime_error(path.toStdString() + ':' + std::to_string(number) + ": not key=value");
            // Other keys, such as 0, are dropped, though they too must parse as numbers.
            if (key >= 1 && key <= 5) {
                c[size_t(key - 1)] = value;
                found |= 1 << key;
            }
        }
        // Each key sets the bit of its own number, so keys 1 to 5 together give 2 + 4 + 8 + 16 +
        // 32 = 62.
        if (found != 0b111110)
            throw std::runtime_error(path.toStdString() + ':' + std::to_string(number) + ": C1 to C5 missing");
        // A later line for the same rate and region replaces the earlier one.
        prices[{f[0], f[1]}] = c;
    }
    return prices;
}

} // namespace basegen
