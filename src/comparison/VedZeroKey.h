#pragma once
// The key of the leading-zero variant of a unit rate's code, in a base of
// kind G only: «...-05» looked up as «...-5» and «...-5» as «...-05».

#include "core/ClGetKod.h"

#include <QString>

#include <optional>

// The packed parts of VedZeroVariant(kod) for the first letter of baseType;
// nullopt outside kind G, for an empty code, without a variant, or when the
// variant does not split (no box either way).
std::optional<ClGetKod::Parts> ChangeVedZeroInKod(const ClGetKod& codes, const QString& kod, const QString& baseType);
