#pragma once
// The count of a base's positions by type letter (base rows only), for the
// statistics of the base information dialog: one scan of ZEN/o_poz.dbf.

#include <QString>

#include <array>

struct NBStatistics {
    // The thirteen letters counted, in the order of the dialog's panels:
    // unit rates Е Ц У Р Э * К Б Т, then resources З Х С П.
    static constexpr int kLetters = 13;
    static const std::array<QChar, kLetters>& Letters();

    std::array<qint64, kLetters> ByLetter{};
    qint64 Total = 0;

    qint64 EdRaszenki() const; // Е + Ц + У + Р + Э + * + К + Б + Т
    qint64 Resursy() const;    // З + Х + С + П
    qint64 Others() const { return Total - EdRaszenki() - Resursy(); }

    // Counts the base of a folder (stored form); false when its positions
    // table cannot be opened (the opener has said why).
    static bool Count(const QString& baseFolder, NBStatistics& out);
};
