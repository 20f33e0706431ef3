#pragma once
// The demo set of brand books: SPC\Основной\ with its nine tables,
// two groups of brands, names of one and two rows, factory prices, standards,
// OKP codes (one name continued in okp_n.dbf), two factories in two cities.
// docs/FORMATS.md (Brand books) gives the rows.

#include <QString>

namespace basegen {

struct Plan;

void writeBrandBooks(const QString& baseFolder, const Plan& plan);

} // namespace basegen
