#pragma once
// The elements of a collection release's tree: the technical parts of a
// collection (WTTPrint, AddTechPartAttributes), the region price elements of
// a norm (AddRayonPriceElement), the norm elements of the release with their
// filters and marking (AddNormaElement over VypuskNormData), the release
// parameters (VypuskEdNormaParams), the template of a document
// (VypuskTemplateName) and the run that cuts the nodes into documents
// (BuildVypuskDocuments). Pure over what the caller read: nothing here reads
// the window's records or switches its region.

#include "core/CcReportElement.h"
#include "domain/PositionKey.h"
#include "reports/library/tree/Pokazateli.h"
#include "reports/library/tree/UkrupRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reporttree {

// ---- technical parts ----

// The list of a base's technical parts (TT_Print/tt_print.dbf) and their texts.
class WTTPrint {
public:
    struct stTTPrint {
        QString valueName; // the attribute the text goes under
        QString fileName;  // ".rtf" added unless the name ends so in any case
    };
    // The rows whose FORMANAME is `formName` (letter case ignored), every row
    // when none is; appended to `list` in table order. `baseFolder`: a folder
    // of this machine. The number of entries `list` then holds; 0 without the
    // table.
    int LoadList(const QString& baseFolder, const QString& subFolder, const QString& formName,
                 std::vector<stTTPrint>& list);
    // The text of a listed file in the collection's folder, each line ended by
    // CR LF; none when it is missing, unreadable or its name leaves TT_Print.
    std::optional<QString> LoadText(const QString& fileName) const;
    // FILENAME with ".rtf" unless it ends so.
    static QString WithRtf(const QString& fileName);

private:
    QString m_ttFolder; // <base>/TT_Print, as found on disk
    QString m_subFolder;
};

// The texts of the technical parts of collection `kodSbornika` listed for
// `templateName`, one attribute each (a later one of the same name replaces
// an earlier one). `baseFolder`: the base folder in stored form.
void AddTechPartAttributes(CcReportElement& element, const QString& baseFolder, const QString& kodSbornika,
                           const QString& templateName);

// ---- release parameters ----

// The keys of the section "VypuskEdNormaDialog1" with the dialog's defaults.
struct VypuskEdNormaParams {
    bool checkVersion = false;
    QString strVersion;
    bool useFileFilter = false;
    QString fileFilterName;
    bool fullName = true;
    bool addDvoetochie = false;
    bool marker = false;
    bool colorMarker = false;
    QString kodMarker;
    bool versionMarker = false;
    bool statusMarker = false;
    QString strVersionMarker;
    int statusIndex = 0;
    int kodGesn = 0;
    bool tablePrefix = true;
    bool tableKod = true;
    bool tableComma = false;
    bool tableName = true;
    bool tableNameUpper = false;
    bool outNoZeroC1 = false;
    bool outZeroC1 = false;
    bool printOglavl = true;
    bool noPrintFirstPositionOglavl = false;
    bool moreReports = false;

    static const char* Section();
    // Every key; a missing one keeps its default. The four table-title keys
    // are read only for kinds other than 1 and 2.
    static VypuskEdNormaParams Read(const QString& iniFile, int kind);
    // Every key in the table's order (the four table-title keys only for
    // kinds other than 1 and 2).
    void Write(const QString& iniFile, int kind) const;
};

// True when `edition` is one of the blank-separated words of `list`; an
// empty edition never is.
bool EditionListed(const QString& edition, const QString& list);

// ---- region price elements ----

// A norm's values in one region as the reader gave them (-1: absent).
struct RayonPrices {
    std::array<long double, 5> c{-1, -1, -1, -1, -1}; // C1..C5
    long double c5pr = -1;                            // the sixth value
    long double nr = 0, sp = 0, pr = 0;               // money
    long double nrPrc = 0, spPrc = 0;                 // percent
};
// A value above 0 as FloatToStr2 writes it; 0 and below "".
QString MoneyToText(long double value);
// C1 of a norm in a region: its stored value for an enlarged norm, else
// C2+C3+C5+NR+SP+PR, an absent part counting 0.
long double VypuskC1(const RayonPrices& p, bool enlarged);
// Fills a region price element (Type "Prc"); `totals` (kind 3): the
// calculated C1..C5 texts. The C1 written.
long double AddRayonPriceElement(CcReportElement& element, const QString& rayonCode, bool enlarged,
                                 const RayonPrices& prices, const std::array<QString, 5>* totals);

// ---- norm elements ----

struct VypuskResource {
    QString kod; // display code
    QString alt, src;
    QString naim, edIzm, rashText;
    long double rash = 0;
    // Price1, Price2 in each chosen region, in list order.
    std::vector<std::array<long double, 2>> prices;
};

