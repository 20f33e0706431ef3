#pragma once
// CtOutFrmVypuskWithRayonHoriz ("Forma1_Gorizont"): the price list of one
// collection for several regions, the regions side by side. One table: the
// column header (the region title over the region names; with both price
// kinds two more rows, estimate over release), then the contents headings and
// a row per resource (two rows with both price kinds: the estimate price
// underlined above the release price).
//
// Columns by the category letter of the tree: С materials, Х machines, З
// labour; any other letter prints code and name untitled, no mass, price key 1.
// The region columns are keyed 06_Rayon, 07_Rayon ... 010_Rayon (the fifth),
// 11_Rayon and on, each with the page format's suffix. A region heading
// shows the region's second code from rayon.dbf, else the code the tree holds.
// Of two headings of one kind in a row only the second is written; a heading
// that cannot be written shows "Ошибка вывода разделов" and the body goes on.

#include "reportengine/RayonsFromFile.h"
#include "reports/pricelists/CtBaseFrmVypusk.h"

#include <QStringList>

class CtOutFrmVypuskWithRayonHoriz : public CtBaseFrmVypusk {
public:
    // rayons: the base's regions, borrowed; may be null.
    CtOutFrmVypuskWithRayonHoriz(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                                 const RayonsFromFile* rayons);

    // The key and width caption of the region column of index i (0 the first).
    static Str::CStr RayonKey(int index);
    static Str::CStr RayonCaption(int index);
    // A price as the body prints it: two decimals, digit groups, empty for 0.
    static Str::CStr PriceText(long double value);
    // The cell text of a price text: trimmed, "-" for an empty one when dash,
    // a comma for the point.
    static Str::CStr FormatPriceText(const Str::CStr& text, bool dash);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void AppendPageFormat(const Str::CStr& format) override;
    // WriteColumnHeader.
    void PrintTableHeader() override;
    // WriteCollectionBody.
    void PrintCollection(const CcSbornik& sbornik) override;
    // The regions forms' heading page, with side borders.
    void MakeHeadingPage(unsigned char kind, const Str::CStr& text, CtPage& page) override;

    void SetupBodyPage(CtPage& page, bool bold);
    void CollectRayonCodes();
    // Both price kinds shown: two rows a resource.
    bool TwoRowMode() const;

    int RayonCount = 0;
    QStringList RayonCodes;
    QStringList RayonKeys;
    QStringList RayonCaptions;

private:
    // The switches count only for С and Х.
    bool releaseOn() const;
    bool estimateOn() const;
};
