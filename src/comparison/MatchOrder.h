#pragma once
// How a position of the open base is found in the second base: through the
// candidates of a correspondence in their order (each with its k), then under
// its own key, then under the leading-zero variant of its code. A match under
// its own key or the variant is a match of the same resource: k is 1.

#include <QString>

#include <optional>
#include <vector>

template <class Key> struct MatchCandidate {
    Key key;
    long double k = 1.0L;
};

template <class Key> struct Match {
    Key key;
    long double k = 1.0L;
};

// find(key) says whether the second base holds the key.
template <class Key, class Find>
std::optional<Match<Key>> FindMatch(const std::vector<MatchCandidate<Key>>& candidates, const Key& own,
                                    const std::optional<Key>& variant, Find&& find)
{
    for (const MatchCandidate<Key>& c : candidates) {
        if (find(c.key))
            return Match<Key>{c.key, c.k};
    }
    if (find(own))
        return Match<Key>{own, 1.0L};
    if (variant && find(*variant))
        return Match<Key>{*variant, 1.0L};
    return std::nullopt;
}

// The leading-zero variant of a display code: the "0" after its last dash
// before the last character taken out («-05» gives «-5»), or one put in after
// a dash that is the second-to-last character («-5» gives «-05»); none
// otherwise («-15», no dash, an empty code).
std::optional<QString> VedZeroVariant(const QString& kod);