// What the reader gives of one position of the release. Region vectors follow
// the chosen regions' order.
struct VypuskNormData {
    PositionKey key;
    bool hasDed = true;
    QString ded;
    QString kod; // display code
    QString altNorm, srcNorm;
    QString naim, nameBegin, nameEnd, edIzm, sostav;
    QString edition, status;
    bool predstavitel = false;
    bool inFilterFile = true; // listed in the code filter file
    QString nrPrc, spPrc;     // of the document's first region
    QString massa, massaName, massaUnit;
    std::vector<RayonPrices> regions;
    std::vector<QString> regionCodes;           // KOD_RAYON
    std::vector<long double> baseC1;            // C1 in each region's base-price region
    std::vector<std::array<QString, 5>> totals; // kind 3
    std::vector<VypuskResource> resources;
    bool burMatProchie = false;
    bool roundResursCena = true;
    // An enlarged norm's indicators and constructive elements, the numbering
    // dictionary of the release and whether its region has current prices.
    std::vector<stPokazateli> pokazateli;
    std::vector<stTX> tx;
    const std::vector<stPokazateli>* pokazateliDict = nullptr;
    bool currentPrices = false;
};

// The previous work composition and unit of one node.
struct VypuskNormRun {
    QString previousSostav;
    QString previousEdIzm;
    bool alwaysSostav = false;
};

// Whether the position goes out: the code filter, the edition filter, the
// C1 filters (zero or not in every chosen region's base-price region).
bool VypuskNormPasses(const VypuskNormData& d, const VypuskEdNormaParams& p);
// True when C1 is below 1e-8 in magnitude in every base-price region (an
// empty list too).
bool IsC1ZeroInRayons(const VypuskNormData& d);
// Whether the position is marked.
bool VypuskNormMarked(const VypuskNormData& d, const VypuskEdNormaParams& p);

// Appends the norm element of `d` to `document` when it passes the filters:
// its attributes, a region price element per region, a resource element per
// released row with a price child per region. False, with nothing appended,
// when a filter leaves it out.
bool AddNormaElement(CcReportElement& document, const VypuskNormData& d, const VypuskEdNormaParams& p, int kind,
                     VypuskNormRun& run);

// ---- enlarged-norm documents (kinds 4 and 5) ----

// One resource row of an enlarged norm: its texts and its price inputs in
// each region of the document.
struct UkrupRes {
    QString kod, alt, src, naim, rashText, edIzm;
    bool prochie = false; // one of the norm's other resources
    std::vector<UkrupResursInput> regions;
};
struct UkrupNormData {
    VypuskNormData norm; // the texts, filters and marking as for the other kinds
    bool hasAlt = true, hasSrc = true;
    QString texekpok;
    std::vector<UkrupRayon> regions;
    std::vector<stLimitZatrat> limits;
    std::vector<UkrupRes> resources;
};
// Appends the element of an enlarged norm when it passes the filters: its
// attributes, the cost rows, a totals element a region, its resources and
// other resources with their prices per region, its indicators and
// constructive elements, the closing rows. False, nothing appended, when a
// filter leaves it out.
bool AddUkrupNormaElement(CcReportElement& document, const UkrupNormData& d, const VypuskEdNormaParams& p, int kind,
                          VypuskNormRun& run);

// ---- documents ----

// The template of a document: kind, the contents identifier (1251), the
// table display code of the first position and whether that position lies in
// a collection of enlarged norms.
QString VypuskTemplateName(int kind, const QString& oglavId, const QString& kodTablicy, bool ukrupnenka);

// What the run asks of the base, and where the documents go.
class VypuskSource {
public:
    virtual ~VypuskSource() = default;
    // The node's main row exists and is a collection.
    virtual bool IsSbornikNode(const QByteArray& id) = 0;
    // The contents attributes of a node on an element.
    virtual void AddOglav(CcReportElement& element, const QByteArray& id) = 0;
    // The positions of a node, in PORYADOK order.
    virtual std::vector<PositionKey> Positions(const QByteArray& id) = 0;
    // The data of one position; false when it cannot be read.
    virtual bool ReadNorm(const PositionKey& key, VypuskNormData& data) = 0;
    // The same for the enlarged-norm documents of kinds 4 and 5.
    virtual bool ReadUkrupNorm(const PositionKey& key, UkrupNormData& data)
    {
        (void)key;
        (void)data;
        return false;
    }
    // The table and collection display codes of a position.
    virtual QString KodTablicy(const PositionKey& key) = 0;
    virtual QString KodSbornika(const PositionKey& key) = 0;
    // A document to release; `first` the first one of the run. False when it
    // did not go out (its box said why).
    virtual bool Vypusk(CcReportElement& document, const QString& kodTablicy, const QString& kodSbornika,
                        bool first) = 0;
    // Asked between positions: true ends the run.
    virtual bool Cancelled() { return false; }
};

enum class VypuskEnd { Done, Failed, Cancelled };

// Cuts `nodes` into documents (each a Clone of `root`; with moreReports a
// new one at every collection node after the first) and hands each to the
// source. Failed at the first document that did not go out.
VypuskEnd BuildVypuskDocuments(CcReportElement& root, VypuskSource& source, const std::vector<QByteArray>& nodes,
                               const VypuskEdNormaParams& p, int kind);

} // namespace reporttree
