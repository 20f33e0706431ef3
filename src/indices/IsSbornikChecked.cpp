/*
 * Tells whether a collection belongs to a ticked kind, pairing the flag character at each position
 * with the kind at the same position.
 */
#include "indices/IsSbornikChecked.h"

#include "contents/WKnigaIDCodes.h"

#include <array>

bool IsSbornikChecked(const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                      const QString& flags)
{
    using K = WKnigaIDCodes::SbornikKind;
    static constexpr std::array<K, 10> kKinds{
        K::Stroitel,    K::RemontnoStroitel, K::Montag,     K::RemontOborudovanie, K::PuskoNaladka,
        K::Restavracia, K::TechObslRemont,   K::Ukrupnenka, K::TechExplZdanij,     K::PerevozkaGruzov};
    for (size_t k = 0; k < kKinds.size(); ++k) {
        // A short flag string counts as unticked beyond its end: with "01" only RemontnoStroitel
        // is tested. A character that is no digit has digitValue() -1 and is unticked too.
        const QChar flag = int(k) < flags.size() ? flags.at(int(k)) : QChar(u'0');
        if (flag.digitValue() > 0 && codes.IsSbornikKind(kKinds[k], tip, sbor, tabl))
            return true;
    }
    return false;
}
